#pragma once

#include <array>

#include "engine/base/Math.h"
#include "engine/render/Bounds.h"
#include "engine/render/Camera.h"

namespace engine {

// A plane dot(normal, p) + distance = 0; points with a positive value lie on the normal's side.
struct Plane {
    Vec3 normal{0, 0, 1};
    float distance = 0;

    float SignedDistance(Vec3 p) const { return Dot(normal, p) + distance; }
};

// The six planes of what a camera sees, normals pointing inwards, in the order left, right,
// bottom, top, near, far.
struct Frustum {
    std::array<Plane, 6> planes{};

    static Frustum Of(const Camera& camera);

    // False only when the box lies wholly outside one plane. Conservative: a box near a corner
    // of the frustum may pass without being seen, never the other way round.
    bool TestBounds(const Bounds& bounds) const;
    bool Contains(Vec3 point) const;
};

}  // namespace engine
