#pragma once
// Where the phone's charge button stands on the HUD: beside its anchor button (left of it, or
// above it while riding on the taxi street, where the left holds the pedals), then lifted
// clear of any HUD button it would touch.

#include <span>

#include "engine/base/Math.h"
#include "engine/render/Rect.h"

namespace kv {

class ChargeButtonLayout {
public:
    static constexpr float Gap = 10;

    // The button's anchored position from its anchor's (both centred on the same anchors).
    static engine::Vec2 Beside(engine::Vec2 anchorAt, engine::Vec2 anchorSize,
                               engine::Vec2 buttonSize, bool above);
    // How far up the button at `button` must move so that, widened by the gap on every side,
    // it touches none of `others`; each move sets its bottom a gap above the button it met and
    // the search starts again from the first one. All rectangles in the same space, y up.
    static float Climb(engine::Rect button, std::span<const engine::Rect> others);
};

}  // namespace kv
