#pragma once
// The sleep form of the room door: a whole number of hours or days typed by the player, turned
// into game seconds and a wake time, or the reason it cannot be slept.

#include <string>
#include <string_view>

#include "engine/base/Calendar.h"

namespace kv {

class SleepDuration {
public:
    static constexpr double HourSeconds = 3'600.0;
    static constexpr double DaySeconds = 86'400.0;
    // Ten 365-day years: 3.650 days or 87.600 hours.
    static constexpr double MaxSeconds = 315'360'000.0;
    static constexpr int Hours = 0;
    static constexpr int Days = 1;

    static constexpr const char* NotAWholeNumber =
        "Isi lama tidur dengan angka bulat lebih dari 0.";
    static constexpr const char* TooLong = "Maksimal 3.650 hari atau 87.600 jam.";
    static constexpr const char* PastCalendar = "Waktu bangun di luar jangkauan kalender.";

    // Parses `input` (plain ASCII digits only) in `unit`; on success `seconds` and `wake` hold
    // the sleep and `error` is empty. On failure seconds is 0, wake is `now` and error says why.
    static bool TryGet(std::string_view input, int unit, engine::DateTime now, double& seconds,
                       engine::DateTime& wake, std::string& error);
    // The number and " jam" or " hari": what the captions call the sleep.
    static std::string DurationText(std::string_view input, int unit);
};

}  // namespace kv
