#include "game/phone/PhoneCalendarGrid.h"

#include <gtest/gtest.h>

namespace kv {
namespace {

using Cell = PhoneCalendarGrid::Cell;
using engine::DateTime;

TEST(PhoneCalendarGridTest, WeeksRunMondayToSunday) {
    struct Case {
        const char* name;
        DateTime month;
        int day;
        Cell cell;
    } cases[] = {
        {"1 Nov 2026, a Sunday", DateTime::FromParts(2026, 11, 20, 8), 1, {6, 0}},
        {"2 Nov 2026, a Monday", DateTime::FromParts(2026, 11, 1), 2, {0, 1}},
        {"1 Feb 2027, a Monday", DateTime::FromParts(2027, 2, 1), 1, {0, 0}},
        {"31 Aug 2026", DateTime::FromParts(2026, 8, 1), 31, {0, 5}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PhoneCalendarGrid::CellOf(c.month, c.day), c.cell) << c.name;
    EXPECT_EQ(PhoneCalendarGrid::WeekdayHeads().front(), "Sen");
    EXPECT_EQ(PhoneCalendarGrid::WeekdayHeads().back(), "Min");
}

TEST(PhoneCalendarGridTest, ALongMonthStartingLateInTheWeekTakesASixthRow) {
    struct Case {
        int year, month, rows;
    } cases[] = {
        {2026, 8, 6},   // 31 days from a Saturday
        {2026, 11, 6},  // 30 days from a Sunday
        {2026, 2, 5},   // 28 days from a Sunday, which stands alone in the first row
        {2027, 2, 4},   // 28 days from a Monday
        {2027, 5, 6},   // 31 days from a Saturday
        {2026, 12, 5},  // 31 days from a Tuesday
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PhoneCalendarGrid::Rows(DateTime::FromParts(c.year, c.month, 1)), c.rows)
            << c.year << "-" << c.month;
    }
}

}  // namespace
}  // namespace kv
