#pragma once
// The swept test the street traffic models share to keep the player out of their vehicles.

#include "engine/base/Math.h"
#include "game/motorbike_work/derode/RoadBox.h"

namespace kv {

class HighwayTrafficSimulation {
public:
    // Slab test of `point` moving by `step` (t from 0 to 1) against `box`: the entry time and
    // the entered face's outward normal. A point already inside gives false, so a player who
    // overlaps a vehicle can still walk out of it.
    static bool Sweep(engine::Vec2 point, engine::Vec2 step, const RoadBox& box, float& time,
                      engine::Vec2& normal);
};

}  // namespace kv
