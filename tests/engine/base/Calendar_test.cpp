/*
 * Checks the date type: building dates from parts, moving them by months, days or seconds, and
 * reading the parts back. A date is a count of ticks of 100 nanoseconds, ten million to the
 * second, starting at 0 on 1 January of year 1. The tests lean on the edges, such as month ends,
 * leap years and the first and last instant. Results outside the range throw, while TryAddSeconds
 * returns false and leaves its output alone.
 */
#include <gtest/gtest.h>

#include <ctime>
#include <limits>
#include <stdexcept>

#include "engine/base/Calendar.h"

namespace engine {
namespace {

// A date with its tick count and weekday worked out in advance; Monday is 1 and Friday is 5.
struct KnownDate {
    int year, month, day, hour, minute, second;
    std::int64_t ticks;
    int dayOfWeek;
};

// Each row is checked both ways, from parts to ticks and back. For 1970, 719162 days times
// 864,000,000,000 ticks give the number in the table.
TEST(DateTime, TicksOfKnownDates) {
    const KnownDate cases[] = {
        {1, 1, 1, 0, 0, 0, 0, 1},                         // a Monday
        {1970, 1, 1, 0, 0, 0, 621355968000000000, 4},     // Thursday
        {2000, 2, 29, 0, 0, 0, 630873792000000000, 2},    // Tuesday
        {2024, 1, 1, 7, 30, 15, 638396910150000000, 1},   // Monday
        {9999, 12, 31, 0, 0, 0, 3155378112000000000, 5},  // Friday
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.year);
        const DateTime t = DateTime::FromParts(c.year, c.month, c.day, c.hour, c.minute, c.second);
        EXPECT_EQ(c.ticks, t.Ticks());
        EXPECT_EQ(c.year, t.Year());
        EXPECT_EQ(c.month, t.Month());
        EXPECT_EQ(c.day, t.Day());
        EXPECT_EQ(c.hour, t.Hour());
        EXPECT_EQ(c.minute, t.Minute());
        EXPECT_EQ(c.second, t.Second());
        EXPECT_EQ(c.dayOfWeek, t.DayOfWeek());
    }
}

// A start date, the months to add, which may be negative, and the date expected.
struct MonthCase {
    int year, month, day, add;
    int wantYear, wantMonth, wantDay;
};

// The day is kept if the target month has it and is otherwise cut to that month's last day. 31
// August 2024 less 30 months lands in February 2022, so the 31st becomes the 28th.
TEST(DateTime, AddMonthsClampsToTheMonthEnd) {
    const MonthCase cases[] = {
        {2023, 1, 31, 1, 2023, 2, 28},                                     // common year
        {2024, 1, 31, 1, 2024, 2, 29},                                     // leap year
        {1900, 1, 31, 1, 1900, 2, 28},                                     // century, not leap
        {2000, 1, 31, 1, 2000, 2, 29},                                     // 400th year, leap
        {2024, 3, 31, -1, 2024, 2, 29},                                    // backwards
        {2024, 5, 31, -1, 2024, 4, 30},  {2024, 1, 15, -1, 2023, 12, 15},  // across the year start
        {2023, 12, 31, 2, 2024, 2, 29},  {2024, 2, 29, 12, 2025, 2, 28},
        {2024, 2, 29, -48, 2020, 2, 29}, {2024, 8, 31, -30, 2022, 2, 28},
        {2024, 1, 31, 0, 2024, 1, 31},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.year << "-" << c.month << "-" << c.day << " + " << c.add);
        // The time of day is set to 13:45:10 to show that moving by months leaves it unchanged.
        const DateTime t = DateTime::FromParts(c.year, c.month, c.day, 13, 45, 10).AddMonths(c.add);
        EXPECT_EQ(DateTime::FromParts(c.wantYear, c.wantMonth, c.wantDay, 13, 45, 10), t);
    }
}

TEST(DateTime, LastInstant) {
    const DateTime max = DateTime::MaxValue();
    // One tick short of the year 10000: the start of 31 December 9999 plus 863,999,999,999 ticks.
    EXPECT_EQ(3155378975999999999, max.Ticks());
    EXPECT_EQ(9999, max.Year());
    EXPECT_EQ(12, max.Month());
    EXPECT_EQ(31, max.Day());
    EXPECT_EQ(23, max.Hour());
    EXPECT_EQ(59, max.Second());
    EXPECT_EQ(999, max.Millisecond());

    DateTime out = DateTime::FromParts(2024, 1, 1);
    const DateTime before = out;
    // 1e-7 seconds is exactly one tick, the smallest step that leaves the range.
    EXPECT_FALSE(max.TryAddSeconds(1e-7, out));
    EXPECT_EQ(before, out);
    EXPECT_TRUE(max.TryAddSeconds(0.0, out));
    EXPECT_EQ(max, out);
    // One tick back and one forward must land on the last instant again, so the limit itself is
    // still allowed.
    EXPECT_TRUE(max.AddSeconds(-0.0000001).TryAddSeconds(0.0000001, out));
    EXPECT_EQ(max, out);
    EXPECT_THROW(max.AddSeconds(1), std::out_of_range);
    EXPECT_THROW(max.AddDays(1), std::out_of_range);
    EXPECT_THROW(max.AddMonths(1), std::out_of_range);
    EXPECT_THROW(DateTime::MinValue().AddSeconds(-1e-7), std::out_of_range);
    // Neither NaN nor 1e300 fits an integer, and converting such a double is undefined in C++, so
    // they have to be refused before the conversion.
    EXPECT_FALSE(DateTime::MinValue().TryAddSeconds(std::numeric_limits<double>::quiet_NaN(), out));
    EXPECT_FALSE(DateTime::MinValue().TryAddSeconds(1e300, out));
    // 86399 seconds is 23:59:59, one second short of a day.
    EXPECT_EQ(DateTime::FromParts(9999, 12, 31, 23, 59, 59),
              DateTime::FromParts(9999, 12, 31).AddSeconds(86399));
}

TEST(DateTime, RejectsDatesThatDoNotExist) {
    // Each row breaks a single part, so no other check can hide a missing one.
    const struct {
        int y, mo, d, h, mi, s;
    } bad[] = {
        {0, 1, 1, 0, 0, 0},     {10000, 1, 1, 0, 0, 0}, {2023, 2, 29, 0, 0, 0},
        {1900, 2, 29, 0, 0, 0}, {2024, 13, 1, 0, 0, 0}, {2024, 0, 1, 0, 0, 0},
        {2024, 4, 31, 0, 0, 0}, {2024, 1, 0, 0, 0, 0},  {2024, 1, 1, 24, 0, 0},
        {2024, 1, 1, 0, 60, 0}, {2024, 1, 1, 0, 0, 60}, {2024, 1, 1, -1, 0, 0},
    };
    for (const auto& b : bad)
        EXPECT_THROW(DateTime::FromParts(b.y, b.mo, b.d, b.h, b.mi, b.s), std::out_of_range)
            << b.y << "-" << b.mo << "-" << b.d << " " << b.h << ":" << b.mi << ":" << b.s;
    // The counterpart to the rows above: a leap day with the largest hour, minute and second is
    // accepted.
    EXPECT_NO_THROW(DateTime::FromParts(2024, 2, 29, 23, 59, 59));
    EXPECT_THROW(DateTime::FromTicks(-1), std::out_of_range);
    // Ticks from 0 up to and including kMaxTicks are valid, so the tests step one past each end.
    EXPECT_THROW(DateTime::FromTicks(DateTime::kMaxTicks + 1), std::out_of_range);
    EXPECT_THROW(DateTime::FromParts(1, 1, 1).AddMonths(-1), std::out_of_range);
    // The smallest int has no positive counterpart, so code that negates it would overflow.
    EXPECT_THROW(DateTime::FromParts(2024, 1, 1).AddMonths(std::numeric_limits<int>::min()),
                 std::out_of_range);
}

// Seconds become ticks by rounding to the nearest whole tick, with exact halves going to the even
// count. 0.000000149 seconds is 1.49 ticks and gives 1.
TEST(DateTime, AddingTimeRoundsToTheNearestTick) {
    const DateTime base = DateTime::FromParts(2024, 3, 10, 6, 0, 0);
    const struct {
        double seconds;
        std::int64_t ticks;
    } cases[] = {
        {0.1, 1'000'000},       {1.0, 10'000'000},
        {-0.5, -5'000'000},     {0.00000005, 0},  // half a tick: to the even count, 0
        {0.00000015, 2},                          // one and a half ticks: 2
        {0.000000149, 1},       {86400.0, 864'000'000'000},
        {1e-3 * 24.0, 240'000},  // game minutes advanced by frame time
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.ticks, base.AddSeconds(c.seconds).TicksSince(base)) << c.seconds;
    EXPECT_EQ(DateTime::FromParts(2024, 3, 11, 18, 0, 0), base.AddDays(1.5));
    EXPECT_EQ(DateTime::FromParts(2024, 3, 9, 6, 0, 0), base.AddDays(-1));
    EXPECT_EQ(DateTime::FromParts(2024, 3, 10, 7, 30, 0), base.AddMinutes(90));
    // 22 hours before 06:00 is 08:00 on the day before.
    EXPECT_EQ(DateTime::FromParts(2024, 3, 9, 8, 0, 0), base.AddHours(-22));
    EXPECT_EQ(DateTime::FromParts(2028, 2, 29), DateTime::FromParts(2024, 2, 29).AddYears(4));
    // The difference is signed: measured from a moment 90 minutes later, it is -5400 seconds.
    EXPECT_DOUBLE_EQ(-5400.0, base.SecondsSince(base.AddMinutes(90)));
}

TEST(DateTime, PartsOfTheDay) {
    const DateTime t = DateTime::FromParts(2024, 12, 31, 21, 29, 59, 250);
    // Days of the year count from 1, so the last day of a leap year is 366.
    EXPECT_EQ(366, t.DayOfYear());
    EXPECT_EQ(1, DateTime::FromParts(2023, 1, 1).DayOfYear());
    EXPECT_EQ(250, t.Millisecond());
    EXPECT_EQ(21 * 60 + 29, t.MinuteOfDay());
    EXPECT_EQ(DateTime::FromParts(2024, 12, 31), t.Date());
    // 10000 seconds are 2:46:40, which takes 21:29:59 past midnight and raises the day number by
    // one.
    EXPECT_EQ(t.Date().DayNumber() + 1, t.AddSeconds(10000).DayNumber());
    EXPECT_EQ(29, DateTime::DaysInMonth(2024, 2));
    // 2100 divides by 100 but not by 400, so it is not a leap year.
    EXPECT_EQ(28, DateTime::DaysInMonth(2100, 2));
    EXPECT_LT(t, t.AddTicks(1));
    EXPECT_EQ(0, DateTime::MinValue().Ticks());
}

TEST(DateTime, UtcNowFollowsTheSystemClock) {
    const std::int64_t unixNow = static_cast<std::int64_t>(std::time(nullptr));
    const DateTime now = DateTime::UtcNow();
    const double since1970 = now.SecondsSince(DateTime::FromParts(1970, 1, 1));
    // The C clock counts whole seconds and is read first, so the two differ slightly; five seconds
    // leave room for that.
    EXPECT_NEAR(static_cast<double>(unixNow), since1970, 5.0);
    // The local time zone of the machine is unknown, but real offsets from UTC stay within 14
    // hours, so 15 holds anywhere.
    EXPECT_GE(DateTime::Now(), now.AddHours(-15));
    EXPECT_LE(DateTime::Now(), now.AddHours(15));
}

}  // namespace
}  // namespace engine
