/*
 * Keeps a clamped value and mirrors it in the anchors or fill amount of its parts. Every value
 * change goes through Set, which clamps, stores, redraws and then notifies if asked. Pointer input
 * takes the opposite path: UpdateDrag turns a screen point into a 0..1 position along the track,
 * and SetNormalizedValue maps that to the value range. OnPointerDown stores grabOffset_, which
 * later drags subtract.
 */
#include "engine/ui/Slider.h"

#include <cmath>

#include "engine/core/CloneMap.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiQueries.h"

namespace engine {

void Slider::OnCloned(const CloneMap& map) {
    Selectable::OnCloned(map);
    map.Remap(fillRect);
    map.Remap(handleRect);
}

int Slider::Axis() const {
    return direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft
               ? 0
               : 1;
}

bool Slider::Reversed() const {
    return direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
}

float Slider::ClampValue(float v) const {
    // The bounds may be given in either order, so a range from 10 down to 0 works.
    const float lo = std::min(minValue, maxValue);
    const float hi = std::max(minValue, maxValue);
    v = Clamp(v, lo, hi);
    if (wholeNumbers)
        v = RoundHalfEven(v);
    return v;
}

float Slider::normalizedValue() const {
    // Equal bounds leave no span to divide by.
    if (minValue == maxValue)
        return 0;
    return InverseLerp(minValue, maxValue, value_);
}

void Slider::SetNormalizedValue(float v) {
    // In a range of 10 to 20, 0.25 gives 12.5, or 12 with wholeNumbers.
    SetValue(LerpUnclamped(minValue, maxValue, Clamp01(v)));
}

void Slider::SetRange(float min, float max) {
    minValue = min;
    maxValue = max;
    // Clamps the old value to the new bounds; listeners hear of it only if it changes.
    Set(value_, true);
    UpdateVisuals();
}

void Slider::Set(float v, bool notify) {
    const float clamped = ClampValue(v);
    if (clamped == value_) {
        // The same value can sit elsewhere on the track after the bounds change.
        UpdateVisuals();
        return;
    }
    value_ = clamped;
    UpdateVisuals();
    if (notify)
        onValueChanged.Invoke(value_);
}

void Slider::UpdateVisuals() {
    const int axis = Axis();
    const float n = normalizedValue();
    if (RectTransform* fill = fillRect.get()) {
        Image* image = fill->GetComponent<Image>();
        // A filled image shows the value by itself, so its anchors stay as they are.
        if (image != nullptr && image->type == ImageType::Filled) {
            image->fillAmount = n;
        } else {
            Vec2 min = fill->anchorMin();
            Vec2 max = fill->anchorMax();
            if (axis == 0) {
                // With n = 0.3 the fill spans 0 to 0.3, or 0.7 to 1 when reversed.
                min.x = Reversed() ? 1 - n : 0;
                max.x = Reversed() ? 1 : n;
            } else {
                min.y = Reversed() ? 1 - n : 0;
                max.y = Reversed() ? 1 : n;
            }
            fill->SetAnchors(min, max);
        }
    }
    if (RectTransform* handle = handleRect.get()) {
        Vec2 min = handle->anchorMin();
        Vec2 max = handle->anchorMax();
        const float at = Reversed() ? 1 - n : n;
        if (axis == 0)
            min.x = max.x = at;
        else
            min.y = max.y = at;
        handle->SetAnchors(min, max);
    }
}

void Slider::OnEnable() {
    Selectable::OnEnable();
    // Brings a value outside the bounds back in without calling listeners.
    Set(value_, false);
    UpdateVisuals();
}

void Slider::UpdateDrag(const PointerEventData& e) {
    // The area the handle (or else the fill) moves in.
    RectTransform* area = nullptr;
    if (RectTransform* h = handleRect.get())
        area = h->parentRect();
    if (area == nullptr) {
        if (RectTransform* f = fillRect.get())
            area = f->parentRect();
    }
    if (area == nullptr)
        return;
    const Rect r = area->rect();
    const float size = Axis() == 0 ? r.width : r.height;
    if (size <= 0)
        return;
    Vec2 local;
    if (!ScreenPointToLocalPoint(*area, e.position, nullptr, local))
        return;
    // Turns the pointer position into the handle centre's position.
    local -= grabOffset_;
    // In an area from x = -100 with width 200, local x 50 gives 0.75, which RightToLeft turns into
    // 0.25.
    const float t = Axis() == 0 ? (local.x - r.x) / r.width : (local.y - r.y) / r.height;
    SetNormalizedValue(Reversed() ? 1 - Clamp01(t) : Clamp01(t));
}

void Slider::OnPointerDown(PointerEventData& e) {
    if (e.button != 0 || !IsInteractable() || !isActiveAndEnabled())
        return;
    Selectable::OnPointerDown(e);
    // A press on the track has no offset, so the handle centres on the pointer.
    grabOffset_ = {};
    // Grabbing the handle keeps it under the finger instead of jumping to its centre.
    if (RectTransform* h = handleRect.get()) {
        if (RectangleContainsScreenPoint(*h, e.position)) {
            if (RectTransform* area = h->parentRect()) {
                Vec2 local;
                if (ScreenPointToLocalPoint(*area, e.position, nullptr, local)) {
                    const Vec2 centre =
                        area->InverseTransformPoint(h->TransformPoint(h->rect().center()));
                    // Both points are in the parent's space, the one UpdateDrag works in.
                    grabOffset_ = local - centre;
                }
            }
            // Grabbing the handle leaves the value alone until a drag arrives.
            return;
        }
    }
    UpdateDrag(e);
}

void Slider::OnDrag(PointerEventData& e) {
    if (e.button != 0 || !IsInteractable() || !isActiveAndEnabled())
        return;
    UpdateDrag(e);
}

void Slider::OnInitializePotentialDrag(PointerEventData& e) {
    e.useDragThreshold = false;
}

}  // namespace engine
