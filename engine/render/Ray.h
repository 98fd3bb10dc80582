#pragma once

#include "engine/base/Math.h"

namespace engine {

// A half line: the points origin + direction * d for d >= 0. The direction is kept unit length
// so that a distance along the ray is a distance in world units.
struct Ray {
    Vec3 origin{};
    Vec3 direction{0.0f, 0.0f, 1.0f};

    Ray() = default;
    Ray(Vec3 from, Vec3 towards) : origin(from), direction(towards.Normalized()) {}

    Vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace engine
