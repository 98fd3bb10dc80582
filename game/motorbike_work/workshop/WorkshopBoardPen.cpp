/*
 * Turns simple flat shapes into coloured vertices, quads and triangles added to one mesh. Sizes,
 * offsets and angles are worked out in the caller's units, and each corner goes through Map just
 * as it is added, so a new shape must map points, not lengths.
 */
#include "game/motorbike_work/workshop/WorkshopBoardPen.h"

#include <cmath>

namespace kv {

using engine::Vec2;

namespace {

// Direction(0, n) is (1, 0), and Direction(1, 4) is a quarter turn, about (0, 1). segments must
// not be zero.
Vec2 Direction(int i, int segments) {
    const float turn = 2.0f * engine::kPi * static_cast<float>(i) / static_cast<float>(segments);
    return {std::cos(turn), std::sin(turn)};
}

}  // namespace

void WorkshopBoardPen::Rect(Vec2 corner, Vec2 size, engine::Color color) {
    const engine::Color32 c = engine::ToColor32(color);
    const auto a = mesh_.AddVert(Map(corner), c);
    const auto b = mesh_.AddVert(Map({corner.x, corner.y + size.y}), c);
    const auto d = mesh_.AddVert(Map(corner + size), c);
    const auto e = mesh_.AddVert(Map({corner.x + size.x, corner.y}), c);
    mesh_.AddQuad(a, b, d, e);
}

void WorkshopBoardPen::Line(Vec2 a, Vec2 b, float width, engine::Color color) {
    const Vec2 along = b - a;
    const float length = along.Magnitude();
    // Negated so that a NaN length is refused along with zero, before the division below.
    if (!(length > 0.0f))
        return;
    // The perpendicular, cut to half the width: from (0, 0) to (10, 0) at width 4, side is (0, 2),
    // so the corners lie at y 2 and -2.
    const Vec2 side = Vec2{-along.y, along.x} * (0.5f * width / length);
    const engine::Color32 c = engine::ToColor32(color);
    const auto p = mesh_.AddVert(Map(a + side), c);
    const auto q = mesh_.AddVert(Map(b + side), c);
    const auto r = mesh_.AddVert(Map(b - side), c);
    const auto s = mesh_.AddVert(Map(a - side), c);
    mesh_.AddQuad(p, q, r, s);
}

void WorkshopBoardPen::Ring(Vec2 centre, float outer, float inner, engine::Color color,
                            int segments) {
    const engine::Color32 c = engine::ToColor32(color);
    Vec2 previous = Direction(0, segments);
    // Runs to segments inclusive, so the last quad closes the circle.
    for (int i = 1; i <= segments; ++i) {
        const Vec2 next = Direction(i, segments);
        const auto a = mesh_.AddVert(Map(centre + previous * inner), c);
        const auto b = mesh_.AddVert(Map(centre + previous * outer), c);
        const auto d = mesh_.AddVert(Map(centre + next * outer), c);
        const auto e = mesh_.AddVert(Map(centre + next * inner), c);
        mesh_.AddQuad(a, b, d, e);
        previous = next;
    }
}

void WorkshopBoardPen::Disc(Vec2 centre, float radius, engine::Color color, int segments) {
    const engine::Color32 c = engine::ToColor32(color);
    const auto middle = mesh_.AddVert(Map(centre), c);
    const auto first = mesh_.AddVert(Map(centre + Direction(0, segments) * radius), c);
    auto previous = first;
    for (int i = 1; i < segments; ++i) {
        const auto next = mesh_.AddVert(Map(centre + Direction(i, segments) * radius), c);
        mesh_.AddTriangle(middle, previous, next);
        previous = next;
    }
    // Closes the disc on the first rim vertex instead of adding it twice.
    mesh_.AddTriangle(middle, previous, first);
}

// The outline stays open: nothing joins the last point to the first, so a closed shape needs its
// first point repeated at the end.
void WorkshopBoardPen::Fan(Vec2 centre, const Vec2* outline, int count, engine::Color color) {
    if (count < 2)
        return;
    const engine::Color32 c = engine::ToColor32(color);
    const auto middle = mesh_.AddVert(Map(centre), c);
    auto previous = mesh_.AddVert(Map(outline[0]), c);
    for (int i = 1; i < count; ++i) {
        const auto next = mesh_.AddVert(Map(outline[i]), c);
        mesh_.AddTriangle(middle, previous, next);
        previous = next;
    }
}

}  // namespace kv
