/*
 * Draws the chat with the host's active contact. Draw collects the contact's messages and debts,
 * marks them read, adds the header and then picks one layout for what lies below it. The order
 * matters: the summary is taken before the marks are written, while the layouts read their records
 * from the life's state afterwards. Layouts place their cards at fixed coordinates, and list
 * heights are worked out from the number of cards before the cards are added.
 */
#include "game/phone/ui/PhoneConversationPage.h"

#include <string>

#include "engine/base/Format.h"
#include "engine/ui/Text.h"
#include "game/core/life/RentalGameState.h"
#include "game/core/session/LifeAction.h"
#include "game/core/session/LifeGameSession.h"
#include "game/core/ui/PhoneScreen.h"
#include "game/phone/PhoneConversation.h"
#include "game/phone/ui/PhoneChatCards.h"
#include "game/phone/ui/PhonePageHost.h"
#include "game/phone/ui/PhonePageKit.h"

namespace kv {
namespace {

using engine::Color;
using engine::FormatRupiah;
using engine::RectTransform;
using engine::TextAnchor;
using Cards = PhoneChatCards;
using Kit = PhonePageKit;
using Content = PhoneConversation::Content;

constexpr Color ChatWallpaper = PhoneRgb(230, 237, 222);
constexpr float Top = PhoneConversationPage::HeaderHeight;

void Label(const char* name, RectTransform& parent, std::string text, int size, Color colour,
           float x, float y, float w, float h, TextAnchor align = TextAnchor::MiddleLeft,
           bool bold = false) {
    PhoneScreen::Label(name, parent, std::move(text), size, colour, x, y, w, h, align, bold);
}

// The conversation's Back: to the list it was opened from while the phone is online, else
// Home, since the list could not be opened again without a connection.
void Back(PhonePageHost& host) {
    host.Show(host.HasInternet() ? host.ConversationFrom() : PhonePage::Home);
}

// Runs before the layouts because the wallpaper covers the whole page; the cards are added after
// it and lie over it.
void Header(PhonePageHost& host, RectTransform& content, const PhoneContacts::Contact& contact) {
    Kit::Fill("Chat Wallpaper", content, 0, 0, Kit::PageWidth, Kit::PageHeight, ChatWallpaper);
    Kit::Fill("Chat Header", content, 0, 0, Kit::PageWidth, Top, Kit::Teal);
    // The button's action runs after this function has returned, so it holds its own copy of the
    // pointer. The host must outlive the button.
    PhonePageHost* phone = &host;
    Kit::SymbolButton("Back to list", content, "back", 5, 15, 41, 44, [phone] { Back(*phone); });
    Cards::Avatar(content, contact, 53, 14, 46);
    Label("Contact Name", content, contact.name, 23, Color::White(), 113, 12, 250, 48,
          TextAnchor::MiddleLeft, true);
}

void LoanMessages(RectTransform& content, const RentalGameState& state) {
    const auto shown = PhoneConversation::ShownLoanMessages(state);
    // Must agree with the card places below. Three messages give 3 * 132 + 18 = 414, and the last
    // card ends at 12 + 264 + 120 = 396, which leaves 18 free at the bottom.
    const float height = static_cast<float>(shown.size()) * PhoneConversationPage::LoanStep + 18;
    RectTransform& list = Kit::MessageList("Pesan Pinjol", content, Top, height);
    for (std::size_t k = 0; k < shown.size(); ++k) {
        RectTransform& card =
            Cards::Card("WA Pinjol", list, 17,
                        12 + PhoneConversationPage::LoanStep * static_cast<float>(k), 350, 120);
        // Counts back from the end, so the last message in the vector gets the top card. The index
        // can't wrap below zero, as an empty vector skips the loop.
        Label("Message", card, shown[shown.size() - 1 - k], 18, Kit::Ink, 13, 9, 324, 102,
              TextAnchor::UpperLeft);
    }
}

// The debt is the figure Draw collected for the contact, not a sum of the bills listed here. Its
// line spans 76 to 122, and the list starts right beneath it.
void FuelBills(RectTransform& content, const RentalGameState& state, std::int64_t debt) {
    Label("Debt Title", content, "Sisa utang", 18, Kit::Ink, 18, 76, 155, 46);
    Label("Debt", content, FormatRupiah(debt), 22, Kit::Teal, 173, 76, 197, 46,
          TextAnchor::MiddleRight, true);
    const auto& bills = state.phoneMessages.FuelBills();
    // Two bills give 2 * 124 + 20 = 268; the last card ends at 10 + 124 + 112 = 246, so 22 stay
    // free below it.
    const float height =
        static_cast<float>(bills.size()) * PhoneConversationPage::FuelBillStep + 20;
    RectTransform& list = Kit::MessageList("Fuel Bills", content, 122, height);
    for (std::size_t k = 0; k < bills.size(); ++k) {
        RectTransform& card =
            Cards::Card("Siskae Bill", list, 18,
                        10 + PhoneConversationPage::FuelBillStep * static_cast<float>(k), 340, 112);
        Label("Message", card, PhoneConversation::FuelBillText(bills[bills.size() - 1 - k]), 18,
              Kit::Ink, 14, 10, 312, 92, TextAnchor::UpperLeft);
    }
}

// The list is sized here and filled by the shared cards, so both use NoticeStep. Two notices give
// 416, and the second card ends at 14 + 198 + 182 = 394.
void RentNotices(RectTransform& content, const RentalGameState& state) {
    const float n = static_cast<float>(state.phoneMessages.RentalNotices().size());
    RectTransform& list =
        Kit::MessageList("Rental Notices", content, Top, n * PhoneChatCards::NoticeStep + 20);
    Cards::RentNotices(list, state, 0);
}

// One reading of the clock serves all three texts, so instalment, amount and penalty describe the
// same moment.
void PhoneBill(RectTransform& content, const RentalGameState& state) {
    const double now = state.gameSeconds;
    RectTransform& card = Cards::Card("Incoming Message", content, 18, 98, 340, 262);
    Label("Message", card, PhoneConversation::PhoneInstalmentText(state.phoneCredit, now), 18,
          Kit::Ink, 14, 12, 312, 66, TextAnchor::UpperLeft);
    Label("Amount Due", card, PhoneConversation::PhoneBillText(state.phoneCredit, now), 22,
          Kit::Teal, 14, 86, 312, 50, TextAnchor::MiddleLeft, true);
    Label("Penalty", card, PhoneConversation::PhonePenaltyText(state.phoneCredit, now), 17,
          Kit::Muted, 14, 148, 312, 68, TextAnchor::UpperLeft);
    // Read without a check, since Draw has already marked the conversation before any layout runs.
    Cards::ReadStatus(card, false, 14, 221, 312);
}

// The card is 246 high. Showroom moves on by BillCardStep after the first bill, so that step has
// to exceed this height or two bills would overlap.
void ShowroomBill(RectTransform& list, const ShowroomAccount::Credit& credit, double now,
                  float top) {
    RectTransform& card = Cards::Card("Vina Reminder", list, 18, top, 340, 246);
    Label("Message", card, PhoneConversation::ShowroomBillText(credit, now), 18, Kit::Ink, 14, 12,
          312, 90, TextAnchor::UpperLeft);
    Label("Amount Due", card, PhoneConversation::ShowroomAmountText(credit, now), 22, Kit::Teal, 14,
          108, 312, 42, TextAnchor::MiddleLeft, true);
    Label("Penalty", card, PhoneConversation::ShowroomPenaltyText(credit, now), 17, Kit::Muted, 14,
          154, 312, 62, TextAnchor::UpperLeft);
    Cards::ReadStatus(card, false, 14, 213, 312);
}

// Stacks the warnings first, then the monthly credit's bill, then the used one's.
// ShowroomListHeight has to count the same cards under the same conditions, or the list would be
// too short or end in blank space.
void Showroom(RectTransform& content, const RentalGameState& state) {
    const double now = state.gameSeconds;
    RectTransform& list = Kit::MessageList("Vina Messages", content, Top,
                                           PhoneConversation::ShowroomListHeight(state));
    Cards::ShowroomWarnings(list, state);
    // The first free place under the warnings: 14 without any, 212 * 2 + 14 = 438 with two.
    float top = PhoneChatCards::WarningStep *
                    static_cast<float>(state.phoneMessages.ShowroomWarnings().size()) +
                14;
    const ShowroomAccount::Credit monthly = state.showroom.MonthlyCredit();
    // A credit without a reminder up to now gets no card and takes no room, so the used credit's
    // bill moves up into the monthly one's place.
    if (monthly.LatestReminder(now) > 0) {
        ShowroomBill(list, monthly, now, top);
        top += PhoneConversation::BillCardStep;
    }
    const ShowroomAccount::Credit used = state.showroom.UsedCredit();
    if (used.LatestReminder(now) > 0)
        ShowroomBill(list, used, now, top);
}

// Fills 98 to 264. The workshop offer takes its place from OfferTop, not from this card, so a
// change of height here must be carried over there.
void DebtCard(RectTransform& content, const PhoneContacts::Contact& contact, std::int64_t debt) {
    RectTransform& card = Cards::Card("Incoming Message", content, 18, 98, 318, 166);
    Label("Message", card, PhoneConversation::DebtTitle(contact), 18, Kit::Ink, 14, 10, 290, 38);
    Label("Amount Due", card, FormatRupiah(debt), 29, Kit::Teal, 14, 50, 290, 43,
          TextAnchor::MiddleLeft, true);
    Label("Reminder", card, "Mohon dibayar, ya.", 16, Kit::Muted, 14, 98, 290, 28);
    Cards::ReadStatus(card, false, 14, 130, 290);
}

// The offer text uses the job count Draw collected, while the breakdown comes from the workshop
// copy brought to the current game day.
void WorkshopOffer(RectTransform& content, const RentalGameState& state, int jobs, float top) {
    // The pool as it stands today, without moving the life's own record.
    WorkshopAccount today = state.workshop;
    today.RefreshDayAt(state.gameSeconds);
    RectTransform& card = Cards::Card("Workshop Job Offer", content, 18, top, 340, 190);
    Label("Message", card, PhoneConversation::OfferText(jobs), 18, Kit::Ink, 14, 12, 312, 56,
          TextAnchor::UpperLeft);
    Label("Jobs", card, PhoneConversation::OfferBreakdown(today), 17, Kit::Muted, 14, 73, 312, 76,
          TextAnchor::UpperLeft);
    Cards::ReadStatus(card, false, 14, 151, 312);
}

// Without a session the marks go straight into the host's state and no save is asked for. With one
// they go through its action, which borrows contact and m by reference and so has to run before
// this function returns.
void MarkRead(PhonePageHost& host, const PhoneContacts::Contact& contact,
              const PhoneContacts::Messages& m) {
    LifeGameSession* session = host.Session();
    if (session == nullptr) {
        PhoneContacts::MarkRead(host.State(), contact, m);
        return;
    }
    // Plain: a failed save keeps the marks, for the next save to write them.
    session->Run(LifeAction::Plain(
        [&contact, &m](RentalGameState& s) { return PhoneContacts::MarkRead(s, contact, m); }));
}

}  // namespace

bool PhoneConversationPage::Draw(PhonePageHost& host, RectTransform& content) {
    const int index = host.ActiveContact();
    // Refuses before anything is marked or drawn, so a false result leaves the page and the life
    // as they were.
    if (index < 0 || index >= PhoneContacts::Count)
        return false;
    const PhoneContacts::Contact& contact =
        PhoneContacts::People()[static_cast<std::size_t>(index)];
    // Collected before MarkRead, which needs it as input. The choice of layout and the amounts
    // below therefore rest on what was waiting when the chat was opened.
    const PhoneContacts::Messages m = PhoneContacts::MessagesFor(host.State(), contact);
    MarkRead(host, contact, m);
    const RentalGameState& state = host.State();
    Header(host, content, contact);
    switch (PhoneConversation::ContentOf(contact, m)) {
        case Content::LoanMessages:
            LoanMessages(content, state);
            break;
        case Content::FuelBills:
            FuelBills(content, state, m.debt);
            break;
        case Content::RentNotices:
            RentNotices(content, state);
            break;
        case Content::PhoneBill:
            PhoneBill(content, state);
            break;
        case Content::Showroom:
            Showroom(content, state);
            break;
        // The two cards are independent: either, both or neither may show. With neither, the page
        // is just the header and Draw still returns true.
        case Content::DebtAndOffer:
            if (PhoneConversation::ShowsDebtCard(m))
                DebtCard(content, contact, m.debt);
            if (m.jobs > 0)
                WorkshopOffer(content, state, m.jobs, PhoneConversation::OfferTop(m));
            break;
    }
    return true;
}

}  // namespace kv
