/*
 * Draws one list of people in two forms: chats with a message preview and read status, or contacts
 * with each person's place. Draw looks up everyone's messages once, counts the people who have
 * any, and then paints the header and either an empty-list text or a list sized to that count. Row
 * paints one person and wires the tap, which pays for data through the host and then switches to
 * the conversation page. Nothing is kept between draws, so the list changes only when the page is
 * drawn again.
 */
#include "game/phone/ui/PhonePeoplePage.h"

#include <array>
#include <string>

#include "engine/ui/Button.h"
#include "game/core/ui/PhoneScreen.h"
#include "game/phone/PhoneContacts.h"
#include "game/phone/ui/PhoneChatCards.h"
#include "game/phone/ui/PhonePageHost.h"
#include "game/phone/ui/PhonePageKit.h"

namespace kv {
namespace {

using engine::Color;
using engine::TextAnchor;
using Kit = PhonePageKit;

constexpr Color KontakBlue = PhoneRgb(52, 77, 161);
constexpr Color Divider = PhoneRgb(224, 231, 232);

// `index` is the person's place in People() and goes on to the chat, while `row` only sets the
// height in the list. If only persons 0 and 2 have messages, person 2 gets index 2 but row 1, and
// so stands at 66.
void Row(PhonePageHost& host, engine::RectTransform& list, int index, int row, bool chats,
         const PhoneContacts::Messages& m) {
    const PhoneContacts::Contact& contact =
        PhoneContacts::People()[static_cast<std::size_t>(index)];
    engine::RectTransform& box =
        PhoneScreen::Box(contact.name, list, 0, PhonePeoplePage::RowHeight * row, Kit::PageWidth,
                         PhonePeoplePage::RowHeight);
    // The host outlives the content it drew; the row goes with the page. The phone remembers
    // the list a chat was opened from for the chat's Back.
    PhonePageHost* phone = &host;
    engine::Button& button =
        // Square: the rows run edge to edge and stack without notches between them.
        PhoneScreen::MakeButton(box, nullptr, Color::White(), [phone, index] {
            if (phone->TryUseInternet(Kit::AppCost))
                phone->Show(PhonePage::Conversation, index);
        });
    // This holds the connection as it was at drawing time. The tap still asks TryUseInternet, and
    // a refusal leaves the list on screen.
    button.SetInteractable(host.HasInternet());
    PhoneChatCards::Avatar(box, contact, 18, 14, 49);
    PhoneScreen::Label("Name", box, contact.name, 19, Kit::Ink, 80, 10, 174, 28,
                       TextAnchor::MiddleLeft, true);
    const std::string preview = chats ? PhoneContacts::WaPreview(contact, m) : contact.place;
    PhoneScreen::Label("Preview", box, preview, 15, Kit::Muted, 80, 41, 280, 25,
                       TextAnchor::MiddleLeft);
    if (chats)
        PhoneChatCards::ReadStatus(box, m.Unread() > 0, 256, 10, 114);
    Kit::Fill("Divider", box, 79, 65, 309, 1, Divider);
}

}  // namespace

void PhonePeoplePage::Draw(PhonePageHost& host, engine::RectTransform& content, bool chats) {
    const RentalGameState& state = host.State();
    std::array<PhoneContacts::Messages, PhoneContacts::Count> messages;
    // Counted before anything is painted, because both the Kontak heading and the height of the
    // list need the total. The second loop applies the same test to the same stored messages, so
    // the rows drawn match the count.
    int rows = 0;
    for (int i = 0; i < PhoneContacts::Count; ++i) {
        messages[static_cast<std::size_t>(i)] =
            PhoneContacts::MessagesFor(state, PhoneContacts::People()[static_cast<std::size_t>(i)]);
        if (messages[static_cast<std::size_t>(i)].Any())
            ++rows;
    }
    Kit::Fill("App Background", content, 0, 0, Kit::PageWidth, Kit::PageHeight, Kit::Paper);
    Kit::Fill("App Header", content, 0, 0, Kit::PageWidth, ListTop, chats ? Kit::Teal : KontakBlue);
    PhoneScreen::Label("App Title", content, chats ? "WA" : "Kontak", 31, Color::White(), 21, 13,
                       340, 49, TextAnchor::MiddleLeft, true);
    const std::string section = chats ? "Chat" : std::to_string(rows) + " kontak";
    PhoneScreen::Label("Section", content, section, 16, Color::White(), 23, 59, 330, 34,
                       TextAnchor::MiddleLeft, true);
    if (rows == 0) {
        PhoneScreen::Label("Empty", content, chats ? "Tidak ada pesan." : "Tidak ada kontak aktif.",
                           19, Kit::Muted, 24, 218, 340, 52);
        return;
    }
    engine::RectTransform& list = Kit::MessageList("People", content, ListTop, RowHeight * rows);
    int row = 0;
    for (int i = 0; i < PhoneContacts::Count; ++i) {
        if (messages[static_cast<std::size_t>(i)].Any())
            Row(host, list, i, row++, chats, messages[static_cast<std::size_t>(i)]);
    }
}

}  // namespace kv
