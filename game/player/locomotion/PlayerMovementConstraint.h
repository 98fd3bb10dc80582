#pragma once
// A street's own limit on where the player may move in one fixed step (the vehicles of the
// city-centre street, the traffic of the taxi street). Without one the road strip alone holds.

#include "engine/base/Math.h"

namespace kv {

class PlayerMovementConstraint {
public:
    virtual ~PlayerMovementConstraint() = default;
    // The part of `delta` the player may move from `position` at `velocity`; `crashed` tells
    // that riding ran into a vehicle fast enough to go over.
    virtual engine::Vec2 Constrain(engine::Vec2 position, engine::Vec2 delta, engine::Vec2 velocity,
                                   bool riding, bool& crashed) = 0;
};

}  // namespace kv
