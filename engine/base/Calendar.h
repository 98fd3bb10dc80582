#pragma once
// A calendar instant without a time zone: 100-nanosecond ticks since 0001-01-01 00:00:00 in the
// proleptic Gregorian calendar, from 0001-01-01 up to 9999-12-31 23:59:59.9999999.
// Game clocks use it for in-game dates; UtcNow() stamps saves and history entries.

#include <compare>
#include <cstdint>
#include <stdexcept>

namespace engine {

class DateTime {
public:
    static constexpr std::int64_t kTicksPerMillisecond = 10'000;
    static constexpr std::int64_t kTicksPerSecond = 10'000'000;
    static constexpr std::int64_t kTicksPerMinute = 60 * kTicksPerSecond;
    static constexpr std::int64_t kTicksPerHour = 60 * kTicksPerMinute;
    static constexpr std::int64_t kTicksPerDay = 24 * kTicksPerHour;
    // Days from 0001-01-01 to 10000-01-01.
    static constexpr std::int64_t kDaysInRange = 3'652'059;
    static constexpr std::int64_t kMaxTicks = kDaysInRange * kTicksPerDay - 1;

    // 0001-01-01 00:00:00.
    constexpr DateTime() = default;

    // Throws std::out_of_range for ticks outside [0, kMaxTicks].
    static DateTime FromTicks(std::int64_t ticks);
    // Throws std::out_of_range for a date or time that does not exist (month 13, Feb 30,
    // hour 24, year 0 or 10000...).
    static DateTime FromParts(int year, int month, int day, int hour = 0, int minute = 0,
                              int second = 0, int millisecond = 0);
    static constexpr DateTime MinValue() { return DateTime(0); }
    static constexpr DateTime MaxValue() { return DateTime(kMaxTicks); }
    // The system clock as a UTC instant.
    static DateTime UtcNow();
    // The system clock in the machine's local time zone.
    static DateTime Now();

    static bool IsLeapYear(int year);
    // Throws std::out_of_range for a month outside 1..12.
    static int DaysInMonth(int year, int month);

    constexpr std::int64_t Ticks() const { return ticks_; }

    int Year() const;
    int Month() const;
    int Day() const;
    int DayOfYear() const;  // 1..366
    int Hour() const { return static_cast<int>(ticks_ / kTicksPerHour % 24); }
    int Minute() const { return static_cast<int>(ticks_ / kTicksPerMinute % 60); }
    int Second() const { return static_cast<int>(ticks_ / kTicksPerSecond % 60); }
    int Millisecond() const { return static_cast<int>(ticks_ / kTicksPerMillisecond % 1000); }
    int DayOfWeek() const { return static_cast<int>((DayNumber() + 1) % 7); }  // 0 = Sunday
    // Days since 0001-01-01 (which was a Monday).
    int DayNumber() const { return static_cast<int>(ticks_ / kTicksPerDay); }
    // Midnight of the same day.
    DateTime Date() const { return DateTime(ticks_ - ticks_ % kTicksPerDay); }
    // Ticks since midnight.
    std::int64_t TimeOfDayTicks() const { return ticks_ % kTicksPerDay; }
    // Whole minutes since midnight (0..1439).
    int MinuteOfDay() const { return static_cast<int>(ticks_ % kTicksPerDay / kTicksPerMinute); }

    // The argument is converted to ticks with halves-to-even rounding to the nearest tick
    // (100 ns), so AddSeconds(0.1) adds exactly 1,000,000 ticks. Results outside the range,
    // and NaN, throw std::out_of_range.
    DateTime AddSeconds(double seconds) const;
    DateTime AddMinutes(double minutes) const;
    DateTime AddHours(double hours) const;
    DateTime AddDays(double days) const;
    DateTime AddTicks(std::int64_t ticks) const;
    // Same day of the month `months` later (or earlier when negative); a day past the end of
    // the target month is clamped to its last day (Jan 31 + 1 month = Feb 28 or 29). The time
    // of day is kept. Throws std::out_of_range when the year leaves 1..9999.
    DateTime AddMonths(int months) const;
    DateTime AddYears(int years) const { return AddMonths(years * 12); }

    // As AddSeconds, but reports false (leaving `out` untouched) instead of throwing.
    bool TryAddSeconds(double seconds, DateTime& out) const;
    bool TryAddTicks(std::int64_t ticks, DateTime& out) const;

    // this - other in seconds (negative when other is later).
    double SecondsSince(DateTime other) const {
        return static_cast<double>(ticks_ - other.ticks_) / static_cast<double>(kTicksPerSecond);
    }
    // this - other in ticks.
    std::int64_t TicksSince(DateTime other) const { return ticks_ - other.ticks_; }

    friend constexpr bool operator==(DateTime a, DateTime b) = default;
    friend constexpr auto operator<=>(DateTime a, DateTime b) = default;

private:
    constexpr explicit DateTime(std::int64_t ticks) : ticks_(ticks) {}
    void Civil(int& year, int& month, int& day) const;

    std::int64_t ticks_ = 0;
};

}  // namespace engine
