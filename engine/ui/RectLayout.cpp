/*
 * Converts between anchors, offsets, sizes and positions by plain arithmetic on one placement,
 * with the parent's size or rectangle passed in.
 */
#include "engine/ui/RectLayout.h"

namespace engine {

Vec2 RectPlacement::OffsetMin() const {
    return anchoredPosition - Scale(sizeDelta, pivot);
}

Vec2 RectPlacement::OffsetMax() const {
    return anchoredPosition + Scale(sizeDelta, Vec2{1, 1} - pivot);
}

// Moves the lower-left corner and leaves the upper-right one in place. With size 100, a centred
// pivot and position 0, raising the offset from -50 to -40 gives size 90 and position 5.
void RectPlacement::SetOffsetMin(Vec2 value) {
    const Vec2 change = value - OffsetMin();
    sizeDelta -= change;
    anchoredPosition += Scale(change, Vec2{1, 1} - pivot);
}

void RectPlacement::SetOffsetMax(Vec2 value) {
    const Vec2 change = value - OffsetMax();
    sizeDelta += change;
    anchoredPosition += Scale(change, pivot);
}

Vec2 RectPlacement::SizeIn(Vec2 parentSize) const {
    return Scale(anchorMax - anchorMin, parentSize) + sizeDelta;
}

Rect RectPlacement::LocalRect(Vec2 parentSize) const {
    const Vec2 size = SizeIn(parentSize);
    return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

Vec2 RectPlacement::LocalPosition(const Rect& parentRect) const {
    // The reference point lies between the anchors in proportion to the pivot: anchors 0 and 1
    // with pivot 0.25 give a quarter of the parent's size.
    const Vec2 anchorRef{anchorMin.x + (anchorMax.x - anchorMin.x) * pivot.x,
                         anchorMin.y + (anchorMax.y - anchorMin.y) * pivot.y};
    return parentRect.min() + Scale(anchorRef, parentRect.size()) + anchoredPosition;
}

void RectPlacement::SetSizeWithCurrentAnchors(int axis, float size, Vec2 parentSize) {
    if (axis == 0)
        sizeDelta.x = size - (anchorMax.x - anchorMin.x) * parentSize.x;
    else
        sizeDelta.y = size - (anchorMax.y - anchorMin.y) * parentSize.y;
}

}  // namespace engine
