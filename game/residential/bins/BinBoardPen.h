#pragma once
// Flat shapes for the bin games' boards, drawn in board units and mapped into a graphic's
// rectangle by one scale about its centre.

#include "engine/base/Math.h"
#include "engine/render/Color.h"
#include "engine/render/MeshBuilder.h"

namespace kv {

class BinBoardPen {
public:
    BinBoardPen(engine::MeshBuilder& mesh, engine::Vec2 origin, float scale)
        : mesh_(mesh), origin_(origin), scale_(scale) {}

    // A rectangle by its lower-left corner and size.
    void Box(engine::Vec2 corner, engine::Vec2 size, engine::Color color);
    void BoxAround(engine::Vec2 centre, engine::Vec2 size, engine::Color color) {
        Box(centre - size * 0.5f, size, color);
    }
    void Disc(engine::Vec2 centre, float radius, engine::Color color, int segments);
    // A band of `width` from a to b, its corners half the width to either side of each end.
    void Line(engine::Vec2 a, engine::Vec2 b, float width, engine::Color color);
    // One joined band through `count` points, sharing a pair of corners at every joint.
    void Polyline(const engine::Vec2* points, int count, float width, engine::Color color);

private:
    engine::Vec2 Map(engine::Vec2 p) const { return origin_ + p * scale_; }

    engine::MeshBuilder& mesh_;
    engine::Vec2 origin_;
    float scale_;
};

}  // namespace kv
