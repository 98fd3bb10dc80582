/*
 * Maps a value from 0 to 1 and a handle size onto the handle's anchors within its parent, the
 * track, and maps pointer positions back to a value. A press on the handle records where it was
 * grabbed, and later drags use that offset to keep the same point under the pointer.
 */
#include "engine/ui/Scrollbar.h"

#include <cmath>

#include "engine/core/CloneMap.h"
#include "engine/ui/UiQueries.h"

namespace engine {

void Scrollbar::OnCloned(const CloneMap& map) {
    Selectable::OnCloned(map);
    map.Remap(handleRect);
}

int Scrollbar::Axis() const {
    return direction == ScrollbarDirection::LeftToRight ||
                   direction == ScrollbarDirection::RightToLeft
               ? 0
               : 1;
}

bool Scrollbar::Reversed() const {
    return direction == ScrollbarDirection::RightToLeft ||
           direction == ScrollbarDirection::TopToBottom;
}

void Scrollbar::Set(float v, bool notify) {
    v = Clamp01(v);
    // Snaps to evenly spaced stops: 5 steps allow 0, 0.25, 0.5, 0.75 and 1, so 0.6 becomes 0.5.
    if (numberOfSteps > 1)
        v = RoundHalfEven(v * (numberOfSteps - 1)) / (numberOfSteps - 1);
    if (v == value_) {
        UpdateVisuals();
        return;
    }
    value_ = v;
    UpdateVisuals();
    if (notify)
        onValueChanged.Invoke(value_);
}

void Scrollbar::SetSize(float s) {
    size_ = Clamp01(s);
    UpdateVisuals();
}

void Scrollbar::UpdateVisuals() {
    RectTransform* h = handleRect.get();
    if (h == nullptr)
        return;
    // The handle travels only the part of the track it does not fill. Value 0.25 with size 0.2
    // gives anchors 0.2 to 0.4, or 0.6 to 0.8 when reversed.
    const float movement = value_ * (1 - size_);
    const float start = Reversed() ? 1 - movement - size_ : movement;
    Vec2 min = h->anchorMin();
    Vec2 max = h->anchorMax();
    if (Axis() == 0) {
        min.x = start;
        max.x = start + size_;
    } else {
        min.y = start;
        max.y = start + size_;
    }
    h->SetAnchors(min, max);
}

void Scrollbar::OnEnable() {
    Selectable::OnEnable();
    UpdateVisuals();
}

void Scrollbar::DragTo(Vec2 screen) {
    RectTransform* h = handleRect.get();
    RectTransform* track = h != nullptr ? h->parentRect() : nullptr;
    if (track == nullptr)
        return;
    Vec2 local;
    if (!ScreenPointToLocalPoint(*track, screen, nullptr, local))
        return;
    const Rect r = track->rect();
    const int axis = Axis();
    const float trackSize = axis == 0 ? r.width : r.height;
    const float remaining = trackSize * (1 - size_);
    // A handle that fills the track has nowhere to go, and the division below would be by zero.
    if (remaining <= 0)
        return;
    // Where the handle's lower corner goes, keeping the grab point under the pointer.
    const float handleSize = trackSize * size_;
    // On a track of 200 with size 0.25, a pointer 100 along and no grab offset puts the corner at
    // 75; of 150 remaining, that is 0.5.
    const float corner = (axis == 0 ? local.x - r.x : local.y - r.y) -
                         (axis == 0 ? grabOffset_.x : grabOffset_.y) - handleSize * 0.5f;
    const float t = corner / remaining;
    SetValue(Reversed() ? 1 - t : t);
}

void Scrollbar::OnPointerDown(PointerEventData& e) {
    if (e.button != 0 || !IsInteractable() || !isActiveAndEnabled())
        return;
    Selectable::OnPointerDown(e);
    // A zero offset makes a track press centre the handle on the pointer, as far as the ends
    // allow.
    grabOffset_ = {};
    RectTransform* h = handleRect.get();
    if (h != nullptr && RectangleContainsScreenPoint(*h, e.position)) {
        Vec2 local;
        if (ScreenPointToLocalPoint(*h, e.position, nullptr, local))
            grabOffset_ = local - h->rect().center();
        return;
    }
    DragTo(e.position);  // a press on the track brings the handle there
}

// Nothing to prepare, since the press has already set grabOffset_.
void Scrollbar::OnBeginDrag(PointerEventData&) {}

void Scrollbar::OnDrag(PointerEventData& e) {
    if (e.button != 0 || !IsInteractable() || !isActiveAndEnabled())
        return;
    DragTo(e.position);
}

void Scrollbar::OnInitializePotentialDrag(PointerEventData& e) {
    e.useDragThreshold = false;
}

}  // namespace engine
