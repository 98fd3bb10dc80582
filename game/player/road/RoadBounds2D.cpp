/*
 * Answers where feet may stand on the road, how large a figure is at a given depth and in which
 * order street sprites are drawn.
 */
#include "game/player/road/RoadBounds2D.h"

#include <algorithm>

namespace kv {

engine::Vec2 RoadBounds2D::Clamp(engine::Vec2 point) const {
    const engine::Rect& r = movementBounds;
    // std::clamp needs its upper bound no lower than its lower one; a rectangle of negative size
    // collapses to its minimum edge.
    return {std::clamp(point.x, r.xMin(), std::max(r.xMin(), r.xMax())),
            std::clamp(point.y, r.yMin(), std::max(r.yMin(), r.yMax()))};
}

float RoadBounds2D::CharacterScaleAt(float feetY) const {
    const float start = scaleUsingMovementBounds ? movementBounds.yMin() : kNearBandY;
    const float end = scaleUsingMovementBounds ? movementBounds.yMax() : kFarBandY;
    // With the default band and scales, feet at -3.0 give t = 0.85 / 1.7 = 0.5 and a scale of 0.9.
    // A band of no height gives the near scale.
    const float t = end == start ? 0.0f : engine::Clamp01((feetY - start) / (end - start));
    return nearCharacterScale + (farCharacterScale - nearCharacterScale) * t;
}

void RoadBounds2D::Configure(const engine::Rect& bounds, engine::Vec2 worldX) {
    movementBounds = bounds;
    environmentX = worldX;
}

void RoadBounds2D::ConfigureCharacterPerspective(float farScale, float nearScale) {
    farCharacterScale = farScale;
    nearCharacterScale = nearScale;
    scaleUsingMovementBounds = true;
}

int RoadBounds2D::SortingOrderAt(float y) {
    // The product is rounded as a float, as every other position on the street is.
    const float scaled = y * 100.0f;
    return 100 - engine::RoundHalfEvenInt(static_cast<double>(scaled));
}

}  // namespace kv
