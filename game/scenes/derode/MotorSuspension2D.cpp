/*
 * Hands the physics calls to the model and draws the model's answer on a child copy of the bike's
 * sprite. Render picks between an overturned bike, a tilted one and the plain source picture,
 * asking the model for a pose at the time since the last physics step. While the copy shows, the
 * source renderer is forced off, and HideChassis gives it back the state it had before. The copy
 * and the thrown rider are made on first use and afterwards switched on and off.
 */
#include "game/scenes/derode/MotorSuspension2D.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/world/SpriteRenderer.h"
#include "game/core/sound/GameplaySfx.h"
#include "game/player/poses/PlayerDeathAnimation.h"

namespace kv {
namespace {

using engine::Vec2;

// Time since the last physics step, which lets the drawing move on between steps instead of
// jumping with them.
float SincePhysics() {
    return engine::Time::time() - engine::Time::fixedTime();
}

// Eases in and out but does not clamp, so t must already lie in 0 to 1; a quarter of the way gives
// 0.15625.
float Smooth(float t) {
    return t * t * (3.0f - 2.0f * t);
}

}  // namespace

MotorSuspension2D::MotorSuspension2D(const DerodeObstaclePattern& road,
                                     const DerodeRoadRect& bounds, engine::SpriteRenderer& source,
                                     PlayerDeathAnimation* sleepPoses)
    : model_(road, bounds), source_(&source), sleepPoses_(sleepPoses) {}

MotorSuspensionModel::Axles MotorSuspension2D::AxlesOf(const PlayerMotorSprites::Poses& poses) {
    return {poses.rearWheel.axle.x, poses.frontWheel.axle.x};
}

void MotorSuspension2D::ResetMotion() {
    model_.ResetMotion();
    if (fallenRider_ != nullptr)
        fallenRider_->SetEnabled(false);
    HideChassis();
}

Vec2 MotorSuspension2D::Step(Vec2 point, Vec2 velocity, const PlayerMotorSprites::Poses& poses,
                             float scale, float maximumSpeed, float dt, bool preventOverturn,
                             bool& overturned) {
    const MotorSuspensionModel::StepResult result =
        model_.Step(point, velocity, AxlesOf(poses), source_->flipX(), scale, maximumSpeed, dt,
                    preventOverturn);
    overturned = result.overturned;
    if (overturned)
        GameplaySfx::Play("Hit", 0.75f, 0.12f, true);
    return result.velocity;
}

void MotorSuspension2D::BeginVehicleCollision(Vec2 point, Vec2 velocity) {
    if (model_.BeginVehicleCollision(point, velocity, source_->flipX()))
        GameplaySfx::Play("VehicleCrash", 1.0f, 0.0f, false);
}

engine::Transform* MotorSuspension2D::ArtTransform() const {
    return chassisShown_ && chassis_ != nullptr ? &chassis_->transform() : nullptr;
}

void MotorSuspension2D::CopyLook(engine::SpriteRenderer& to) const {
    to.SetFlipX(source_->flipX());
    to.SetColor(source_->color());
    to.SetSharedMaterial(source_->sharedMaterial());
    to.SetSortingLayer(source_->sortingLayer());
    to.SetSortingOrder(source_->sortingOrder());
}

void MotorSuspension2D::ShowChassis(bool hideUpright) {
    if (chassis_ == nullptr) {
        engine::GameObject& go = engine::GameObject::Create(ChassisObject, &source_->gameObject());
        chassis_ = &go.AddComponent<engine::SpriteRenderer>();
        chassis_->SetEnabled(false);
    }
    if (!chassisShown_) {
        // Read once, on the change from hidden to shown. On a later call the source is already
        // forced off by this class, and saving that would leave the bike hidden after HideChassis.
        sourceWasHidden_ = source_->forcedOff();
        source_->SetForcedOff(true);
        chassis_->SetEnabled(true);
        chassisShown_ = true;
    }
    CopyLook(*chassis_);
    // The copy takes over the source's visibility: hidden if the source was hidden or is disabled.
    // The request to hide the upright bike does not reach an overturned one, which still shows.
    chassis_->SetForcedOff(sourceWasHidden_ || !source_->enabled() ||
                           (hideUpright && !model_.IsOverturned()));
}

void MotorSuspension2D::HideChassis() {
    if (!chassisShown_)
        return;
    chassisShown_ = false;
    source_->SetForcedOff(sourceWasHidden_);
    if (chassis_ != nullptr) {
        chassis_->SetEnabled(false);
        chassis_->transform().SetLocalPosition({});
        chassis_->transform().SetLocalRotation(engine::Quat::Identity());
    }
}

void MotorSuspension2D::Render(const PlayerMotorSprites::Poses& poses, float scaleY,
                               bool hideUprightSprite, bool lookDrawsFall) {
    const float step = engine::Time::fixedDeltaTime();
    const float since = SincePhysics();
    if (model_.IsOverturned()) {
        ShowChassis(hideUprightSprite);
        chassis_->SetSprite(poses.Body(true));
        RenderOverturn(scaleY, model_.RenderElapsed(since, step));
        if (lookDrawsFall) {
            // The caller's look draws the fall itself here, so this rider goes off to avoid
            // showing two.
            if (fallenRider_ != nullptr)
                fallenRider_->SetEnabled(false);
        } else {
            RenderFallenRider(since, step);
        }
        return;
    }
    const float axleY = (poses.rearWheel.axle.y + poses.frontWheel.axle.y) / 2.0f;
    const MotorSuspensionModel::ChassisTilt tilt =
        model_.Tilt(AxlesOf(poses), axleY, source_->flipX(), scaleY, since, step);
    if (!tilt.shown) {
        HideChassis();
        return;
    }
    ShowChassis(hideUprightSprite);
    chassis_->SetSprite(source_->sprite());
    chassis_->transform().SetLocalRotation(engine::Quat::Euler({0, 0, tilt.angle * 57.29578f}));
    chassis_->transform().SetLocalPosition({tilt.offset.x, tilt.offset.y, 0});
}

void MotorSuspension2D::RenderOverturn(float scale, float elapsed) {
    const float t = engine::Clamp01(elapsed / MotorSuspensionModel::FlipDuration);
    // Facing left rolls counterclockwise and facing right clockwise, so the top of the bike goes
    // over towards its front either way.
    const float direction = model_.FellFacingLeft() ? 1.0f : -1.0f;
    const float roll = direction * 180.0f * Smooth(t);
    engine::Transform& art = chassis_->transform();
    const engine::Quat rotation = engine::Quat::Euler({0, 0, roll});
    art.SetLocalRotation(rotation);
    const engine::SpritePtr& picture = chassis_->sprite();
    if (picture == nullptr || !(scale > 0.0f))
        return;
    const engine::Rect bounds = picture->LocalBounds();
    Vec2 c{bounds.x + bounds.width / 2.0f, bounds.y + bounds.height / 2.0f};
    const Vec2 e{bounds.width / 2.0f, bounds.height / 2.0f};
    // Flipping mirrors the picture about its pivot, so an off-centre picture has its centre on the
    // other side.
    if (source_->flipX())
        c.x = -c.x;
    const float radians = roll / 57.29578f;
    const float sine = std::sin(radians);
    const float cosine = std::cos(radians);
    // The roll turns about the pivot, so the picture's centre moves and has to be lifted back.
    // With centre (0, 0.5) and half size (1, 0.5), a full roll puts the centre at -0.5, and the
    // formula below raises the picture by 0 + (0.5 + 0.5) = 1. The hop is divided by scale to stay
    // 0.38 in world units.
    const float rotatedCentreY = sine * c.x + cosine * c.y;
    // Keep the lowest point of the rolling picture on the ground, with a hop at mid-roll.
    const float up = c.y - e.y +
                     (e.x * std::fabs(sine) + e.y * std::fabs(cosine) - rotatedCentreY) +
                     0.38f * std::sin(engine::kPi * t) / scale;
    art.SetLocalPosition({0, up, 0});
}

void MotorSuspension2D::RenderFallenRider(float sincePhysics, float physicsStep) {
    if (sleepPoses_ == nullptr || !sleepPoses_->HasFrames())
        return;
    if (fallenRider_ == nullptr) {
        engine::GameObject& go = engine::GameObject::Create(FallenRiderObject);
        // He hangs beside the bike under the same parent, not under the rolling chassis, so the
        // roll does not carry him along.
        if (source_->gameObject().scene() != nullptr)
            go.transform().SetParent(source_->transform().parent());
        fallenRider_ = &go.AddComponent<engine::SpriteRenderer>();
    }
    const float scaleY = source_->transform().lossyScale().y;
    const MotorSuspensionModel::FallPose pose = model_.RiderFall(scaleY, sincePhysics, physicsStep);
    CopyLook(*fallenRider_);
    fallenRider_->SetEnabled(true);
    fallenRider_->SetForcedOff(false);
    // Falling plays the lying poses from 0.34 up to 1, so a fall half done shows 0.67. Getting up
    // plays them backwards: a Recovery of 0.25 shows 0.75.
    const float progress = pose.Recovery > 0.0f ? 1.0f - pose.Recovery
                                                : 0.34f + 0.66f * engine::Clamp01(pose.Progress);
    fallenRider_->SetSprite(sleepPoses_->SleepPose(progress));
    // Has to follow CopyLook, which wrote the bike's own order.
    fallenRider_->SetSortingOrder(pose.SortingOrder);
    const float z = source_->transform().position().z;
    fallenRider_->transform().SetPosition({pose.Position.x, pose.Position.y, z});
    fallenRider_->transform().SetLocalScale(source_->transform().lossyScale());
}

}  // namespace kv
