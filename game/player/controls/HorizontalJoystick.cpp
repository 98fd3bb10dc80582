/*
 * Turns one finger's position on the stick into a direction and moves the thumb to match. The
 * first pointer down owns the stick until it is released, focus is lost or the game pauses; other
 * pointers are ignored meanwhile. Each drag passes through TravelFor and then DirectionFor.
 */
#include "game/player/controls/HorizontalJoystick.h"

#include "engine/ui/RectTransform.h"
#include "engine/ui/UiQueries.h"

namespace kv {

engine::Vec2 HorizontalJoystick::TravelFor(engine::Vec2 localPoint, float radius) {
    if (radius <= 0.0f)
        return {};
    engine::Vec2 v = localPoint / radius;
    // Beyond the rim only the length is cut; the direction stays.
    if (v.SqrMagnitude() > 1.0f)
        v = v.Normalized();
    return v;
}

engine::Vec2 HorizontalJoystick::DirectionFor(engine::Vec2 travel, float deadZone) {
    const float length = travel.Magnitude();
    // The second test prevents a division by zero when the dead zone is 0.
    if (length < deadZone || length <= 0.0f)
        return {};
    // A dead zone of 1 or more leaves only the rim, which counts as full deflection.
    const float span = 1.0f - deadZone;
    // Rescaled so output starts at zero on the dead zone's edge: with a dead zone of 0.2, a length
    // of 0.6 gives 0.5.
    const float scaled = span > 0.0f ? (length - deadZone) / span : 1.0f;
    return travel / length * scaled;
}

engine::RectTransform* HorizontalJoystick::BaseRect() const {
    return engine::RectTransform::Find(gameObject());
}

void HorizontalJoystick::Configure(engine::RectTransform* knob, engine::RectTransform* shadow) {
    knob_ = knob;
    knobShadow_ = shadow;
}

void HorizontalJoystick::ResetInput() {
    activePointer_.reset();
    direction_ = {};
    PlaceThumb({});
}

void HorizontalJoystick::PlaceThumb(engine::Vec2 offset) {
    if (knob_ != nullptr)
        knob_->SetAnchoredPosition(offset);
    if (knobShadow_ != nullptr)
        knobShadow_->SetAnchoredPosition(offset + engine::Vec2{0.0f, -kShadowDrop});
}

void HorizontalJoystick::OnPointerDown(engine::PointerEventData& e) {
    if (activePointer_)
        return;
    activePointer_ = e.pointerId;
    // A touch counts at once, without waiting for movement.
    OnDrag(e);
}

void HorizontalJoystick::OnInitializePotentialDrag(engine::PointerEventData& e) {
    // The thumb follows the finger from the first pixel.
    e.useDragThreshold = false;
}

void HorizontalJoystick::OnDrag(engine::PointerEventData& e) {
    if (!activePointer_ || *activePointer_ != e.pointerId)
        return;
    engine::RectTransform* base = BaseRect();
    engine::Vec2 local;
    if (base == nullptr || !engine::ScreenPointToLocalPoint(*base, e.position, nullptr, local))
        return;
    const engine::Vec2 travel = TravelFor(local, radius);
    direction_ = DirectionFor(travel, deadZone);
    // Uses the travel, not the direction, so the thumb follows the finger inside the dead zone
    // too.
    PlaceThumb(travel * radius);
}

void HorizontalJoystick::OnPointerUp(engine::PointerEventData& e) {
    if (activePointer_ && *activePointer_ == e.pointerId)
        ResetInput();
}

void HorizontalJoystick::OnApplicationFocus(bool hasFocus) {
    if (!hasFocus)
        ResetInput();
}

void HorizontalJoystick::OnApplicationPause(bool paused) {
    if (paused)
        ResetInput();
}

}  // namespace kv
