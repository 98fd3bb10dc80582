#pragma once

#include <cstdint>

namespace kv {

// What a turning car's probe touched; a set of flags, since one probe can touch several.
enum class ManeuverObstacle : std::int32_t {
    None = 0,
    Boundary = 1,         // a road edge or a median strip
    Character = 2,        // the player
    Vehicle = 4,          // a turning-lane car, or a through car the player holds
    PriorityTraffic = 8,  // a through car that has the right of way
};

constexpr ManeuverObstacle operator|(ManeuverObstacle a, ManeuverObstacle b) {
    return static_cast<ManeuverObstacle>(static_cast<std::int32_t>(a) |
                                         static_cast<std::int32_t>(b));
}
constexpr ManeuverObstacle& operator|=(ManeuverObstacle& a, ManeuverObstacle b) {
    return a = a | b;
}
constexpr bool Has(ManeuverObstacle set, ManeuverObstacle flags) {
    return (static_cast<std::int32_t>(set) & static_cast<std::int32_t>(flags)) != 0;
}

}  // namespace kv
