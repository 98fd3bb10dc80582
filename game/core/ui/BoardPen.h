#pragma once
// The flat shapes the code-drawn boards (the workshop's puzzles, the bin games) are made of, in
// board units (origin at the board's centre, y up) mapped into the graphic's rectangle by one
// scale about its centre. The boards redraw every frame while something moves, so the shapes
// write their corners straight into the mesh.

#include "engine/base/Math.h"
#include "engine/render/Color.h"
#include "engine/render/MeshBuilder.h"

namespace kv {

class BoardPen {
public:
    BoardPen(engine::MeshBuilder& mesh, engine::Vec2 origin, float scale)
        : mesh_(mesh), origin_(origin), scale_(scale) {}

    // A rectangle by its lower-left corner and size.
    void Rect(engine::Vec2 corner, engine::Vec2 size, engine::Color color);
    void RectAround(engine::Vec2 centre, engine::Vec2 size, engine::Color color) {
        Rect(centre - size * 0.5f, size, color);
    }
    // A band of `width` from a to b, its corners half the width to either side of both ends.
    void Line(engine::Vec2 a, engine::Vec2 b, float width, engine::Color color);
    // `segments` quads between the two radii.
    void Ring(engine::Vec2 centre, float outer, float inner, engine::Color color, int segments);
    // A fan of `segments` triangles.
    void Disc(engine::Vec2 centre, float radius, engine::Color color, int segments);
    // A toothed wheel turned by `degrees`: a fan through `points` outline points alternating
    // in pairs between the root radius `inner` and the tip radius `outer`.
    void Gear(engine::Vec2 centre, float inner, float outer, float degrees, int points,
              engine::Color color);

    // One joined band through `count` points, sharing a pair of corners at every joint.
    void Polyline(const engine::Vec2* points, int count, float width, engine::Color color);

    // Quads drawn so far, a triangle counting half.
    float Quads() const { return static_cast<float>(mesh_.IndexCount()) / 6.0f; }

private:
    engine::Vec2 Map(engine::Vec2 p) const { return origin_ + p * scale_; }

    engine::MeshBuilder& mesh_;
    engine::Vec2 origin_;
    float scale_;
};

}  // namespace kv
