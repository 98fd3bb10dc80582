#pragma once
// The road's movement rectangle of the taxi street: where the bike's feet may go. The street's
// rules keep their own copy so they can be tested without the scene.

#include <algorithm>

#include "engine/base/Math.h"

namespace kv {

struct DerodeRoadRect {
    float left = -1.0e6f;
    float bottom = -4.5f;
    float width = 2.0e6f;
    float height = 2.5f;

    float Top() const { return bottom + height; }
    float Right() const { return left + width; }
    engine::Vec2 Clamp(engine::Vec2 p) const {
        return {std::clamp(p.x, left, Right()), std::clamp(p.y, bottom, Top())};
    }
};

}  // namespace kv
