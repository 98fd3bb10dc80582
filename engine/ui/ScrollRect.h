#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/UiEvent.h"

namespace engine {

// A view onto a larger content rectangle (a child of the viewport) moved by dragging, the wheel
// and scrollbars. Clamped movement keeps the content covering the view; with inertia a
// released drag coasts to a stop (decelerationRate per second, unscaled time). When the
// content is smaller than the view it rests according to its pivot (pivot y = 1: at the top).
class ScrollRect : public UiBehaviour,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
public:
    enum class MovementType : uint8_t { Unrestricted, Elastic, Clamped };
    enum class ScrollbarVisibility : uint8_t { Permanent, AutoHide, AutoHideAndExpandViewport };

    ScrollRect() = default;
    ScrollRect(const ScrollRect& other);
    std::unique_ptr<Component> Clone() const override {
        return std::make_unique<ScrollRect>(*this);
    }
    void OnCloned(const CloneMap& map) override;

    Ref<RectTransform> content;
    Ref<RectTransform> viewport;  // none: the scroll rect's own rectangle
    bool horizontal = false;
    bool vertical = true;
    MovementType movementType = MovementType::Clamped;
    float elasticity = 0.1f;
    bool inertia = true;
    float decelerationRate = 0.135f;
    // Canvas units per wheel notch.
    float scrollSensitivity = 30.0f;
    ScrollbarVisibility verticalScrollbarVisibility = ScrollbarVisibility::Permanent;
    float verticalScrollbarSpacing = 0;
    UiEvent<Vec2> onValueChanged;

    Scrollbar* verticalScrollbar() const { return verticalScrollbar_.get(); }
    void SetVerticalScrollbar(Scrollbar* bar);

    Vec2 velocity() const { return velocity_; }
    void SetVelocity(Vec2 v) { velocity_ = v; }
    void StopMovement() { velocity_ = {}; }

    // 0 = content at its bottom (or left) end, 1 = at its top (or right) end.
    float verticalNormalizedPosition();
    void SetVerticalNormalizedPosition(float value);
    float horizontalNormalizedPosition();
    void SetHorizontalNormalizedPosition(float value);

    RectTransform& viewRect() const;
    // Bounds of the content and of the view in the view's local space (after the update).
    Rect contentBounds() const { return contentBounds_; }
    Rect viewBounds() const { return viewBounds_; }

    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

    void OnInitializePotentialDrag(PointerEventData& e) override;
    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;
    void OnScroll(PointerEventData& e) override;

private:
    void UpdateBounds();
    Vec2 CalculateOffset(Vec2 delta) const;
    void SetContentAnchoredPosition(Vec2 position);
    void SetNormalized(int axis, float value);
    float Normalized(int axis);
    void UpdateScrollbars(Vec2 offset);
    void UpdateScrollbarVisibility();
    void Listen();
    void Unlisten();

    Ref<Scrollbar> verticalScrollbar_;
    EventToken barToken_ = 0;
    Vec2 velocity_;
    bool dragging_ = false;
    Vec2 pointerStart_;
    Vec2 contentStart_;
    Rect contentBounds_, viewBounds_;
    Rect prevContentBounds_, prevViewBounds_;
    Vec2 prevPosition_;
    bool hasPrev_ = false;
};

}  // namespace engine
