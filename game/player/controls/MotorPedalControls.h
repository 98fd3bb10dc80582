#pragma once
// MotorPedalControls: the gas and brake pedals of the motorbike-taxi street, built in code from
// the run toggle's look and laid out to its left, beside the parking button. Owned by the
// motorbike half of the HUD, which refreshes it every frame.

#include "engine/base/Math.h"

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
};

}  // namespace kv
