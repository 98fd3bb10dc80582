#include "game/core/ui/BoardPen.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <span>

namespace kv {

using engine::Vec2;

namespace {

constexpr int MaxSegments = 128;

// The boards redraw every frame: the corners of each circle size are worked out once.
const Vec2* UnitCircle(int segments) {
    static std::array<std::array<Vec2, MaxSegments + 1>, MaxSegments + 1> corners{};
    static std::array<bool, MaxSegments + 1> made{};
    auto& table = corners[static_cast<std::size_t>(segments)];
    if (!made[static_cast<std::size_t>(segments)]) {
        for (int i = 0; i <= segments; ++i) {
            const double turn = 2.0 * 3.14159265358979323846 * i / segments;
            table[static_cast<std::size_t>(i)] = {static_cast<float>(std::cos(turn)),
                                                  static_cast<float>(std::sin(turn))};
        }
        made[static_cast<std::size_t>(segments)] = true;
    }
    return table.data();
}

Vec2 Normal(Vec2 from, Vec2 to) {
    const Vec2 along = (to - from).Normalized();
    return {-along.y, along.x};
}

int Clamped(int segments) {
    return segments < 3 ? 3 : (segments > MaxSegments ? MaxSegments : segments);
}

}  // namespace

void BoardPen::Rect(Vec2 corner, Vec2 size, engine::Color color) {
    const engine::Color32 c = engine::ToColor32(color);
    const auto a = mesh_.AddVert(Map(corner), c);
    const auto b = mesh_.AddVert(Map({corner.x, corner.y + size.y}), c);
    const auto d = mesh_.AddVert(Map(corner + size), c);
    const auto e = mesh_.AddVert(Map({corner.x + size.x, corner.y}), c);
    mesh_.AddQuad(a, b, d, e);
}

void BoardPen::Line(Vec2 a, Vec2 b, float width, engine::Color color) {
    const Vec2 along = b - a;
    const float length = along.Magnitude();
    if (!(length > 0.0f))
        return;
    const Vec2 side = Vec2{-along.y, along.x} * (0.5f * width / length);
    const engine::Color32 c = engine::ToColor32(color);
    const auto p = mesh_.AddVert(Map(a + side), c);
    const auto q = mesh_.AddVert(Map(b + side), c);
    const auto r = mesh_.AddVert(Map(b - side), c);
    const auto s = mesh_.AddVert(Map(a - side), c);
    mesh_.AddQuad(p, q, r, s);
}

void BoardPen::Ring(Vec2 centre, float outer, float inner, engine::Color color, int segments) {
    segments = Clamped(segments);
    const Vec2* corner = UnitCircle(segments);
    const engine::Color32 c = engine::ToColor32(color);
    // Neighbouring segments share their edge: an inner and an outer corner a step, written in
    // one go since the bubbles redraw a handful of rings every frame.
    const auto first = static_cast<uint16_t>(mesh_.VertexCount());
    const std::span<engine::DrawVertex> v =
        mesh_.AddVerts(2 * static_cast<std::size_t>(segments + 1));
    for (int i = 0; i <= segments; ++i) {
        v[2 * i] = {Map(centre + corner[i] * inner), {}, c};
        v[2 * i + 1] = {Map(centre + corner[i] * outer), {}, c};
    }
    const std::span<uint16_t> out = mesh_.AddIndices(6 * static_cast<std::size_t>(segments));
    for (int i = 0; i < segments; ++i) {
        const auto inner0 = static_cast<uint16_t>(first + 2 * i);
        const auto outer0 = static_cast<uint16_t>(inner0 + 1);
        const auto inner1 = static_cast<uint16_t>(inner0 + 2);
        const auto outer1 = static_cast<uint16_t>(inner0 + 3);
        uint16_t* q = &out[6 * static_cast<std::size_t>(i)];
        q[0] = inner0, q[1] = outer0, q[2] = outer1;
        q[3] = outer1, q[4] = inner1, q[5] = inner0;
    }
}

void BoardPen::Disc(Vec2 centre, float radius, engine::Color color, int segments) {
    segments = Clamped(segments);
    const Vec2* corner = UnitCircle(segments);
    const engine::Color32 c = engine::ToColor32(color);
    const auto middle = static_cast<uint16_t>(mesh_.VertexCount());
    const std::span<engine::DrawVertex> v = mesh_.AddVerts(static_cast<std::size_t>(segments) + 1);
    v[0] = {Map(centre), {}, c};
    for (int i = 0; i < segments; ++i)
        v[i + 1] = {Map(centre + corner[i] * radius), {}, c};
    const std::span<uint16_t> out = mesh_.AddIndices(3 * static_cast<std::size_t>(segments));
    for (int i = 0; i < segments; ++i) {
        // The last triangle closes the fan back on the first rim corner.
        const int next = i + 1 < segments ? i + 2 : 1;
        uint16_t* t = &out[3 * static_cast<std::size_t>(i)];
        t[0] = middle;
        t[1] = static_cast<uint16_t>(middle + i + 1);
        t[2] = static_cast<uint16_t>(middle + next);
    }
}

void BoardPen::Gear(Vec2 centre, float inner, float outer, float degrees, int points,
                    engine::Color color) {
    points = Clamped(points);
    const Vec2* corner = UnitCircle(points);
    const float radians = degrees * engine::kDeg2Rad;
    const float cosA = std::cos(radians);
    const float sinA = std::sin(radians);
    const engine::Color32 c = engine::ToColor32(color);
    const auto middle = mesh_.AddVert(Map(centre), c);
    auto previous = middle;
    for (int k = 0; k <= points; ++k) {
        // One tooth every four outline points: two on the tip, two at the root.
        const float r = (k % 4 == 1 || k % 4 == 2) ? outer : inner;
        const Vec2 u = corner[k];
        const Vec2 turned{u.x * cosA - u.y * sinA, u.x * sinA + u.y * cosA};
        const auto next = mesh_.AddVert(Map(centre + turned * r), c);
        if (k > 0)
            mesh_.AddTriangle(middle, previous, next);
        previous = next;
    }
}

void BoardPen::Polyline(const Vec2* points, int count, float width, engine::Color color) {
    if (count < 2)
        return;
    const engine::Color32 c = engine::ToColor32(color);
    const float half = width * 0.5f;
    std::uint16_t left = 0;
    std::uint16_t right = 0;
    for (int i = 0; i < count; ++i) {
        const Vec2 before = Normal(points[i > 0 ? i - 1 : 0], points[i > 0 ? i : 1]);
        const Vec2 after = i + 1 < count ? Normal(points[i], points[i + 1]) : before;
        const Vec2 side = (before + after).Normalized() * half;
        const auto l = mesh_.AddVert(Map(points[i] + side), c);
        const auto r = mesh_.AddVert(Map(points[i] - side), c);
        if (i > 0)
            mesh_.AddQuad(right, left, l, r);
        left = l;
        right = r;
    }
}

}  // namespace kv
