#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

enum class SliderDirection : uint8_t { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

// A value between minValue and maxValue shown by a fill rectangle (its anchors, or its
// fillAmount when the fill is a filled Image) and a handle. Pressing or dragging on it sets the
// value from the pointer (while interactable); a non-interactable slider is a progress bar.
class Slider : public Selectable, public IDragHandler, public IInitializePotentialDragHandler {
public:
    Slider() = default;
    Slider(const Slider&) = default;
    std::unique_ptr<Component> Clone() const override { return std::make_unique<Slider>(*this); }
    void OnCloned(const CloneMap& map) override;

    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    SliderDirection direction = SliderDirection::LeftToRight;
    float minValue = 0;
    float maxValue = 1;
    // Values snap to whole numbers (halves to even).
    bool wholeNumbers = false;
    UiEvent<float> onValueChanged;

    float value() const { return value_; }
    void SetValue(float v) { Set(v, true); }
    void SetValueWithoutNotify(float v) { Set(v, false); }
    float normalizedValue() const;
    void SetNormalizedValue(float v);
    void SetRange(float min, float max);
    // Puts fill and handle where the value says (also done on every change).
    void UpdateVisuals();

    void OnEnable() override;
    void OnPointerDown(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnInitializePotentialDrag(PointerEventData& e) override;

private:
    void Set(float v, bool notify);
    float ClampValue(float v) const;
    void UpdateDrag(const PointerEventData& e);
    int Axis() const;
    bool Reversed() const;

    float value_ = 0;
    Vec2 grabOffset_;
};

}  // namespace engine
