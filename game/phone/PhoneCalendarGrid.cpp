/*
 * Places days on a Monday-first month grid by counting cells from the Monday of its first week.
 */
#include "game/phone/PhoneCalendarGrid.h"

namespace kv {

const std::array<std::string_view, 7>& PhoneCalendarGrid::WeekdayHeads() {
    static const std::array<std::string_view, 7> heads = {"Sen", "Sel", "Rab", "Kam",
                                                          "Jum", "Sab", "Min"};
    return heads;
}

PhoneCalendarGrid::Cell PhoneCalendarGrid::CellOf(const engine::DateTime& month, int day) {
    const engine::DateTime first = engine::DateTime::FromParts(month.Year(), month.Month(), 1);
    // Monday's cell is 0. In a month beginning on Saturday, day 31 gets 5 + 30 = 35: column 0, row
    // 5, so Rows gives six.
    const int g = (first.DayOfWeek() + 6) % 7 + day - 1;
    return {g % 7, g / 7};
}

int PhoneCalendarGrid::Rows(const engine::DateTime& month) {
    const int days = engine::DateTime::DaysInMonth(month.Year(), month.Month());
    return CellOf(month, days).row + 1;
}

}  // namespace kv
