/*
 * Follows one finger on a pedal and shows the outcome as a tint on its face. A press is taken only
 * when the pedal is usable and free, and the stored pointer id decides which lift ends it. Changes
 * of state finish in Recolor, which always starts from the colour saved by Configure, so tints
 * never pile up.
 */
#include "game/player/controls/MotorPedal.h"

#include "engine/ui/Image.h"

namespace kv {
namespace {

constexpr int kPrimaryButton = 0;

engine::Color Toward(engine::Color c, engine::Color target, float t) {
    return {c.r + (target.r - c.r) * t, c.g + (target.g - c.g) * t, c.b + (target.b - c.b) * t,
            c.a + (target.a - c.a) * t};
}

}  // namespace

engine::Color MotorPedal::SurfaceColor(engine::Color resting, bool pressed, bool usable) {
    if (pressed)
        return Toward(resting, engine::Color::White(), 0.42f);
    if (!usable)
        return Toward(resting, engine::Color::Black(), 0.35f);
    return resting;
}

void MotorPedal::Configure(engine::Image* face) {
    surface_ = face;
    if (face != nullptr)
        restingColor_ = face->color;
    Recolor();
}

void MotorPedal::SetUsable(bool usable) {
    if (usable_ == usable)
        return;
    usable_ = usable;
    if (!usable_)
        pointer_.reset();
    Recolor();
}

void MotorPedal::Release() {
    pointer_.reset();
    Recolor();
}

void MotorPedal::OnPointerDown(engine::PointerEventData& e) {
    if (!usable_ || pointer_ || e.button != kPrimaryButton)
        return;
    pointer_ = e.pointerId;
    Recolor();
}

// Another finger's lift must not end the press, so only the stored id counts.
void MotorPedal::OnPointerUp(engine::PointerEventData& e) {
    if (!pointer_ || *pointer_ != e.pointerId)
        return;
    pointer_.reset();
    Recolor();
}

void MotorPedal::Recolor() {
    if (surface_ != nullptr)
        surface_->color = SurfaceColor(restingColor_, Held(), usable_);
}

}  // namespace kv
