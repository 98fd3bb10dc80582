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

    // Where a thrown figure is drawn: it leaves the seat, arcs and lands, then gets up.
    struct FallPose {
        engine::Vec2 Position;
        int SortingOrder = 0;
        float Progress = 0.0f;  // 0..1 through the throw
        float Recovery = 0.0f;  // 0..1 through getting up
    };

    // How the drawn upright bike sits over the ground: tilted about its axle midpoint and
    // raised or sunk by the mean height, in the bike art's local units.
    struct ChassisTilt {
        bool shown = false;  // false: the player's own sprite shows the bike, untilted
        float angle = 0.0f;  // radians, counter-clockwise
        engine::Vec2 offset;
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
    // sincePhysics: frame time past the last physics step, so the throw is drawn smoothly.
    float RenderElapsed(float sincePhysics, float physicsStep) const;
    FallPose FallFrom(engine::Vec2 seat, float forward, float side, float spriteScaleY,
                      float sincePhysics, float physicsStep) const;
    FallPose RiderFall(float spriteScaleY, float sincePhysics, float physicsStep) const {
        return FallFrom({0.18f, 0.85f}, RiderForwardTravel, RiderSideTravel, spriteScaleY,
                        sincePhysics, physicsStep);
    }
    // The passenger is thrown backwards.
    FallPose PassengerFall(engine::Vec2 saddle, float spriteScaleY, float sincePhysics,
                           float physicsStep) const {
        return FallFrom(saddle, -2.65f, -0.46f, spriteScaleY, sincePhysics, physicsStep);
    }
    // Axle heights between the last two physics steps, so the tilt is drawn smoothly.
    engine::Vec2 InterpolatedHeight(float sincePhysics, float physicsStep) const;
    // axleY: the axles' mean height in the art; flipped: the art is mirrored (facing left).
    ChassisTilt Tilt(Axles axles, float axleY, bool flipped, float scale, float sincePhysics,
                     float physicsStep) const;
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
