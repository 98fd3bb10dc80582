/*
 * Builds, combines, applies and inverts transforms stored as sixteen floats. The builders begin
 * with the default identity and overwrite the entries they need, so the affine ones keep a bottom
 * row of 0 0 0 1; Perspective replaces that row to make w depend on depth. Matrices are chained
 * with operator*, as LookAt does, and then applied to points or directions. Results come back as
 * new values, leaving the operands unchanged.
 */
#pragma once
// Mat4: a 4x4 column-major matrix for 3D transforms (column vectors, so a * b applies b first).
// Shared by the rasterizer, skinning and the scene graph of 3D models.

#include <array>

#include "engine/base/Math.h"

namespace engine {

struct Mat4 {
    // m[column * 4 + row]
    std::array<float, 16> m{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    static Mat4 Identity() { return {}; }
    static Mat4 Translation(Vec3 t) {
        Mat4 r;
        // Column 3 holds the translation: 3 * 4 + 0 = 12 for x, with y and z following.
        r.m[12] = t.x;
        r.m[13] = t.y;
        r.m[14] = t.z;
        return r;
    }
    static Mat4 Scale(Vec3 s) {
        Mat4 r;
        r.m[0] = s.x;
        r.m[5] = s.y;
        r.m[10] = s.z;
        return r;
    }
    // Expects a unit quaternion; another length would bring in scaling or skew. The initialiser
    // lists whole columns, so its first four values are where the x axis lands. For 90 degrees
    // about z, zz and wz are both 0.5, which makes that column (0, 1, 0): x turns to y.
    static Mat4 Rotation(Quat q) {
        const float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
        const float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
        const float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
        Mat4 r;
        r.m = {1 - 2 * (yy + zz),
               2 * (xy + wz),
               2 * (xz - wy),
               0,
               2 * (xy - wz),
               1 - 2 * (xx + zz),
               2 * (yz + wx),
               0,
               2 * (xz + wy),
               2 * (yz - wx),
               1 - 2 * (xx + yy),
               0,
               0,
               0,
               0,
               1};
        return r;
    }
    // Translation * Rotation * Scale.
    static Mat4 TRS(Vec3 t, Quat q, Vec3 s) {
        Mat4 r = Rotation(q);
        for (int c = 0; c < 3; ++c) {
            // Scaling column c equals multiplying by a scale matrix on the right, so the scale
            // acts along the object's own axes before the rotation, without two full matrix
            // products.
            const float k = c == 0 ? s.x : (c == 1 ? s.y : s.z);
            for (int row = 0; row < 3; ++row)
                r.m[c * 4 + row] *= k;
        }
        r.m[12] = t.x;
        r.m[13] = t.y;
        r.m[14] = t.z;
        return r;
    }

    // Cameras look along +z of their own space (the scenes are left-handed and y-up). Both
    // projections map view depth near..far to a clip-space z / w of 0..1.
    static Mat4 Orthographic(float halfWidth, float halfHeight, float nearPlane, float farPlane) {
        // The planes must differ and the half sizes be non-zero. With near 1 and far 5, depth 1
        // gives 0.25 - 0.25 = 0 and depth 5 gives 1.25 - 0.25 = 1, while w stays 1.
        Mat4 r;
        r.m[0] = 1.0f / halfWidth;
        r.m[5] = 1.0f / halfHeight;
        r.m[10] = 1.0f / (farPlane - nearPlane);
        r.m[14] = -nearPlane / (farPlane - nearPlane);
        return r;
    }
    // Clip-space w is the view depth, so points behind the eye have w <= 0.
    static Mat4 Perspective(float fovYDegrees, float aspect, float nearPlane, float farPlane) {
        // Cotangent of half the vertical angle: 90 degrees gives 1, so a point as high as it is
        // deep lands on the edge of the view.
        const float f = 1.0f / std::tan(fovYDegrees * kDeg2Rad * 0.5f);
        Mat4 r;
        r.m[0] = f / aspect;
        r.m[5] = f;
        // With near 1 and far 5 the z terms are 1.25 and -1.25: depth 1 gives 0 / 1 = 0, depth 5
        // gives 5 / 5 = 1. Depth 3 already gives about 0.83, as the mapping isn't linear. A near
        // plane of 0 would send every depth to 1.
        r.m[10] = farPlane / (farPlane - nearPlane);
        r.m[11] = 1.0f;
        r.m[14] = -farPlane * nearPlane / (farPlane - nearPlane);
        // Clears the identity's 1; left in place, w would be depth + 1.
        r.m[15] = 0.0f;
        return r;
    }
    // World-to-view matrix of an eye at `eye` looking at `target`, its up as close to `up` as
    // possible (the view's axes are those of Quat::LookRotation).
    static Mat4 LookAt(Vec3 eye, Vec3 target, Vec3 up = Vec3::Up());

    // Takes the row first although storage runs by column: (0, 3) reads m[12]. Indices are not
    // checked.
    float operator()(int row, int column) const { return m[column * 4 + row]; }
    float& operator()(int row, int column) { return m[column * 4 + row]; }

    Vec3 MultiplyPoint(Vec3 p) const {
        const float w = m[3] * p.x + m[7] * p.y + m[11] * p.z + m[15];
        const Vec3 r = MultiplyPoint3x4(p);
        // A w of 0 returns the undivided point rather than infinities. Negative w is divided too,
        // which mirrors points behind the eye, so the result alone doesn't reveal them.
        return w != 0.0f && w != 1.0f ? r / w : r;
    }
    // Affine transform of a point (ignores the projective row).
    Vec3 MultiplyPoint3x4(Vec3 p) const {
        return {m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12],
                m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13],
                m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14]};
    }
    // Leaves out column 3, so translation doesn't affect directions; scale still changes their
    // length.
    Vec3 MultiplyVector(Vec3 v) const {
        return {m[0] * v.x + m[4] * v.y + m[8] * v.z, m[1] * v.x + m[5] * v.y + m[9] * v.z,
                m[2] * v.x + m[6] * v.y + m[10] * v.z};
    }

    // Full inverse; a singular matrix gives the identity.
    Mat4 Inverse() const;
    Mat4 Transposed() const {
        Mat4 r;
        for (int c = 0; c < 4; ++c)
            for (int row = 0; row < 4; ++row)
                r.m[c * 4 + row] = m[row * 4 + c];
        return r;
    }
};

inline Mat4 operator*(const Mat4& a, const Mat4& b) {
    Mat4 r;
    for (int c = 0; c < 4; ++c)
        for (int row = 0; row < 4; ++row) {
            // Row of a times column c of b.
            float s = 0.0f;
            for (int k = 0; k < 4; ++k)
                s += a.m[k * 4 + row] * b.m[c * 4 + k];
            r.m[c * 4 + row] = s;
        }
    return r;
}

inline Mat4 Mat4::LookAt(Vec3 eye, Vec3 target, Vec3 up) {
    // LookRotation turns view axes into world axes, hence the inverse. The translation applies
    // first, putting the eye at the origin. An eye at (0, 0, -5) looking at the origin sees it at
    // depth 5.
    return Rotation(Quat::LookRotation(target - eye, up).Inverse()) * Translation(-eye);
}

inline Mat4 Mat4::Inverse() const {
    // Cofactor expansion (the classic MESA gluInvertMatrix layout).
    const auto& a = m;
    // Collects the cofactors already transposed, so only the division by the determinant remains.
    std::array<float, 16> inv{};
    inv[0] = a[5] * a[10] * a[15] - a[5] * a[11] * a[14] - a[9] * a[6] * a[15] +
             a[9] * a[7] * a[14] + a[13] * a[6] * a[11] - a[13] * a[7] * a[10];
    inv[4] = -a[4] * a[10] * a[15] + a[4] * a[11] * a[14] + a[8] * a[6] * a[15] -
             a[8] * a[7] * a[14] - a[12] * a[6] * a[11] + a[12] * a[7] * a[10];
    inv[8] = a[4] * a[9] * a[15] - a[4] * a[11] * a[13] - a[8] * a[5] * a[15] +
             a[8] * a[7] * a[13] + a[12] * a[5] * a[11] - a[12] * a[7] * a[9];
    inv[12] = -a[4] * a[9] * a[14] + a[4] * a[10] * a[13] + a[8] * a[5] * a[14] -
              a[8] * a[6] * a[13] - a[12] * a[5] * a[10] + a[12] * a[6] * a[9];
    inv[1] = -a[1] * a[10] * a[15] + a[1] * a[11] * a[14] + a[9] * a[2] * a[15] -
             a[9] * a[3] * a[14] - a[13] * a[2] * a[11] + a[13] * a[3] * a[10];
    inv[5] = a[0] * a[10] * a[15] - a[0] * a[11] * a[14] - a[8] * a[2] * a[15] +
             a[8] * a[3] * a[14] + a[12] * a[2] * a[11] - a[12] * a[3] * a[10];
    inv[9] = -a[0] * a[9] * a[15] + a[0] * a[11] * a[13] + a[8] * a[1] * a[15] -
             a[8] * a[3] * a[13] - a[12] * a[1] * a[11] + a[12] * a[3] * a[9];
    inv[13] = a[0] * a[9] * a[14] - a[0] * a[10] * a[13] - a[8] * a[1] * a[14] +
              a[8] * a[2] * a[13] + a[12] * a[1] * a[10] - a[12] * a[2] * a[9];
    inv[2] = a[1] * a[6] * a[15] - a[1] * a[7] * a[14] - a[5] * a[2] * a[15] + a[5] * a[3] * a[14] +
             a[13] * a[2] * a[7] - a[13] * a[3] * a[6];
    inv[6] = -a[0] * a[6] * a[15] + a[0] * a[7] * a[14] + a[4] * a[2] * a[15] -
             a[4] * a[3] * a[14] - a[12] * a[2] * a[7] + a[12] * a[3] * a[6];
    inv[10] = a[0] * a[5] * a[15] - a[0] * a[7] * a[13] - a[4] * a[1] * a[15] +
              a[4] * a[3] * a[13] + a[12] * a[1] * a[7] - a[12] * a[3] * a[5];
    inv[14] = -a[0] * a[5] * a[14] + a[0] * a[6] * a[13] + a[4] * a[1] * a[14] -
              a[4] * a[2] * a[13] - a[12] * a[1] * a[6] + a[12] * a[2] * a[5];
    inv[3] = -a[1] * a[6] * a[11] + a[1] * a[7] * a[10] + a[5] * a[2] * a[11] -
             a[5] * a[3] * a[10] - a[9] * a[2] * a[7] + a[9] * a[3] * a[6];
    inv[7] = a[0] * a[6] * a[11] - a[0] * a[7] * a[10] - a[4] * a[2] * a[11] + a[4] * a[3] * a[10] +
             a[8] * a[2] * a[7] - a[8] * a[3] * a[6];
    inv[11] = -a[0] * a[5] * a[11] + a[0] * a[7] * a[9] + a[4] * a[1] * a[11] - a[4] * a[3] * a[9] -
              a[8] * a[1] * a[7] + a[8] * a[3] * a[5];
    inv[15] = a[0] * a[5] * a[10] - a[0] * a[6] * a[9] - a[4] * a[1] * a[10] + a[4] * a[2] * a[9] +
              a[8] * a[1] * a[6] - a[8] * a[2] * a[5];
    // Column 0 of the matrix times row 0 of inv, reusing cofactors computed above.
    const float det = a[0] * inv[0] + a[1] * inv[4] + a[2] * inv[8] + a[3] * inv[12];
    // Only an exact zero counts as singular; a tiny determinant passes and yields very large
    // entries.
    if (det == 0.0f)
        return Identity();
    Mat4 r;
    // For Scale({2, 4, 5}), inv[0] is 4 * 5 = 20 and det is 40, giving 0.5.
    for (int i = 0; i < 16; ++i)
        r.m[i] = inv[i] / det;
    return r;
}

}  // namespace engine
