#pragma once
// RoadBounds2D: the one description of a side-view scene's road strip. Feet stand inside the
// movement rectangle; y is the depth across the road (lower y nearer the viewer), and things on
// the road shrink toward the far edge by the perspective scale.

#include "engine/base/Math.h"
#include "engine/core/Component.h"
#include "engine/render/Rect.h"

namespace kv {

class RoadBounds2D : public engine::Component {
public:
    // The fixed scale band used unless the scene asks for its own rectangle's band.
    static constexpr float kNearBandY = -3.85f;
    static constexpr float kFarBandY = -2.15f;

    engine::Rect movementBounds{-14.4f, -3.85f, 88.8f, 1.7f};
    engine::Vec2 environmentX{-15.0f, 75.0f};
    float farCharacterScale = 0.8f;
    float nearCharacterScale = 1.0f;
    bool scaleUsingMovementBounds = false;

    const engine::Rect& Bounds() const { return movementBounds; }
    engine::Vec2 EnvironmentX() const { return environmentX; }

    // Each coordinate clamped into the rectangle on its own.
    engine::Vec2 Clamp(engine::Vec2 point) const;
    // The scale of a character or vehicle whose feet are at feetY; never extrapolates.
    float CharacterScaleAt(float feetY) const;

    void Configure(const engine::Rect& bounds, engine::Vec2 worldX);
    void ConfigureCharacterPerspective(float farScale, float nearScale);

    // Street sprites sort by depth: 100 - 100 y, rounded half to even (y = 0.125 gives 88).
    static int SortingOrderAt(float y);
};

}  // namespace kv
