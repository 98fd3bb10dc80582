/*
 * Turns a list of points into a strip of triangles with optional round caps. Emit gets the indices
 * from BuildIndices, reserves vertices in the draw list and fills them in place, so both methods
 * must agree on the layout: a left and right vertex per point, then for each cap a centre followed
 * by its rim. Side offsets are worked out in the x-y plane before projection, and colour and width
 * follow the distance covered along the line.
 */
#include "engine/world/LineRenderer.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

Vec2 Perp(Vec2 d) {
    return {-d.y, d.x};
}

// Points that coincide in x-y have no direction, so +x stands in and avoids a division by zero.
Vec2 Direction(Vec3 a, Vec3 b) {
    const Vec2 d{b.x - a.x, b.y - a.y};
    const float m = std::sqrt(d.x * d.x + d.y * d.y);
    return m > 1e-6f ? Vec2{d.x / m, d.y / m} : Vec2{1, 0};
}

}  // namespace

void LineRenderer::SetPositions(std::span<const Vec3> points) {
    points_.assign(points.begin(), points.begin() + std::min(points.size(), kMaxPoints));
}

void LineRenderer::SetPosition(std::size_t index, Vec3 point) {
    if (index < points_.size())
        points_[index] = point;
}

void LineRenderer::SetPositionCount(std::size_t count) {
    points_.resize(std::min(count, kMaxPoints));
}

bool LineRenderer::LocalBounds(Bounds& out) const {
    if (points_.size() < 2)
        return false;
    Bounds b{points_[0], {}};
    for (const Vec3& p : points_)
        b.Encapsulate(p);
    b.Expand(std::max(startWidth, endWidth));
    out = b;
    return true;
}

bool LineRenderer::WorldBounds(const WorldPlacement& placement, Bounds& out) const {
    // World-space points already lie where they are drawn, so the placement is ignored for them.
    if (!useWorldSpace)
        return WorldRenderer::WorldBounds(placement, out);
    return LocalBounds(out);
}

void LineRenderer::BuildIndices(std::size_t count, int caps) const {
    // Indices depend only on the two counts, so a line that merely moves reuses them.
    if (indexedPoints_ == count && indexedCaps_ == caps)
        return;
    indices_.clear();
    for (std::size_t i = 0; i + 1 < count; ++i) {
        // The first segment yields triangles 0, 1, 3 and 3, 2, 0.
        const auto a = static_cast<uint16_t>(2 * i);
        indices_.insert(indices_.end(),
                        {a, static_cast<uint16_t>(a + 1), static_cast<uint16_t>(a + 3),
                         static_cast<uint16_t>(a + 3), static_cast<uint16_t>(a + 2), a});
    }
    // Each cap fans out from its end point's two side vertices around the end.
    const auto base = static_cast<uint16_t>(2 * count);
    // With 3 points and 2 cap vertices the start cap has centre 6 and rim 7, 8, and the end cap
    // centre 9 and rim 10, 11. The start fan is then (6, 0, 7), (6, 7, 8), (6, 8, 1).
    for (int end = 0; end < 2 && caps > 0; ++end) {
        const uint16_t left = end == 0 ? 0 : static_cast<uint16_t>(2 * count - 2);
        const uint16_t centre = static_cast<uint16_t>(base + end * (caps + 1));
        uint16_t previous = left;
        for (int k = 0; k < caps; ++k) {
            const auto v = static_cast<uint16_t>(centre + 1 + k);
            indices_.insert(indices_.end(), {centre, previous, v});
            previous = v;
        }
        indices_.insert(indices_.end(), {centre, previous, static_cast<uint16_t>(left + 1)});
    }
    indexedPoints_ = count;
    indexedCaps_ = caps;
}

void LineRenderer::Emit(const WorldDrawItem& item, const ScreenProjector& projector,
                        DrawList& out) const {
    const std::size_t n = points_.size();
    if (n < 2)
        return;
    // At the limits, 16000 points and 90 cap vertices need 32182 vertices, which 16-bit indices
    // can address.
    const int caps = std::clamp(capVertices, 0, 90);
    BuildIndices(n, caps);
    const std::size_t vertexCount = 2 * n + (caps > 0 ? 2 * (caps + 1) : 0);
    const std::span<DrawVertex> v =
        out.AddTrianglesInPlace(TextureFor(nullptr), vertexCount, indices_);
    if (v.empty())
        return;

    auto world = [&](std::size_t i) {
        return useWorldSpace ? points_[i] : item.placement.Apply(points_[i]);
    };
    along_.resize(n);
    along_[0] = 0;
    for (std::size_t i = 1; i < n; ++i)
        along_[i] = along_[i - 1] + (world(i) - world(i - 1)).Magnitude();
    // If all points coincide the length is 0; dividing by 1 instead keeps t at 0.
    const float total = along_[n - 1] > 0 ? along_[n - 1] : 1.0f;
    const Color start = Tint(startColor);
    const Color end = Tint(endColor);

    for (std::size_t i = 0; i < n; ++i) {
        const Vec3 p = world(i);
        const float t = along_[i] / total;
        const float half = 0.5f * (startWidth + (endWidth - startWidth) * t);
        // The side direction bisects the two segments at a corner, lengthened so the line
        // keeps its width (limited at sharp corners).
        const Vec2 in = i > 0 ? Direction(world(i - 1), p) : Direction(p, world(i + 1));
        const Vec2 outDir = i + 1 < n ? Direction(p, world(i + 1)) : in;
        Vec2 side = Perp(in) + Perp(outDir);
        const float m = std::sqrt(side.x * side.x + side.y * side.y);
        // When the line doubles straight back the two perpendiculars cancel, so the incoming one
        // is used alone.
        side = m > 1e-6f ? side / m : Perp(in);
        // At a right-angle corner the cosine is about 0.707 and the offset grows to 1.41 half
        // widths. The floor of 0.25 limits it to 4.
        const float cosHalf = std::max(0.25f, side.x * Perp(in).x + side.y * Perp(in).y);
        const Vec2 offset = side * (half / cosHalf);
        const Color32 c = ToColor32(Lerp(start, end, t));
        const Vec3 l = projector.Project({p.x + offset.x, p.y + offset.y, p.z});
        const Vec3 r = projector.Project({p.x - offset.x, p.y - offset.y, p.z});
        v[2 * i] = {{l.x, l.y}, {0, t}, c};
        v[2 * i + 1] = {{r.x, r.y}, {1, t}, c};
    }
    if (caps == 0)
        return;
    for (int e = 0; e < 2; ++e) {
        const std::size_t i = e == 0 ? 0 : n - 1;
        const Vec3 p = world(i);
        const float half = 0.5f * (e == 0 ? startWidth : endWidth);
        // Points outwards, away from the rest of the line, at both ends.
        const Vec2 dir = e == 0 ? Direction(world(1), p) : Direction(world(n - 2), p);
        const Color32 c = ToColor32(e == 0 ? start : end);
        const std::size_t at = 2 * n + static_cast<std::size_t>(e) * (caps + 1);
        const Vec3 centre = projector.Project(p);
        v[at] = {{centre.x, centre.y}, {0.5f, e == 0 ? 0.0f : 1.0f}, c};
        // From the left side vertex round the outward half circle to the right one.
        const Vec2 left = e == 0 ? Perp(Direction(p, world(1))) : Perp(Direction(world(n - 2), p));
        for (int k = 0; k < caps; ++k) {
            // Angles 0 and 180 degrees are left out because the side vertices already sit there.
            // One cap vertex lands at 90 degrees, three at 45, 90 and 135.
            const float a = kPi * static_cast<float>(k + 1) / static_cast<float>(caps + 1);
            const float ca = std::cos(a), sa = std::sin(a);
            const Vec2 d = left * ca + dir * sa;
            const Vec3 q = projector.Project({p.x + d.x * half, p.y + d.y * half, p.z});
            v[at + 1 + k] = {{q.x, q.y}, {0.5f, e == 0 ? 0.0f : 1.0f}, c};
        }
    }
}

}  // namespace engine
