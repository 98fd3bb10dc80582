#pragma once
// MotorPedalControls: the gas and brake pedals of the motorbike-taxi street, built in code from
// the run toggle's look and laid out to its left, beside the parking button. Owned by the
// motorbike half of the HUD, which refreshes it every frame.

#include "engine/base/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"

namespace engine {
class FontProvider;
class GameObject;
class RectTransform;
}  // namespace engine

namespace kv {

class MotorPedal;
class SprintToggle;

class MotorPedalControls {
public:
    static constexpr float Gap = 12.0f;

    // Anchored positions in the run toggle's anchor frame, right to left: parking button,
    // brake, gas.
    struct Layout {
        engine::Vec2 park;
        engine::Vec2 brake;
        engine::Vec2 gas;
    };
    static Layout LayoutFor(engine::Vec2 sprintPosition, float sprintWidth, float parkingWidth);

    MotorPedalControls(SprintToggle& sprint, engine::RectTransform& park,
                       const engine::FontProvider* font, float parkingWidth);
    MotorPedalControls(const MotorPedalControls&) = delete;
    MotorPedalControls& operator=(const MotorPedalControls&) = delete;

    bool Accelerating() const;
    bool Braking() const;
    MotorPedal* Gas() const { return gas_; }
    MotorPedal* Brake() const { return brake_; }

    // The HUD's group of buttons that shares the corner with the pedals (smoking, bag, phone):
    // it stands above them while they show and goes back to its place when they hide.
    void LiftWhileShown(engine::RectTransform& group);
    // The group's anchored y that sets its bottom a gap above the pedals' tops.
    static float LiftedY(float groupY, float groupPivotY, float groupHeight, float pedalTop);

    void Refresh(bool riding, bool visible, bool usable);
    void Release();
    // Gives the run toggle back and removes both pedals.
    void Dispose();

private:
    MotorPedal* BuildPedal(bool brake, engine::Vec2 position, const engine::FontProvider* font);

    SprintToggle* sprint_;
    engine::RectTransform* park_;
    engine::Vec2 sleepPosition_;
    engine::Vec2 parkPosition_;
    MotorPedal* gas_ = nullptr;
    MotorPedal* brake_ = nullptr;
    engine::Ref<engine::RectTransform> lifted_;
    engine::Vec2 liftedRest_;
    float pedalTop_ = 0.0f;
};

}  // namespace kv
