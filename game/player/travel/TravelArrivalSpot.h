#pragma once
// Where a trip sets the player down in the area it reaches: at the area's motorbike-taxi base
// or the stop where rides end, inside the room at its door, and back out of the room at the
// rented rooms' door. The record keeps his last position from the area he left, which means
// nothing in another street.

#include <optional>
#include <string_view>

#include "engine/base/Math.h"
#include "game/player/travel/TravelLoadingKind.h"

namespace kv {

class LifeGameSession;

class TravelArrivalSpot {
public:
    static std::optional<engine::Vec2> For(std::string_view scene, TravelLoadingKind kind);
    // Puts the player of `session`'s scene at the spot (clamped into the road), when there is
    // one, and keeps it in the record.
    static void Place(LifeGameSession& session, TravelLoadingKind kind);
};

}  // namespace kv
