/*
 * Builds the pieces that the chat and inbox pages have in common: a coloured square with initials,
 * a read line, a white card and two lists of stored messages. The lists take their records from
 * state.phoneMessages and add one card per record to a list made by the caller, who must give it
 * enough height. Cards sit at fixed steps, so a page can work out both that height and where its
 * own cards go beneath them.
 */
#include "game/phone/ui/PhoneChatCards.h"

#include <string>

#include "engine/ui/Text.h"
#include "game/core/life/RentalGameState.h"
#include "game/core/ui/PhoneScreen.h"
#include "game/phone/PhoneConversation.h"
#include "game/phone/ui/PhonePageKit.h"

namespace kv {

using engine::Color;
using engine::TextAnchor;
using Kit = PhonePageKit;

Color PhoneChatCards::Colour(const PhoneContacts::Contact& contact) {
    return PhoneRgb(contact.colour.r, contact.colour.g, contact.colour.b);
}

void PhoneChatCards::Avatar(UiParent parent, const PhoneContacts::Contact& contact, float x,
                            float y, float size) {
    engine::RectTransform& square =
        Kit::Fill("Avatar", parent, x, y, size, size, Colour(contact), true);
    PhoneScreen::Label("Initials", square, contact.initials, 18, Color::White(), 0, 0, size, size,
                       TextAnchor::MiddleCenter, true);
}

void PhoneChatCards::ReadStatus(UiParent parent, bool unread, float x, float y, float width) {
    if (unread) {
        PhoneScreen::Label("Read Status", parent, "Belum dibaca", 15, Kit::Teal, x, y, width, 26,
                           TextAnchor::MiddleRight, true);
    } else {
        PhoneScreen::Label("Read Status", parent, "Sudah dibaca", 15, Kit::Muted, x, y, width, 26,
                           TextAnchor::MiddleRight);
    }
}

engine::RectTransform& PhoneChatCards::Card(std::string name, UiParent parent, float x, float y,
                                            float w, float h) {
    return Kit::Fill(std::move(name), parent, x, y, w, h, Color::White(), true);
}

// Walks the records from the back, so with three of them card 0 shows record 2. With top 0 the
// cards start at 14, 212 and 410: the step of 198 leaves 16 free under a card of 182, so a taller
// card needs a larger NoticeStep.
void PhoneChatCards::RentNotices(UiParent list, const RentalGameState& state, float top) {
    const auto& notices = state.phoneMessages.RentalNotices();
    for (std::size_t k = 0; k < notices.size(); ++k) {
        const PhoneMessageReceipts::RentalNotice& notice = notices[notices.size() - 1 - k];
        engine::RectTransform& card = Card("Bu Ratna Notice", list, 18,
                                           top + 14 + NoticeStep * static_cast<float>(k), 340, 182);
        PhoneScreen::Label("Message", card, PhoneContacts::RentNoticeText(notice), 18, Kit::Ink, 14,
                           12, 312, 126, TextAnchor::UpperLeft);
        PhoneScreen::Label("Sent", card, PhoneConversation::SentTime(notice.sentAt), 15, Kit::Muted,
                           14, 142, 312, 26, TextAnchor::MiddleRight);
    }
}

// Takes no top: the first card is fixed at 14, so what follows in the same list starts at 14 plus
// 212 per warning. With no warnings nothing is drawn and that place is 14.
void PhoneChatCards::ShowroomWarnings(UiParent list, const RentalGameState& state) {
    const auto& warnings = state.phoneMessages.ShowroomWarnings();
    for (std::size_t k = 0; k < warnings.size(); ++k) {
        const PhoneMessageReceipts::ShowroomWarning& w = warnings[warnings.size() - 1 - k];
        engine::RectTransform& card = Card("Vina Collection Warning", list, 18,
                                           14 + WarningStep * static_cast<float>(k), 340, 196);
        PhoneScreen::Label("Sender", card, "Vina \u00b7 Showroom Motor", 18, Kit::Teal, 14, 8, 312,
                           26, TextAnchor::MiddleLeft, true);
        PhoneScreen::Label("Message", card, PhoneConversation::WarningText(w), 18, Kit::Ink, 14, 40,
                           312, 118, TextAnchor::UpperLeft);
        PhoneScreen::Label("Sent", card, PhoneConversation::SentTime(w.sentAt), 15, Kit::Muted, 14,
                           160, 312, 26, TextAnchor::MiddleRight);
    }
}

}  // namespace kv
