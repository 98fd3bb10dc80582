/*
 * Holds the states of a car as 32-bit integers and turns each into fixed text, usable at compile
 * time and without allocating.
 */
#pragma once

#include <cstdint>
#include <string_view>

namespace kv {

enum class CarManeuver : std::int32_t {
    Driving = 0,
    Queuing = 1,
    WaitingGap = 2,
    WaitingTraffic = 3,
    Turning = 4,
    Reversing = 5,
    Merging = 6,
};

// The state's own name, as the scene labels its car objects.
constexpr std::string_view CarManeuverName(CarManeuver state) {
    switch (state) {
        case CarManeuver::Driving:
            return "Driving";
        case CarManeuver::Queuing:
            return "Queuing";
        case CarManeuver::WaitingGap:
            return "WaitingGap";
        case CarManeuver::WaitingTraffic:
            return "WaitingTraffic";
        case CarManeuver::Turning:
            return "Turning";
        case CarManeuver::Reversing:
            return "Reversing";
        case CarManeuver::Merging:
            return "Merging";
    }
    // Reached only by a value outside the enumerators, such as 7 cast to the type; with no default
    // case above, compilers can warn when a new state lacks its name.
    return "Driving";
}

}  // namespace kv
