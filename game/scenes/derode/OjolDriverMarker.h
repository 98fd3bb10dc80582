#pragma once
// OjolDriverMarker: where the taxi job's marker over the waiting passenger (or the drop-off)
// stands when that point is near the screen's edge: the plate is kept whole on the screen and
// the arrow under it slides along the plate so that it still points at the passenger. Geometry
// alone, in the HUD's units (y up).

#include "engine/base/Math.h"
#include "engine/render/Rect.h"

namespace kv {

class OjolDriverMarker {
public:
    static constexpr float EdgeMargin = 12.0f;

    struct Placement {
        engine::Vec2 centre;
        float arrowShift = 0.0f;  // from the arrow's place at the plate's middle
    };

    // `wanted` is the plate's centre over the point, `pointX` the point's own x, `size` the
    // plate's and `arrowWidth` the arrow's width; `area` is the HUD's rectangle.
    static Placement Place(engine::Vec2 wanted, float pointX, engine::Vec2 size, float arrowWidth,
                           const engine::Rect& area);
};

}  // namespace kv
