#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

enum class ScrollbarDirection : uint8_t { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

// A handle of `size` (0..1 of the track) at `value` (0..1) along its parent's rectangle.
// Dragging the handle or pressing the track moves it.
class Scrollbar : public Selectable,
                  public IBeginDragHandler,
                  public IDragHandler,
                  public IInitializePotentialDragHandler {
public:
    Scrollbar() = default;
    Scrollbar(const Scrollbar&) = default;
    std::unique_ptr<Component> Clone() const override { return std::make_unique<Scrollbar>(*this); }
    void OnCloned(const CloneMap& map) override;

    Ref<RectTransform> handleRect;
    ScrollbarDirection direction = ScrollbarDirection::LeftToRight;
    // 0 for continuous values, else the number of positions (2 or more).
    int numberOfSteps = 0;
    UiEvent<float> onValueChanged;

    float value() const { return value_; }
    void SetValue(float v) { Set(v, true); }
    void SetValueWithoutNotify(float v) { Set(v, false); }
    float size() const { return size_; }
    void SetSize(float s);
    void UpdateVisuals();
    int Axis() const;

    void OnEnable() override;
    void OnPointerDown(PointerEventData& e) override;
    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnInitializePotentialDrag(PointerEventData& e) override;

private:
    void Set(float v, bool notify);
    bool Reversed() const;
    void DragTo(Vec2 screen);
    float value_ = 0;
    float size_ = 0.2f;
    Vec2 grabOffset_;
};

}  // namespace engine
