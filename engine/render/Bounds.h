#pragma once

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "engine/base/Math.h"
#include "engine/render/Ray.h"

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
    // Where the ray first meets the box (0 when it starts inside): false when it misses. Slabs
    // the ray runs parallel to are tested by the origin alone, so a ray along a face counts.
    bool IntersectRay(const Ray& ray, float& distance) const {
        float near = 0.0f;
        float far = std::numeric_limits<float>::infinity();
        const float o[3] = {ray.origin.x - center.x, ray.origin.y - center.y,
                            ray.origin.z - center.z};
        const float d[3] = {ray.direction.x, ray.direction.y, ray.direction.z};
        const float e[3] = {extents.x, extents.y, extents.z};
        for (int i = 0; i < 3; ++i) {
            if (d[i] == 0.0f) {
                if (!(std::fabs(o[i]) <= e[i]))
                    return false;
                continue;
            }
            float t0 = (-e[i] - o[i]) / d[i];
            float t1 = (e[i] - o[i]) / d[i];
            if (t0 > t1)
                std::swap(t0, t1);
            near = std::max(near, t0);
            far = std::min(far, t1);
            if (!(near <= far))
                return false;
        }
        distance = near;
        return true;
    }
};

}  // namespace engine
