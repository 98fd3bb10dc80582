#pragma once

#include <algorithm>
#include <cmath>

#include "engine/base/Math.h"
#include "engine/render/Rect.h"

namespace engine {

// A 2D affine transform: p' = (a x + c y + tx, b x + d y + ty).
struct Affine2 {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static Affine2 Identity() { return {}; }
    // Translate(position) * Rotate(degrees, counter-clockwise) * Scale(scale).
    static Affine2 TRS(Vec2 position, float degrees, Vec2 scale) {
        const float r = degrees * kDeg2Rad;
        const float cs = degrees == 0 ? 1.0f : std::cos(r);
        const float sn = degrees == 0 ? 0.0f : std::sin(r);
        return {cs * scale.x, sn * scale.x, -sn * scale.y, cs * scale.y, position.x, position.y};
    }

    Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Vec2 ApplyVector(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
    float Determinant() const { return a * d - b * c; }
    // False (and identity) for a degenerate transform (a zero scale).
    bool Invert(Affine2& out) const {
        const float det = Determinant();
        if (det == 0 || !std::isfinite(det)) {
            out = {};
            return false;
        }
        const float inv = 1.0f / det;
        out = {
            d * inv, -b * inv, -c * inv, a * inv, (c * ty - d * tx) * inv, (b * tx - a * ty) * inv};
        return true;
    }
    // Uniform scale of the transform (for text size and scissor maths).
    float ScaleX() const { return std::sqrt(a * a + b * b); }
    float ScaleY() const { return std::sqrt(c * c + d * d); }
    bool AxisAligned() const { return b == 0 && c == 0; }
    // The axis-aligned box around the transformed corners of `r`.
    Rect Bounds(const Rect& r) const {
        const Vec2 k[4] = {Apply(r.min()), Apply({r.xMin(), r.yMax()}), Apply(r.max()),
                           Apply({r.xMax(), r.yMin()})};
        float x0 = k[0].x, y0 = k[0].y, x1 = k[0].x, y1 = k[0].y;
        for (const Vec2& v : k) {
            x0 = std::min(x0, v.x);
            y0 = std::min(y0, v.y);
            x1 = std::max(x1, v.x);
            y1 = std::max(y1, v.y);
        }
        return Rect::MinMax(x0, y0, x1, y1);
    }
};

// (x * y) applies y first, then x.
inline Affine2 operator*(const Affine2& x, const Affine2& y) {
    return {x.a * y.a + x.c * y.b, x.b * y.a + x.d * y.b,          x.a * y.c + x.c * y.d,
            x.b * y.c + x.d * y.d, x.a * y.tx + x.c * y.ty + x.tx, x.b * y.tx + x.d * y.ty + x.ty};
}

}  // namespace engine
