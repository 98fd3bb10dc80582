#pragma once

#include <cmath>

#include "engine/base/Math.h"

namespace engine {

// An axis-aligned box in world units: a centre and half sizes (extents, never negative).
struct Bounds {
    Vec3 center{};
    Vec3 extents{};

    static Bounds MinMax(Vec3 min, Vec3 max) { return {(min + max) * 0.5f, (max - min) * 0.5f}; }

    Vec3 min() const { return center - extents; }
    Vec3 max() const { return center + extents; }
    Vec3 size() const { return extents * 2.0f; }

    // Grows the box so that it holds `point`.
    void Encapsulate(Vec3 point) {
        const Vec3 lo = min();
        const Vec3 hi = max();
        *this = MinMax({std::min(lo.x, point.x), std::min(lo.y, point.y), std::min(lo.z, point.z)},
                       {std::max(hi.x, point.x), std::max(hi.y, point.y), std::max(hi.z, point.z)});
    }
    void Expand(float amount) { extents += Vec3{amount, amount, amount} * 0.5f; }
    // Faces touching count as intersecting.
    bool Intersects(const Bounds& o) const {
        return std::fabs(center.x - o.center.x) <= extents.x + o.extents.x &&
               std::fabs(center.y - o.center.y) <= extents.y + o.extents.y &&
               std::fabs(center.z - o.center.z) <= extents.z + o.extents.z;
    }
    bool Contains(Vec3 p) const {
        return std::fabs(p.x - center.x) <= extents.x && std::fabs(p.y - center.y) <= extents.y &&
               std::fabs(p.z - center.z) <= extents.z;
    }
};

}  // namespace engine
