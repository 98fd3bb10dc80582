#pragma once
// PlayerMotorSuspension: the bumps and falls of the taxi street, seen from the player's bike.
// Only that street has one; elsewhere the bike never tilts nor overturns.

#include "engine/base/Math.h"
#include "game/player/motor/PlayerMotorSprites.h"

namespace engine {
class Transform;
}

namespace kv {

class PlayerMotorSuspension {
public:
    virtual ~PlayerMotorSuspension() = default;
    virtual bool IsOverturned() const = 0;
    virtual void ResetMotion() = 0;
    // One physics step of the upright bike over the ground: the velocity it keeps; `overturned`
    // when it met an obstacle too fast (never while `preventOverturn`).
    virtual engine::Vec2 Step(engine::Vec2 point, engine::Vec2 velocity,
                              const PlayerMotorSprites::Poses& poses, float scale,
                              float maximumSpeed, float dt, bool preventOverturn,
                              bool& overturned) = 0;
    // One physics step of the overturned bike: the slide, slowing to rest.
    virtual engine::Vec2 AdvanceOverturn(engine::Vec2 velocity, float dt) = 0;
    // The rider ran into a vehicle: the bike goes over where it stands.
    virtual void BeginVehicleCollision(engine::Vec2 point, engine::Vec2 velocity) = 0;
    // Where a slide from `point` comes to rest, on the road.
    virtual engine::Vec2 ProjectedStop(engine::Vec2 point, engine::Vec2 slide, float dt) const = 0;
    // Where the thrown rider lands.
    virtual engine::Vec2 RiderLanding() const = 0;
    virtual bool FellFacingLeft() const = 0;
    // The endless street moved its world back by whole blocks.
    virtual void ShiftWorld(float deltaX) = 0;
    // Tilts the bike art over bumps, or lays it on its side with the thrown rider.
    virtual void Render(const PlayerMotorSprites::Poses& poses, float scaleY, bool humanoid,
                        bool lookDrawsFall) = 0;
    // The tilting bike art, or null to use the player's own transform.
    virtual engine::Transform* ArtTransform() const = 0;
};

}  // namespace kv
