/*
 * Tests how a typed amount and a unit become a sleep length and a wake time. SleepDuration::TryGet
 * returns whether the input is usable and reports through three outputs: seconds, wake time and
 * error text. The tests check these outputs on refusal as well as on success.
 */
#include "game/room/door/SleepDuration.h"

#include <gtest/gtest.h>

#include <string>

namespace kv {
namespace {

using engine::DateTime;

struct SleepCase {
    const char* input;
    int unit;
    bool ok;
    const char* error;
    double seconds;
};

TEST(SleepDurationTest, ParsesOnlyWholePositiveNumbersUpToTenYears) {
    const DateTime now = DateTime::FromParts(2026, 11, 1, 8, 0);
    // The limit is the same in both units: 3650 days and 87600 hours are each 315,360,000 s, and
    // one more of either is TooLong. A number too big for a 64-bit integer is also TooLong, not
    // malformed, while leading zeros do not count towards the size. An unknown unit is refused
    // with NotAWholeNumber.
    const SleepCase cases[] = {
        {"8", SleepDuration::Hours, true, "", 8 * 3'600.0},
        {"3650", SleepDuration::Days, true, "", 315'360'000.0},
        {"87600", SleepDuration::Hours, true, "", 315'360'000.0},
        {"0", SleepDuration::Hours, false, SleepDuration::NotAWholeNumber, 0},
        {"-5", SleepDuration::Hours, false, SleepDuration::NotAWholeNumber, 0},
        {"1.5", SleepDuration::Hours, false, SleepDuration::NotAWholeNumber, 0},
        {" 8", SleepDuration::Hours, false, SleepDuration::NotAWholeNumber, 0},
        {"8 ", SleepDuration::Hours, false, SleepDuration::NotAWholeNumber, 0},
        {"abc", SleepDuration::Days, false, SleepDuration::NotAWholeNumber, 0},
        {"", SleepDuration::Days, false, SleepDuration::NotAWholeNumber, 0},
        {"+8", SleepDuration::Hours, false, SleepDuration::NotAWholeNumber, 0},
        {"8", 2, false, SleepDuration::NotAWholeNumber, 0},
        {"3651", SleepDuration::Days, false, SleepDuration::TooLong, 0},
        {"87601", SleepDuration::Hours, false, SleepDuration::TooLong, 0},
        {"1234567890123456789012345678901234567890", SleepDuration::Hours, false,
         SleepDuration::TooLong, 0},
        {"0000000000000000000000000000000000000008", SleepDuration::Hours, true, "", 28'800.0},
    };
    for (const SleepCase& c : cases) {
        SCOPED_TRACE(std::string(c.input) + " unit " + std::to_string(c.unit));
        double seconds = -1;
        DateTime wake;
        // Seeded with values no row expects, so success must clear the error and refusal must set
        // seconds to 0 and wake to now.
        std::string error = "stale";
        EXPECT_EQ(SleepDuration::TryGet(c.input, c.unit, now, seconds, wake, error), c.ok);
        EXPECT_EQ(error, c.error);
        EXPECT_EQ(seconds, c.seconds);
        EXPECT_EQ(wake, c.ok ? now.AddSeconds(c.seconds) : now);
    }
}

TEST(SleepDurationTest, WakeBeyondTheCalendarIsRefused) {
    const DateTime late = DateTime::MaxValue().AddDays(-2);
    double seconds = -1;
    DateTime wake;
    std::string error;
    EXPECT_TRUE(SleepDuration::TryGet("1", SleepDuration::Days, late, seconds, wake, error));
    EXPECT_FALSE(SleepDuration::TryGet("3", SleepDuration::Days, late, seconds, wake, error));
    EXPECT_EQ(error, SleepDuration::PastCalendar);
    // The successful call before left 86,400 s and a wake time one day on; the refusal has to
    // overwrite both.
    EXPECT_EQ(seconds, 0.0);
    EXPECT_EQ(wake, late);
}

}  // namespace
}  // namespace kv
