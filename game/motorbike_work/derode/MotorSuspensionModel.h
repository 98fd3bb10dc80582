#pragma once
// The player's bike on the taxi street's uneven ground: a spring per axle, the overturn when it
// meets an obstacle too fast or rides into a car, and where the slide and the thrown rider
// stop. Sounds and drawing stay with the caller; this only says what happened.

#include "engine/base/Math.h"
#include "game/motorbike_work/derode/DerodeObstaclePattern.h"
#include "game/motorbike_work/derode/DerodeRoadRect.h"

namespace kv {

class MotorSuspensionModel {
public:
    static constexpr float Spring = 420.0f;
    static constexpr float Damping = 24.0f;
    static constexpr float OverturnSpeedRatio = 0.82f;
    static constexpr float KeptSpeed = 0.48f;
    static constexpr float FlipDuration = 0.48f;
    static constexpr float RecoveryStart = 2.65f;
    static constexpr float RecoveryEnd = 3.2f;
    static constexpr float SlideDeceleration = 14.0f;
    static constexpr float RiderForwardTravel = 4.4f;
    static constexpr float RiderSideTravel = 0.32f;

    // Wheel axle x of the bike art facing right, in its local units.
    struct Axles {
        float rear = -0.6f;
        float front = 0.6f;
    };
    struct StepResult {
        engine::Vec2 velocity;
        bool overturned = false;  // the caller plays "Hit"
    };

    MotorSuspensionModel(const DerodeObstaclePattern& road, const DerodeRoadRect& bounds)
        : road_(&road), bounds_(bounds) {}

    StepResult Step(engine::Vec2 point, engine::Vec2 velocity, Axles axles, bool spriteFlipped,
                    float scale, float maximumSpeed, float dt, bool preventOverturn);
    engine::Vec2 AdvanceOverturn(engine::Vec2 velocity, float dt);
    // True when the crash starts an overturn (the caller plays "VehicleCrash").
    bool BeginVehicleCollision(engine::Vec2 point, engine::Vec2 velocity, bool spriteFlipped);
    engine::Vec2 ProjectedStop(engine::Vec2 point, engine::Vec2 slide, float dt) const;
    engine::Vec2 LandingPoint(float forward, float side) const;
    engine::Vec2 RiderLanding() const { return LandingPoint(RiderForwardTravel, RiderSideTravel); }
    void ResetMotion();
    void ShiftWorld(float deltaX);

    bool IsOverturned() const { return overturnTime_ < RecoveryEnd; }
    bool FellFacingLeft() const { return overturnDirection_ > 0.0f; }
    float OverturnTime() const { return overturnTime_; }
    engine::Vec2 ImpactPoint() const { return impactPoint_; }
    engine::Vec2 Height() const { return height_; }
    engine::Vec2 PreviousHeight() const { return previousHeight_; }

private:
    void StartOverturn(engine::Vec2 point, bool facingLeft);

    const DerodeObstaclePattern* road_;
    DerodeRoadRect bounds_;
    engine::Vec2 previousHeight_;
    engine::Vec2 height_;
    engine::Vec2 springVelocity_;
    engine::Vec2 impactPoint_;
    float overturnTime_ = RecoveryEnd;
    float overturnDirection_ = -1.0f;
};

}  // namespace kv
