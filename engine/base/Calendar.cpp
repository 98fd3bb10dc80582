/*
 * Converts between a single tick count and calendar dates, and does range-checked arithmetic on
 * that count. Dates go through a day number relative to 1970-01-01, which kEpochShiftDays moves to
 * and from the tick scale's own day 0. Adding seconds, minutes, hours or days turns the amount
 * into ticks and ends in TryAddTicks, which holds the range check, while AddMonths takes the date
 * apart and rebuilds it. The throwing methods report failure through OutOfRange.
 */
#include "engine/base/Calendar.h"

#include <chrono>
#include <cmath>
#include <ctime>
#include <string>

namespace engine {
namespace {

// Day 0 of the tick scale (0001-01-01) counted from 1970-01-01.
constexpr std::int64_t kEpochShiftDays = 719'162;

// Days since 1970-01-01 of a proleptic Gregorian date (H. Hinnant's civil-date algorithm).
std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d) {
    // Years are counted from March here, so January and February belong to the year before and a
    // leap day falls at the very end of a year.
    y -= m <= 2;
    // Rounds down for negative years too, which keeps yoe within 0..399.
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    // March is month 0. The 153/5 slope reproduces the pattern of 31 and 30 day months: April
    // starts at day 31 and May at day 61.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // For 1970-01-01 this is 4 * 146097 + 135080 - 719468 = 0.
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

// The inverse of DaysFromCivil, using the same March-based years and 400-year eras.
void CivilFromDays(std::int64_t z, int& year, int& month, int& day) {
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    // Takes out the leap days before dividing, so day 146096, the last of an era, gives year 399
    // and not 400.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;
    // January and February go back to the calendar year that follows their March-based one.
    year = static_cast<int>(static_cast<std::int64_t>(yoe) + era * 400 + (m <= 2));
    month = static_cast<int>(m);
    day = static_cast<int>(d);
}

[[noreturn]] void OutOfRange(const char* what) {
    throw std::out_of_range(std::string("DateTime: ") + what);
}

// Converts an amount of some unit to whole ticks, halves to even. False for NaN, infinities
// and amounts that could never fit in the range.
bool ToTicks(double amount, double ticksPerUnit, std::int64_t& ticks) {
    const double raw = std::nearbyint(amount * ticksPerUnit);
    // Twice the range is about 6.3e18, below the int64 limit of about 9.2e18, so the cast is well
    // defined. The exact range check is left to TryAddTicks.
    if (!std::isfinite(raw) || std::fabs(raw) > 2.0 * static_cast<double>(DateTime::kMaxTicks))
        return false;
    ticks = static_cast<std::int64_t>(raw);
    return true;
}

}  // namespace

DateTime DateTime::FromTicks(std::int64_t ticks) {
    if (ticks < 0 || ticks > kMaxTicks)
        OutOfRange("ticks out of range");
    return DateTime(ticks);
}

bool DateTime::IsLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DateTime::DaysInMonth(int year, int month) {
    static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12)
        OutOfRange("month out of range");
    return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

DateTime DateTime::FromParts(int year, int month, int day, int hour, int minute, int second,
                             int millisecond) {
    // The parts are checked before any day count because DaysFromCivil accepts whatever it is
    // given.
    if (year < 1 || year > 9999)
        OutOfRange("year out of range");
    if (month < 1 || month > 12)
        OutOfRange("month out of range");
    if (day < 1 || day > DaysInMonth(year, month))
        OutOfRange("day out of range");
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 ||
        millisecond < 0 || millisecond > 999)
        OutOfRange("time of day out of range");
    const std::int64_t days =
        DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) +
        kEpochShiftDays;
    return DateTime(days * kTicksPerDay + hour * kTicksPerHour + minute * kTicksPerMinute +
                    second * kTicksPerSecond + millisecond * kTicksPerMillisecond);
}

DateTime DateTime::UtcNow() {
    using namespace std::chrono;
    const auto sinceEpoch = system_clock::now().time_since_epoch();
    // Counts in units of 100 ns, the size of a tick, so the shift to year 1 is a plain addition.
    const std::int64_t unixTicks =
        duration_cast<duration<std::int64_t, std::ratio<1, 10'000'000>>>(sinceEpoch).count();
    return DateTime(unixTicks + kEpochShiftDays * kTicksPerDay);
}

DateTime DateTime::Now() {
    const DateTime utc = UtcNow();
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    // Falls back to UTC when the local offset cannot be found or, below, would leave the range.
    if (localtime_r(&now, &local) == nullptr)
        return utc;
    DateTime out = utc;
    if (!utc.TryAddTicks(static_cast<std::int64_t>(local.tm_gmtoff) * kTicksPerSecond, out))
        return utc;
    return out;
}

// Year(), Month() and Day() each run this whole conversion.
void DateTime::Civil(int& year, int& month, int& day) const {
    CivilFromDays(DayNumber() - kEpochShiftDays, year, month, day);
}

int DateTime::Year() const {
    int y, m, d;
    Civil(y, m, d);
    return y;
}

int DateTime::Month() const {
    int y, m, d;
    Civil(y, m, d);
    return m;
}

int DateTime::Day() const {
    int y, m, d;
    Civil(y, m, d);
    return d;
}

int DateTime::DayOfYear() const {
    const int y = Year();
    // Both day numbers count from 0001-01-01, and the final 1 makes January 1 day 1.
    return DayNumber() - static_cast<int>(DaysFromCivil(y, 1, 1) + kEpochShiftDays) + 1;
}

// The limits are compared by subtracting from ticks_, which lies within 0..kMaxTicks, so no value
// of ticks can overflow the test.
bool DateTime::TryAddTicks(std::int64_t ticks, DateTime& out) const {
    // Both operands are far from the int64 limits when in range, so check before adding.
    if (ticks > kMaxTicks - ticks_ || ticks < -ticks_)
        return false;
    out = DateTime(ticks_ + ticks);
    return true;
}

DateTime DateTime::AddTicks(std::int64_t ticks) const {
    DateTime out;
    if (!TryAddTicks(ticks, out))
        OutOfRange("result out of range");
    return out;
}

bool DateTime::TryAddSeconds(double seconds, DateTime& out) const {
    std::int64_t ticks = 0;
    if (!ToTicks(seconds, static_cast<double>(kTicksPerSecond), ticks))
        return false;
    return TryAddTicks(ticks, out);
}

DateTime DateTime::AddSeconds(double seconds) const {
    DateTime out;
    if (!TryAddSeconds(seconds, out))
        OutOfRange("result out of range");
    return out;
}

DateTime DateTime::AddMinutes(double minutes) const {
    std::int64_t ticks = 0;
    // NaN and oversized amounts stop here; a result that leaves the calendar is caught in
    // AddTicks.
    if (!ToTicks(minutes, static_cast<double>(kTicksPerMinute), ticks))
        OutOfRange("result out of range");
    return AddTicks(ticks);
}

DateTime DateTime::AddHours(double hours) const {
    std::int64_t ticks = 0;
    if (!ToTicks(hours, static_cast<double>(kTicksPerHour), ticks))
        OutOfRange("result out of range");
    return AddTicks(ticks);
}

DateTime DateTime::AddDays(double days) const {
    std::int64_t ticks = 0;
    if (!ToTicks(days, static_cast<double>(kTicksPerDay), ticks))
        OutOfRange("result out of range");
    return AddTicks(ticks);
}

DateTime DateTime::AddMonths(int months) const {
    int y, m, d;
    Civil(y, m, d);
    // Months counted from year 0 in 64 bits so that extreme arguments cannot overflow.
    const std::int64_t total = static_cast<std::int64_t>(y) * 12 + (m - 1) + months;
    // Rounds down so that the month stays within 1..12 for a negative total: -1 gives year -1,
    // month 12, which the year check then refuses.
    const std::int64_t newYear = total >= 0 ? total / 12 : (total - 11) / 12;
    const int newMonth = static_cast<int>(total - newYear * 12) + 1;
    if (newYear < 1 || newYear > 9999)
        OutOfRange("result out of range");
    const int year = static_cast<int>(newYear);
    // For 2023-01-31 plus 1 month the total is 24277, giving year 2023 and month 2, and day 31 is
    // cut to 28.
    const int day = d > DaysInMonth(year, newMonth) ? DaysInMonth(year, newMonth) : d;
    const std::int64_t days =
        DaysFromCivil(year, static_cast<unsigned>(newMonth), static_cast<unsigned>(day)) +
        kEpochShiftDays;
    return DateTime(days * kTicksPerDay + TimeOfDayTicks());
}

}  // namespace engine
