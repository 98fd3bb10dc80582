/*
 * Builds the SMS inbox and the call page afresh on each drawing. Both lay down the header first,
 * because it also paints the page's background, and then add boxes and labels over it. The inbox
 * marks its messages read before laying them out, going through the session when there is one; the
 * call page changes nothing until its button is pressed.
 */
#include "game/phone/ui/PhoneInboxPages.h"

#include "engine/ui/Text.h"
#include "game/core/life/RentalGameState.h"
#include "game/core/session/LifeAction.h"
#include "game/core/session/LifeGameSession.h"
#include "game/core/ui/PhoneScreen.h"
#include "game/phone/PhoneContacts.h"
#include "game/phone/PhoneConversation.h"
#include "game/phone/ui/PhoneChatCards.h"
#include "game/phone/ui/PhonePageHost.h"
#include "game/phone/ui/PhonePageKit.h"

namespace kv {
namespace {

using engine::Color;
using engine::TextAnchor;
using Kit = PhonePageKit;

// Opening the inbox reads it; a failed save keeps the marks in memory for the next save.
bool ReadInbox(PhonePageHost& host) {
    LifeGameSession* session = host.Session();
    // Without a session the record is marked directly, and the reader's own answer decides whether
    // the inbox counts as empty.
    if (session == nullptr)
        return PhoneContacts::ReadSms(host.State());
    return session
        ->Run(LifeAction::Plain([](RentalGameState& s) { return PhoneContacts::ReadSms(s); }))
        .applied;
}

}  // namespace

void PhoneInboxPages::DrawSms(PhonePageHost& host, engine::RectTransform& content) {
    Kit::DrawHeader(content, "SMS", Kit::Teal);
    if (!ReadInbox(host)) {
        PhoneScreen::Label("Empty", content, "Belum ada SMS.", 20, Kit::Muted, 24, 88, 340, 56);
        return;
    }
    const RentalGameState& state = host.State();
    // Each block is as tall as its step times its message count, so the list can be sized before a
    // row exists. The warnings' height is also the y at which the notices start, which keeps the
    // two from overlapping; with no warnings the notices begin at 0.
    const float warnings = PhoneChatCards::WarningStep *
                           static_cast<float>(state.phoneMessages.ShowroomWarnings().size());
    const float notices =
        PhoneChatCards::NoticeStep * static_cast<float>(state.phoneMessages.RentalNotices().size());
    engine::RectTransform& list =
        Kit::MessageList("SMS Inbox", content, 74, warnings + notices + 20);
    PhoneChatCards::ShowroomWarnings(list, state);
    PhoneChatCards::RentNotices(list, state, warnings);
}

void PhoneInboxPages::DrawCalls(PhonePageHost& host, engine::RectTransform& content) {
    Kit::DrawHeader(content, "Telepon", Kit::Teal);
    engine::RectTransform& box = PhoneScreen::Box("Panggil Bu Ratna", content, 22, 95, 344, 82);
    // The press comes after this call has returned, so the button holds the host's address and the
    // host must outlive it.
    PhonePageHost* phone = &host;
    PhoneScreen::MakeButton(box, Kit::Corners(), Kit::Teal, [phone] { phone->CallRatna(); });
    PhoneScreen::Label("Label", box, "Bu Ratna \u00b7 Panggil", 23, Color::White(), 12, 0, 320, 82,
                       TextAnchor::MiddleCenter, true);
    const std::string held = PhoneConversation::HeldMotorLine(host.State());
    if (!held.empty()) {
        PhoneScreen::Label("Held Motor", content, held, 20, Kit::Ink, 26, 196, 336, 100,
                           TextAnchor::UpperLeft);
    }
}

}  // namespace kv
