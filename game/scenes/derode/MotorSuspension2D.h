/*
 * Joins one simulation to two pictures: the physics calls pass to model_ and come back as
 * velocities or points, while Render reads the same model and changes the chassis and rider
 * renderers. The source renderer supplies the facing, colour and sorting that both pictures copy.
 * ResetMotion clears the simulation and hides both pictures together, so that neither keeps
 * showing a fall that is over.
 */
#pragma once
// MotorSuspension2D: the player's bike on the taxi street's ground. The rules (the two-axle
// spring, the overturn, the slide and where the rider lands) are MotorSuspensionModel's; this
// draws them: the bike tilting over a bump, rolling onto its side, and the thrown rider in his
// lying poses getting up again.

#include <memory>

#include "game/motorbike_work/derode/MotorSuspensionModel.h"
#include "game/player/locomotion/PlayerMotorSuspension.h"

namespace engine {
class SpriteRenderer;
}

namespace kv {

class PlayerDeathAnimation;

// Keeps plain pointers to the source renderer and the sleep poses without owning them, so both
// have to stay alive for as long as this object is used.
class MotorSuspension2D : public PlayerMotorSuspension {
public:
    static constexpr const char* ChassisObject = "Suspensi Motor";
    static constexpr const char* FallenRiderObject = "Pengendara Jatuh";

    MotorSuspension2D(const DerodeObstaclePattern& road, const DerodeRoadRect& bounds,
                      engine::SpriteRenderer& source, PlayerDeathAnimation* sleepPoses);

    bool IsOverturned() const override { return model_.IsOverturned(); }
    void ResetMotion() override;
    engine::Vec2 Step(engine::Vec2 point, engine::Vec2 velocity,
                      const PlayerMotorSprites::Poses& poses, float scale, float maximumSpeed,
                      float dt, bool preventOverturn, bool& overturned) override;
    engine::Vec2 AdvanceOverturn(engine::Vec2 velocity, float dt) override {
        return model_.AdvanceOverturn(velocity, dt);
    }
    void BeginVehicleCollision(engine::Vec2 point, engine::Vec2 velocity) override;
    engine::Vec2 ProjectedStop(engine::Vec2 point, engine::Vec2 slide, float dt) const override {
        return model_.ProjectedStop(point, slide, dt);
    }
    engine::Vec2 RiderLanding() const override { return model_.RiderLanding(); }
    bool FellFacingLeft() const override { return model_.FellFacingLeft(); }
    void ShiftWorld(float deltaX) override { model_.ShiftWorld(deltaX); }
    void Render(const PlayerMotorSprites::Poses& poses, float scaleY, bool hideUprightSprite,
                bool lookDrawsFall) override;
    // Null while the source renderer draws the bike itself; otherwise the transform that carries
    // the tilt or roll.
    engine::Transform* ArtTransform() const override;

    const MotorSuspensionModel& Model() const { return model_; }
    MotorSuspensionModel& Model() { return model_; }
    engine::SpriteRenderer* Chassis() const { return chassis_; }
    engine::SpriteRenderer* FallenRider() const { return fallenRider_; }

private:
    static MotorSuspensionModel::Axles AxlesOf(const PlayerMotorSprites::Poses& poses);
    void ShowChassis(bool hideUpright);
    void HideChassis();
    void RenderOverturn(float scale, float elapsed);
    void RenderFallenRider(float sincePhysics, float physicsStep);
    void CopyLook(engine::SpriteRenderer& to) const;

    MotorSuspensionModel model_;
    engine::SpriteRenderer* source_;
    // May be null, and then an overturn is drawn without a thrown rider.
    PlayerDeathAnimation* sleepPoses_;
    engine::SpriteRenderer* chassis_ = nullptr;
    engine::SpriteRenderer* fallenRider_ = nullptr;
    bool chassisShown_ = false;
    // Means something only while chassisShown_ is true: it holds whether the source was forced off
    // before the chassis took its place.
    bool sourceWasHidden_ = false;
};

}  // namespace kv
