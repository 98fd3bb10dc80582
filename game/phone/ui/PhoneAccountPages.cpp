/*
 * Draws the wallet, calendar and mobile data pages of the phone into a content rectangle supplied
 * by the caller. Each page reads the game state through the host while it is drawn and keeps
 * nothing afterwards, so its labels are a snapshot. The quota's expiry line is the exception:
 * UpdateQuotaExpiry finds it again by name and rewrites it without redrawing the page.
 */
#include "game/phone/ui/PhoneAccountPages.h"

#include <string>

#include "engine/base/Calendar.h"
#include "engine/base/Format.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/core/life/RentalGameState.h"
#include "game/core/ui/PhoneScreen.h"
#include "game/phone/MobileDataSummary.h"
#include "game/phone/PhoneCalendarGrid.h"
#include "game/phone/ui/PhonePageHost.h"
#include "game/phone/ui/PhonePageKit.h"

namespace kv {
namespace {

using engine::Color;
using engine::TextAnchor;
using Kit = PhonePageKit;

constexpr Color WalletPurple = PhoneRgb(97, 61, 147);
constexpr Color CalendarRed = PhoneRgb(168, 64, 54);
// Used both to create the line and to find it again, so the two cannot drift apart.
constexpr const char* ExpiryName = "Quota Expiry";

void Label(const char* name, engine::RectTransform& parent, std::string text, int size,
           Color colour, float x, float y, float w, float h,
           TextAnchor align = TextAnchor::MiddleLeft, bool bold = false) {
    PhoneScreen::Label(name, parent, std::move(text), size, colour, x, y, w, h, align, bold);
}

// Cells are 46 by 43 on a grid of 50 by 48, which leaves gaps of 4 and 5. Column 6 starts at 21 +
// 300 = 321 and ends at 367. Today's highlight is made before the number, so that the number lies
// on top of it.
void DayCell(engine::RectTransform& content, const engine::DateTime& today, int day) {
    const PhoneCalendarGrid::Cell cell = PhoneCalendarGrid::CellOf(today, day);
    const float x = 21.0f + 50.0f * static_cast<float>(cell.column);
    const float y = 211.0f + 48.0f * static_cast<float>(cell.row);
    const bool isToday = day == today.Day();
    if (isToday)
        Kit::Fill("Today Highlight", content, x, y, 46, 43, CalendarRed, true);
    PhoneScreen::Label("Day " + std::to_string(day), content, std::to_string(day), 18,
                       isToday ? Color::White() : Kit::Ink, x, y, 46, 43, TextAnchor::MiddleCenter,
                       isToday);
}

}  // namespace

void PhoneAccountPages::DrawWallet(PhonePageHost& host, engine::RectTransform& content) {
    Kit::DrawHeader(content, "Dompet", WalletPurple);
    engine::RectTransform& card =
        Kit::Fill("Balance Card", content, 19, 109, 350, 178, PhoneRgb(71, 44, 120), true);
    Kit::DrawIcon(card, "wallet", 272, 24, 44, PhoneRgb(203, 178, 246));
    Label("Balance Title", card, "Saldo saat ini", 19, PhoneRgb(230, 217, 250), 22, 31, 234, 35);
    // The card is the parent, so these positions count from the card and not from the page.
    Label("Current Balance", card, engine::FormatRupiah(host.State().money), 37, Color::White(), 22,
          78, 306, 67, TextAnchor::MiddleLeft, true);
    Label("Balance Source", content, "Uang tunai di inventori", 17, Kit::Muted, 20, 299, 346, 30);
}

void PhoneAccountPages::DrawCalendar(PhonePageHost& host, engine::RectTransform& content) {
    // One date serves the month title, the grid and the line at the bottom, so they cannot
    // disagree.
    const engine::DateTime today = host.State().Now().Date();
    Kit::DrawHeader(content, "Kalender", CalendarRed);
    Label("Month", content, engine::FormatDate(today, "MMMM yyyy"), 28, Kit::Ink, 20, 104, 348, 46,
          TextAnchor::MiddleLeft, true);
    const auto& heads = PhoneCalendarGrid::WeekdayHeads();
    for (std::size_t i = 0; i < heads.size(); ++i) {
        // The x formula is the one in DayCell; change both together or the headings no longer
        // stand over their columns.
        Label("Weekday", content, std::string(heads[i]), 14, Kit::Muted,
              21.0f + 50.0f * static_cast<float>(i), 172, 46, 28, TextAnchor::MiddleCenter);
    }
    const int days = engine::DateTime::DaysInMonth(today.Year(), today.Month());
    for (int d = 1; d <= days; ++d)
        DayCell(content, today, d);
    Label("Current Date", content, engine::FormatDate(today, "dddd, d MMMM yyyy"), 18, Kit::Muted,
          21, 530, 346, 45);
}

void PhoneAccountPages::DrawMobileData(PhonePageHost& host, engine::RectTransform& content) {
    const RentalGameState& state = host.State();
    // Balance and network line are worked out for the same moment.
    const double now = state.gameSeconds;
    Kit::DrawHeader(content, "Data Seluler", Kit::Teal);
    engine::RectTransform& card =
        Kit::Fill("Quota Card", content, 20, 106, 348, 213, Color::White(), true);
    Label("Quota Label", card, "Sisa kuota", 19, Kit::Muted, 18, 14, 312, 35);
    Label("Quota Balance", card, state.phoneMobileData.BalanceLabelAt(now), 42, Kit::Ink, 18, 48,
          312, 62, TextAnchor::MiddleLeft, true);
    Label("Network", card,
          MobileDataSummary::NetworkLine(host.AvailableWifi(), state.phoneMobileData, now), 19,
          Kit::Teal, 18, 120, 312, 34, TextAnchor::MiddleLeft, true);
    // Created empty and filled by the call below, so the first drawing and later refreshes share
    // one wording. The call has to come after the card and this line exist.
    Label(ExpiryName, card, "", 16, Kit::Ink, 18, 156, 312, 43);
    UpdateQuotaExpiry(host, content);
    Label("Usage Rates", content, MobileDataSummary::UsageRates(), 17, Kit::Muted, 27, 341, 334,
          150, TextAnchor::UpperLeft);
    if (!host.ConnectionFeedback().empty()) {
        Label("Data Feedback", content, host.ConnectionFeedback(), 16, Kit::Ink, 27, 500, 334, 53,
              TextAnchor::UpperLeft);
    }
}

// Can be called whatever page the content holds: if the card, the line or its text is not found,
// it does nothing. The search relies on the name "Quota Card" given in DrawMobileData and on the
// line being found under that card.
void PhoneAccountPages::UpdateQuotaExpiry(PhonePageHost& host, engine::RectTransform& content) {
    engine::GameObject* card = content.gameObject().FindChild("Quota Card");
    engine::GameObject* line = card != nullptr ? card->FindChild(ExpiryName) : nullptr;
    engine::Text* text = line != nullptr ? line->GetComponent<engine::Text>() : nullptr;
    if (text == nullptr)
        return;
    const RentalGameState& state = host.State();
    text->text = MobileDataSummary::ExpiryLine(state.phoneMobileData, state.gameSeconds);
}

}  // namespace kv
