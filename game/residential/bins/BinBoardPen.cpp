#include "game/residential/bins/BinBoardPen.h"

#include <cmath>

namespace kv {

using engine::Vec2;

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
    const auto first = mesh_.AddVert(Map(centre + Vec2{radius, 0.0f}), c);
    auto previous = first;
    for (int i = 1; i < segments; ++i) {
        const float turn =
            2.0f * engine::kPi * static_cast<float>(i) / static_cast<float>(segments);
        const auto next =
            mesh_.AddVert(Map(centre + Vec2{std::cos(turn), std::sin(turn)} * radius), c);
        mesh_.AddTriangle(middle, previous, next);
        previous = next;
    }
    mesh_.AddTriangle(middle, previous, first);
}

void BinBoardPen::Line(Vec2 a, Vec2 b, float width, engine::Color color) {
    const Vec2 along = (b - a).Normalized();
    if (along == Vec2{})
        return;
    const Vec2 side = Vec2{-along.y, along.x} * (width * 0.5f);
    const engine::Color32 c = engine::ToColor32(color);
    const auto p = mesh_.AddVert(Map(a - side), c);
    const auto q = mesh_.AddVert(Map(a + side), c);
    const auto r = mesh_.AddVert(Map(b + side), c);
    const auto s = mesh_.AddVert(Map(b - side), c);
    mesh_.AddQuad(p, q, r, s);
}

}  // namespace kv
