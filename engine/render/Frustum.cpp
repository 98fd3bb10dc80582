/*
 * Builds a camera's six bounding planes from the world positions of its view corners and tests
 * boxes and points against them. The corners come from ViewportToWorldPoint, so perspective and
 * orthographic cameras share one path. Both tests stop at the first plane that has the shape on
 * its outer side.
 */
#include "engine/render/Frustum.h"

#include <cmath>

namespace engine {
namespace {

// The order of the three points doesn't matter: the plane is flipped when `inside` has a negative
// distance, so the normal ends up pointing towards it.
Plane Through(Vec3 a, Vec3 b, Vec3 c, Vec3 inside) {
    Plane p;
    p.normal = Cross(b - a, c - a).Normalized();
    p.distance = -Dot(p.normal, a);
    if (p.SignedDistance(inside) < 0) {
        p.normal = -p.normal;
        p.distance = -p.distance;
    }
    return p;
}

}  // namespace

Frustum Frustum::Of(const Camera& camera) {
    const float n = camera.nearClip;
    const float f = camera.farClip;
    auto corner = [&](float x, float y, float depth) {
        return camera.ViewportToWorldPoint({x, y, depth});
    };
    // Near corners, and three far ones (each plane needs three points).
    const Vec3 nbl = corner(0, 0, n), nbr = corner(1, 0, n), ntr = corner(1, 1, n),
               ntl = corner(0, 1, n);
    const Vec3 fbl = corner(0, 0, f), fbr = corner(1, 0, f), ftl = corner(0, 1, f);
    // A point on the view axis midway between near and far, used to orient all six planes.
    const Vec3 inside = camera.position + camera.Forward() * ((n + f) * 0.5f);
    Frustum out;
    out.planes[0] = Through(nbl, ntl, fbl, inside);
    out.planes[1] = Through(nbr, fbr, ntr, inside);
    out.planes[2] = Through(nbl, fbl, nbr, inside);
    out.planes[3] = Through(ntl, ntr, ftl, inside);
    out.planes[4] = Through(nbl, nbr, ntl, inside);
    out.planes[5] = Through(fbl, ftl, fbr, inside);
    return out;
}

bool Frustum::TestBounds(const Bounds& b) const {
    for (const Plane& p : planes) {
        // The box corner furthest along the normal.
        const Vec3 far{b.center.x + (p.normal.x >= 0 ? b.extents.x : -b.extents.x),
                       b.center.y + (p.normal.y >= 0 ? b.extents.y : -b.extents.y),
                       b.center.z + (p.normal.z >= 0 ? b.extents.z : -b.extents.z)};
        // If even this corner is behind the plane, the whole box is. With normal (1, 0, 0) and
        // distance 5, a box at x = -7 with extent 1 reaches -6, giving -1, and is rejected; extent
        // 2 gives 0 and passes.
        if (p.SignedDistance(far) < 0)
            return false;
    }
    return true;
}

bool Frustum::Contains(Vec3 point) const {
    for (const Plane& p : planes) {
        if (p.SignedDistance(point) < 0)
            return false;
    }
    return true;
}

}  // namespace engine
