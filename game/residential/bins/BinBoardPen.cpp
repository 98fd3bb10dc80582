/*
 * Builds filled shapes by appending vertices and faces to the caller's mesh. Each shape is worked
 * out in board units, sent through Map and given one flat colour. Nothing is cleared or sorted
 * here, so shapes go into the mesh in the order of the calls. Discs take their rim from Corner,
 * while lines and polylines widen a centre path along its perpendicular.
 */
#include "game/residential/bins/BinBoardPen.h"

#include <array>
#include <cmath>

namespace kv {

using engine::Vec2;

namespace {

// Boards redraw every frame while something moves: the circles' corners are worked out once.
template <int N>
const std::array<Vec2, N>& UnitCircle() {
    static const std::array<Vec2, N> corners = [] {
        std::array<Vec2, N> c{};
        for (int i = 0; i < N; ++i) {
            const float turn = 2.0f * engine::kPi * static_cast<float>(i) / static_cast<float>(N);
            c[static_cast<std::size_t>(i)] = {std::cos(turn), std::sin(turn)};
        }
        return c;
    }();
    return corners;
}

// Counts of 24 and 32 read a cached table; others are computed for each corner. The index must
// stay below segments, because the table access is not range checked.
Vec2 Corner(int i, int segments) {
    if (segments == 24)
        return UnitCircle<24>()[static_cast<std::size_t>(i)];
    if (segments == 32)
        return UnitCircle<32>()[static_cast<std::size_t>(i)];
    const float turn = 2.0f * engine::kPi * static_cast<float>(i) / static_cast<float>(segments);
    return {std::cos(turn), std::sin(turn)};
}

// The direction turned a quarter turn to the left: {0,0} to {10,0} gives {0,1}.
Vec2 Normal(Vec2 from, Vec2 to) {
    const Vec2 along = (to - from).Normalized();
    return {-along.y, along.x};
}

}  // namespace

void BinBoardPen::Box(Vec2 corner, Vec2 size, engine::Color color) {
    const engine::Color32 c = engine::ToColor32(color);
    const auto a = mesh_.AddVert(Map(corner), c);
    const auto b = mesh_.AddVert(Map({corner.x, corner.y + size.y}), c);
    const auto d = mesh_.AddVert(Map(corner + size), c);
    const auto e = mesh_.AddVert(Map({corner.x + size.x, corner.y}), c);
    mesh_.AddQuad(a, b, d, e);
}

void BinBoardPen::Disc(Vec2 centre, float radius, engine::Color color, int segments) {
    const engine::Color32 c = engine::ToColor32(color);
    const auto middle = mesh_.AddVert(Map(centre), c);
    const auto first = mesh_.AddVert(Map(centre + Corner(0, segments) * radius), c);
    auto previous = first;
    for (int i = 1; i < segments; ++i) {
        const auto next = mesh_.AddVert(Map(centre + Corner(i, segments) * radius), c);
        mesh_.AddTriangle(middle, previous, next);
        previous = next;
    }
    // Closes the fan on the first rim corner instead of adding it twice, so 24 segments cost 25
    // vertices and 24 triangles.
    mesh_.AddTriangle(middle, previous, first);
}

void BinBoardPen::Line(Vec2 a, Vec2 b, float width, engine::Color color) {
    const Vec2 along = (b - a).Normalized();
    if (along == Vec2{})
        return;
    // Width 4 from {0,0} to {10,0} gives the side {0,2} and the corners {0,-2}, {0,2}, {10,2} and
    // {10,-2}.
    const Vec2 side = Vec2{-along.y, along.x} * (width * 0.5f);
    const engine::Color32 c = engine::ToColor32(color);
    const auto p = mesh_.AddVert(Map(a - side), c);
    const auto q = mesh_.AddVert(Map(a + side), c);
    const auto r = mesh_.AddVert(Map(b + side), c);
    const auto s = mesh_.AddVert(Map(b - side), c);
    mesh_.AddQuad(p, q, r, s);
}

}  // namespace kv

namespace kv {

void BinBoardPen::Polyline(const Vec2* points, int count, float width, engine::Color color) {
    if (count < 2)
        return;
    const engine::Color32 c = engine::ToColor32(color);
    const float half = width * 0.5f;
    std::uint16_t left = 0;
    std::uint16_t right = 0;
    for (int i = 0; i < count; ++i) {
        const Vec2 before = Normal(points[i > 0 ? i - 1 : 0], points[i > 0 ? i : 1]);
        const Vec2 after = i + 1 < count ? Normal(points[i], points[i + 1]) : before;
        // Averaging the two neighbouring normals points the joint along their bisector. For {0,0},
        // {10,0}, {10,10} the middle normals {0,1} and {-1,0} give about {-0.71,0.71}; an end
        // point uses its one segment twice.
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
