/*
 * Fits the marker's plate into the HUD rectangle, then shifts the arrow by as much as the fitting
 * moved the plate sideways.
 */
#include "game/scenes/derode/OjolDriverMarker.h"

#include <algorithm>

namespace kv {
namespace {

// Where the plate and its margins outgrow the area, high falls below low; std::clamp needs low <=
// high, so the low edge wins.
float Within(float value, float low, float high) {
    return std::clamp(value, low, std::max(low, high));
}

}  // namespace

OjolDriverMarker::Placement OjolDriverMarker::Place(engine::Vec2 wanted, float pointX,
                                                    engine::Vec2 size, float arrowWidth,
                                                    const engine::Rect& area) {
    const engine::Vec2 half = size * 0.5f;
    Placement placed;
    placed.centre = {
        Within(wanted.x, area.xMin() + half.x + EdgeMargin, area.xMax() - half.x - EdgeMargin),
        Within(wanted.y, area.yMin() + half.y + EdgeMargin, area.yMax() - half.y - EdgeMargin)};
    // A plate 200 wide with an arrow 40 wide gives a reach of 80.
    const float reach = std::max(0.0f, half.x - arrowWidth * 0.5f);
    placed.arrowShift = std::clamp(pointX - placed.centre.x, -reach, reach);
    return placed;
}

}  // namespace kv
