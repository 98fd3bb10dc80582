#include "game/room/door/SleepDuration.h"

#include <cstdint>

namespace kv {

bool SleepDuration::TryGet(std::string_view input, int unit, engine::DateTime now, double& seconds,
                           engine::DateTime& wake, std::string& error) {
    seconds = 0.0;
    wake = now;
    error.clear();
    const bool knownUnit = unit == Hours || unit == Days;
    // The count stops growing once it is past any allowed sleep, so a digit string of any
    // length is read without overflow and still lands on the maximum's refusal.
    constexpr std::int64_t kCap = 1'000'000'000;
    std::int64_t count = 0;
    bool digits = !input.empty();
    for (const char c : input) {
        if (c < '0' || c > '9') {
            digits = false;
            break;
        }
        if (count < kCap)
            count = count * 10 + (c - '0');
    }
    if (!knownUnit || !digits || count <= 0) {
        error = NotAWholeNumber;
        return false;
    }
    const double asked = static_cast<double>(count) * (unit == Hours ? HourSeconds : DaySeconds);
    if (asked > MaxSeconds) {
        error = TooLong;
        return false;
    }
    engine::DateTime end;
    if (!now.TryAddSeconds(asked, end)) {
        error = PastCalendar;
        return false;
    }
    seconds = asked;
    wake = end;
    return true;
}

std::string SleepDuration::DurationText(std::string_view input, int unit) {
    return std::string(input) + (unit == Days ? " hari" : " jam");
}

}  // namespace kv
