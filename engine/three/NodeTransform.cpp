/*
 * Converts an affine matrix into separate translation, rotation and scale, and interpolates
 * between two such transforms.
 */
#include "engine/three/NodeTransform.h"

namespace engine {

NodeTransform Decompose(const Mat4& m) {
    NodeTransform out;
    out.translation = {m.m[12], m.m[13], m.m[14]};
    Vec3 cols[3] = {{m.m[0], m.m[1], m.m[2]}, {m.m[4], m.m[5], m.m[6]}, {m.m[8], m.m[9], m.m[10]}};
    float sx = cols[0].Magnitude();
    const float sy = cols[1].Magnitude();
    const float sz = cols[2].Magnitude();
    // A negative determinant means the matrix mirrors. Dividing the x column by a negative sx
    // turns it round, which leaves a proper rotation, the one kind a quaternion can hold.
    if (Dot(Cross(cols[0], cols[1]), cols[2]) < 0.0f)
        sx = -sx;
    out.scale = {sx, sy, sz};
    if (sx == 0.0f || sy == 0.0f || sz == 0.0f)
        return out;  // a collapsed axis has no rotation to speak of
    const Vec3 x = cols[0] / sx;
    const Vec3 y = cols[1] / sy;
    const Vec3 z = cols[2] / sz;
    // Rotation matrix to quaternion (Shepperd's method on the largest diagonal term).
    const float trace = x.x + y.y + z.z;
    Quat q;
    // The branch keeps the divisor s well away from zero. A half turn about x has trace -1, which
    // would make s zero here; the x branch gets s = 4 and q = (1, 0, 0, 0).
    if (trace > 0.0f) {
        const float s = std::sqrt(trace + 1.0f) * 2.0f;
        q = {(y.z - z.y) / s, (z.x - x.z) / s, (x.y - y.x) / s, 0.25f * s};
    } else if (x.x > y.y && x.x > z.z) {
        const float s = std::sqrt(1.0f + x.x - y.y - z.z) * 2.0f;
        q = {0.25f * s, (y.x + x.y) / s, (z.x + x.z) / s, (y.z - z.y) / s};
    } else if (y.y > z.z) {
        const float s = std::sqrt(1.0f + y.y - x.x - z.z) * 2.0f;
        q = {(y.x + x.y) / s, 0.25f * s, (z.y + y.z) / s, (z.x - x.z) / s};
    } else {
        const float s = std::sqrt(1.0f + z.z - x.x - y.y) * 2.0f;
        q = {(z.x + x.z) / s, (z.y + y.z) / s, 0.25f * s, (x.y - y.x) / s};
    }
    out.rotation = q.Normalized();
    return out;
}

NodeTransform Blend(const NodeTransform& a, const NodeTransform& b, float t) {
    return {Lerp(a.translation, b.translation, t), Slerp(a.rotation, b.rotation, t),
            Lerp(a.scale, b.scale, t)};
}

}  // namespace engine
