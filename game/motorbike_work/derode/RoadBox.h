#pragma once
// An axis-aligned rectangle on the road, in world units: a vehicle's or a bike's footprint.

#include "engine/base/Math.h"

namespace kv {

struct RoadBox {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    float Right() const { return x + width; }
    float Top() const { return y + height; }
    // Strict on both axes: boxes that only touch do not overlap.
    bool Overlaps(const RoadBox& o) const {
        return x < o.Right() && o.x < Right() && y < o.Top() && o.y < Top();
    }
    // Same depth band, whatever the x.
    bool SharesDepth(const RoadBox& o) const { return y < o.Top() && o.y < Top(); }
    RoadBox Moved(engine::Vec2 by) const { return {x + by.x, y + by.y, width, height}; }
};

}  // namespace kv
