#pragma once

#include "engine/base/Math.h"
#include "engine/render/Rect.h"

namespace engine {

// The placement values of a UI rectangle, relative to its parent rectangle.
struct RectPlacement {
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 anchoredPosition;     // pivot offset from the anchor reference point
    Vec2 sizeDelta{100, 100};  // size minus the anchors' span
    Vec2 pivot{0.5f, 0.5f};

    // Lower-left corner relative to the lower-left anchor, and upper-right corner relative to
    // the upper-right anchor.
    Vec2 OffsetMin() const;
    Vec2 OffsetMax() const;
    void SetOffsetMin(Vec2 value);
    void SetOffsetMax(Vec2 value);

    // The size for a parent of the given size.
    Vec2 SizeIn(Vec2 parentSize) const;
    // The rectangle in its own local space (the pivot at the origin) for a parent of that size.
    Rect LocalRect(Vec2 parentSize) const;
    // Where the pivot lies in the parent's local space, given the parent's local rectangle.
    Vec2 LocalPosition(const Rect& parentRect) const;
    // Sets sizeDelta so that the size along an axis (0 = x, 1 = y) becomes `size`.
    void SetSizeWithCurrentAnchors(int axis, float size, Vec2 parentSize);
};

}  // namespace engine
