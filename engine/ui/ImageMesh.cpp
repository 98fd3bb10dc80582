/*
 * Turns an image's settings into triangles appended to a MeshBuilder. BuildImageMesh picks a
 * builder by type: a single quad, a grid of up to nine quads, or a partly filled shape. The simple
 * and filled builders first pass the rectangle through SimpleDrawingRect, so both honour a
 * preserved aspect; the sliced one uses the rectangle as given. The radial fills all end in
 * BuildFan, which works in a unit square and scales positions and texture coordinates from it
 * alike.
 */
#include "engine/ui/ImageMesh.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace engine {

namespace {

Rect OuterUv(const ImageMeshParams& p) {
    return p.sprite ? p.sprite->UvRect() : Rect{0, 0, 1, 1};
}

// A rectangle with no width or height maps to the low edge of uv instead of dividing by zero.
Vec2 UvAt(const Rect& rect, const Rect& uv, Vec2 pos) {  // uv at a point of rect
    const float u = rect.width != 0 ? (pos.x - rect.x) / rect.width : 0;
    const float v = rect.height != 0 ? (pos.y - rect.y) / rect.height : 0;
    return {uv.x + u * uv.width, uv.y + v * uv.height};
}

void BuildSimple(MeshBuilder& out, const Rect& rect, const ImageMeshParams& p) {
    const Rect r = SimpleDrawingRect(rect, p);
    const Rect uv = OuterUv(p);
    out.AddRectQuad(r.min(), r.max(), uv.min(), uv.max(), p.color);
}

// Needs a sprite: p.sprite is dereferenced at once, and BuildImageMesh comes here only after
// checking it for null.
void BuildSliced(MeshBuilder& out, const Rect& rect, const ImageMeshParams& p) {
    const Sprite& s = *p.sprite;
    const SpriteBorder& b = s.Border();
    // Sprite pixels per local unit. With 100 for both the sprite and the reference, a multiplier
    // of 2 gives 2, so a 10-pixel border is drawn 5 units wide.
    const float ppu = s.PixelsPerUnit() * p.pixelsPerUnitMultiplier / p.referencePixelsPerUnit;
    if (ppu <= 0)
        return;
    float border[4] = {b.left / ppu, b.bottom / ppu, b.right / ppu, b.top / ppu};
    // border[] runs left, bottom, right, top, so axis and axis + 2 are the opposite sides of one
    // direction. Borders of 30 and 10 in a width of 20 get the ratio 20 / 40 = 0.5 and become 15
    // and 5, which leaves no middle column.
    for (int axis = 0; axis < 2; ++axis) {
        const float combined = border[axis] + border[axis + 2];
        const float size = axis == 0 ? rect.width : rect.height;
        if (combined > size && combined > 0) {
            const float ratio = size / combined;
            border[axis] *= ratio;
            border[axis + 2] *= ratio;
        }
    }
    const Rect uv = s.UvRect();
    const float texW = s.GetTexture() ? static_cast<float>(s.GetTexture()->Width()) : 1.0f;
    const float texH = s.GetTexture() ? static_cast<float>(s.GetTexture()->Height()) : 1.0f;
    const std::array<float, 4> xs = {rect.xMin(), rect.xMin() + border[0], rect.xMax() - border[2],
                                     rect.xMax()};
    const std::array<float, 4> ys = {rect.yMin(), rect.yMin() + border[1], rect.yMax() - border[3],
                                     rect.yMax()};
    // Texture cuts use the unscaled border in pixels, whatever was done to the drawn border above.
    // A squeezed corner therefore still shows its whole piece of the sprite, only smaller.
    const std::array<float, 4> us = {uv.xMin(), uv.xMin() + b.left / texW,
                                     uv.xMax() - b.right / texW, uv.xMax()};
    const std::array<float, 4> vs = {uv.yMin(), uv.yMin() + b.bottom / texH,
                                     uv.yMax() - b.top / texH, uv.yMax()};
    for (int yi = 0; yi < 3; ++yi) {
        for (int xi = 0; xi < 3; ++xi) {
            if (xi == 1 && yi == 1 && !p.fillCenter)
                continue;
            // Drops cells without area, such as the middle column once the borders have used up
            // the width, or the column of a border that is 0.
            if (xs[xi + 1] - xs[xi] <= 0 || ys[yi + 1] - ys[yi] <= 0)
                continue;
            out.AddRectQuad({xs[xi], ys[yi]}, {xs[xi + 1], ys[yi + 1]}, {us[xi], vs[yi]},
                            {us[xi + 1], vs[yi + 1]}, p.color);
        }
    }
}

// Where a ray from `c` at `deg` degrees leaves `r` (c inside or on the edge).
Vec2 RayExit(const Rect& r, Vec2 c, float deg) {
    // tx and ty are the distances along the ray to the vertical and the horizontal side it heads
    // for; the nearer one is the exit. A direction component within 1e-7 of zero counts as
    // parallel to those sides, and infinity leaves the choice to the other axis.
    const float rad = deg * kDeg2Rad;
    const float dx = std::cos(rad);
    const float dy = std::sin(rad);
    constexpr float kInf = std::numeric_limits<float>::infinity();
    const float tx =
        dx > 1e-7f ? (r.xMax() - c.x) / dx : (dx < -1e-7f ? (r.xMin() - c.x) / dx : kInf);
    const float ty =
        dy > 1e-7f ? (r.yMax() - c.y) / dy : (dy < -1e-7f ? (r.yMin() - c.y) / dy : kInf);
    const float t = std::max(0.0f, std::min(tx, ty));
    return {c.x + dx * t, c.y + dy * t};
}

// A fan over `sweep` degrees (negative = clockwise) from `start`, clipped to `rect`. Angles are
// measured in the rectangle's normalised square, so that on any aspect ratio a quarter of a full
// sweep from the top ends in a corner. `c` is the fan's centre in that square.
void BuildFan(MeshBuilder& out, const Rect& rect, const Rect& uv, Vec2 c, float start, float sweep,
              Color32 color) {
    const Rect unit{0, 0, 1, 1};
    // Offsets from start at which the outline needs a vertex: both ends of the sweep and each
    // corner passed between them. Without the corners, a triangle would cut straight across the
    // corner of the rectangle.
    std::array<float, 8> angles{};
    std::size_t n = 0;
    angles[n++] = 0;
    const Vec2 corners[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    const float dir = sweep < 0 ? -1.0f : 1.0f;
    const float span = std::fabs(sweep);
    for (const Vec2& k : corners) {
        // A fan centred on a corner has no direction to that corner, so it is left out.
        const Vec2 d = k - c;
        if (d.SqrMagnitude() < 1e-12f)
            continue;
        // Offset of the corner from the start, measured in the sweep direction, in [0, 360).
        const float a = FlooredMod((std::atan2(d.y, d.x) * kRad2Deg - start) * dir, 360.0f);
        // A corner lying on either end of the sweep is already covered by 0 or span; adding it
        // again would give a triangle without area. From 90 degrees clockwise over 180 around the
        // middle, the offsets become 0, 45, 135 and 180: three triangles over the right half.
        if (a > 1e-4f && a < span - 1e-4f)
            angles[n++] = a;
    }
    angles[n++] = span;
    // At most six angles: an insertion sort keeps g++'s bounds analysis quiet where std::sort's
    // unrolled threshold loop over a fixed array does not.
    for (std::size_t i = 1; i < n; ++i)
        for (std::size_t j = i; j > 0 && angles[j] < angles[j - 1]; --j)
            std::swap(angles[j], angles[j - 1]);
    auto vert = [&](Vec2 q) {
        return out.AddVert({rect.x + q.x * rect.width, rect.y + q.y * rect.height}, color,
                           {uv.x + q.x * uv.width, uv.y + q.y * uv.height});
    };
    const uint16_t centre = vert(c);
    uint16_t prev = vert(RayExit(unit, c, start));
    for (std::size_t i = 1; i < n; ++i) {
        const uint16_t next = vert(RayExit(unit, c, start + dir * angles[i]));
        // Swapping the last two vertices for a clockwise sweep keeps the same winding in both
        // directions.
        if (dir > 0)
            out.AddTriangle(centre, prev, next);
        else
            out.AddTriangle(centre, next, prev);
        prev = next;
    }
}

// A fill uncovers part of the picture and does not squeeze it: texture coordinates follow from
// each point's place in the full quad. An amount of 0 or less adds no triangles, and one above 1
// counts as 1.
void BuildFilled(MeshBuilder& out, const Rect& rect, const ImageMeshParams& p) {
    const float amount = Clamp01(p.fillAmount);
    if (amount <= 0)
        return;
    const Rect r = SimpleDrawingRect(rect, p);
    const Rect uv = OuterUv(p);
    switch (p.fillMethod) {
        case FillMethod::Horizontal:
        case FillMethod::Vertical: {
            Rect part = r;
            const bool horizontal = p.fillMethod == FillMethod::Horizontal;
            if (horizontal) {
                // With a width of 200, an amount of 0.25 and origin 1, the part is the rightmost
                // 50 units, and u runs over the last quarter of the sprite.
                part.width = r.width * amount;
                if (p.fillOrigin == 1)
                    part.x = r.xMax() - part.width;
            } else {
                part.height = r.height * amount;
                if (p.fillOrigin == 1)
                    part.y = r.yMax() - part.height;
            }
            out.AddRectQuad(part.min(), part.max(), UvAt(r, uv, part.min()),
                            UvAt(r, uv, part.max()), p.color);
            return;
        }
        case FillMethod::Radial90: {
            static constexpr float kStartCcw[4] = {0, 270, 180, 90};
            const Vec2 centres[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
            const int o = std::clamp(p.fillOrigin, 0, 3);
            // Both directions cover the same quarter when full, so a clockwise sweep starts at its
            // far end. Origin 0 runs from 0 up to 90 degrees, or from 90 down to 0 when clockwise.
            // The clamp above keeps any origin inside the tables.
            const float start = p.fillClockwise ? kStartCcw[o] + 90 : kStartCcw[o];
            BuildFan(out, r, uv, centres[o], start, (p.fillClockwise ? -90.0f : 90.0f) * amount,
                     p.color);
            return;
        }
        case FillMethod::Radial180: {
            static constexpr float kStartCcw[4] = {0, 270, 180, 90};
            const Vec2 centres[4] = {{0.5f, 0}, {0, 0.5f}, {0.5f, 1}, {1, 0.5f}};
            const int o = std::clamp(p.fillOrigin, 0, 3);
            // As for the quarter, but the ends are half a turn apart: origin 0 has its centre in
            // the middle of the bottom edge and sweeps 0 to 180, or 180 to 0 when clockwise.
            const float start = p.fillClockwise ? kStartCcw[o] + 180 : kStartCcw[o];
            BuildFan(out, r, uv, centres[o], start, (p.fillClockwise ? -180.0f : 180.0f) * amount,
                     p.color);
            return;
        }
        case FillMethod::Radial360: {
            // A full turn ends where it began, so one start angle serves both directions.
            static constexpr float kStart[4] = {270, 0, 90, 180};
            const int o = std::clamp(p.fillOrigin, 0, 3);
            BuildFan(out, r, uv, {0.5f, 0.5f}, kStart[o],
                     (p.fillClockwise ? -360.0f : 360.0f) * amount, p.color);
            return;
        }
    }
}

}  // namespace

// Shrinks one side to the sprite's ratio and shares out the spare room by the pivot. A 200 x 100
// sprite in a 100 x 100 rectangle becomes 100 x 50, and a pivot of 0.5 lifts it by 25. Sizes of
// zero or less return the rectangle unchanged, which also keeps the divisions below valid.
Rect SimpleDrawingRect(const Rect& rect, const ImageMeshParams& p) {
    if (!p.preserveAspect || p.sprite == nullptr)
        return rect;
    const Vec2 size = p.sprite->PixelSize();
    if (size.x <= 0 || size.y <= 0 || rect.width <= 0 || rect.height <= 0)
        return rect;
    const float spriteRatio = size.x / size.y;
    const float rectRatio = rect.width / rect.height;
    Rect r = rect;
    if (spriteRatio > rectRatio) {
        r.height = rect.width / spriteRatio;
        r.y += (rect.height - r.height) * p.pivot.y;
    } else {
        r.width = rect.height * spriteRatio;
        r.x += (rect.width - r.width) * p.pivot.x;
    }
    return r;
}

void BuildImageMesh(MeshBuilder& out, const Rect& rect, const ImageMeshParams& params) {
    switch (params.type) {
        case ImageType::Simple:
            BuildSimple(out, rect, params);
            return;
        case ImageType::Sliced:
        case ImageType::Tiled:
            if (params.sprite != nullptr && params.sprite->Border().Any())
                BuildSliced(out, rect, params);
            else
                BuildSimple(out, rect, params);
            return;
        case ImageType::Filled:
            BuildFilled(out, rect, params);
            return;
    }
}

}  // namespace engine
