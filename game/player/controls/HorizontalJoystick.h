#pragma once
// HorizontalJoystick: the on-screen stick of the side-view scenes. x runs along the road, y
// across it. One finger holds it at a time; a second finger is ignored until the first lifts.

#include <optional>

#include "engine/base/Math.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/UiBehaviour.h"

namespace engine {
class RectTransform;
}

namespace kv {

class HorizontalJoystick : public engine::UiBehaviour,
                           public engine::IPointerDownHandler,
                           public engine::IInitializePotentialDragHandler,
                           public engine::IDragHandler,
                           public engine::IPointerUpHandler {
public:
    static constexpr float kShadowDrop = 3.0f;

    float deadZone = 0.16f;
    float radius = 58.0f;

    // The thumb's travel as a fraction of the radius (clamped to the rim) turned into a
    // direction that grows from 0 at the dead-zone edge to length 1 at the rim.
    static engine::Vec2 DirectionFor(engine::Vec2 travel, float deadZone);
    // The local point over the radius, scaled back to length 1 when beyond the rim.
    static engine::Vec2 TravelFor(engine::Vec2 localPoint, float radius);

    engine::Vec2 Direction() const { return direction_; }
    void SetDirection(engine::Vec2 direction) { direction_ = direction; }
    float Horizontal() const { return direction_.x; }
    float Vertical() const { return direction_.y; }
    bool IsHeld() const { return activePointer_.has_value(); }
    float Radius() const { return radius; }
    engine::RectTransform* BaseRect() const;
    engine::RectTransform* Knob() const { return knob_; }
    engine::RectTransform* KnobShadow() const { return knobShadow_; }

    void Configure(engine::RectTransform* knob, engine::RectTransform* shadow);
    // Forgets the finger, zeroes the direction and puts the thumb back in the middle.
    void ResetInput();

    void OnPointerDown(engine::PointerEventData& e) override;
    void OnInitializePotentialDrag(engine::PointerEventData& e) override;
    void OnDrag(engine::PointerEventData& e) override;
    void OnPointerUp(engine::PointerEventData& e) override;

    void OnDisable() override { ResetInput(); }
    void OnApplicationFocus(bool hasFocus) override;
    void OnApplicationPause(bool paused) override;

private:
    void PlaceThumb(engine::Vec2 offset);

    engine::RectTransform* knob_ = nullptr;
    engine::RectTransform* knobShadow_ = nullptr;
    std::optional<int> activePointer_;
    engine::Vec2 direction_;
};

}  // namespace kv
