/*
 * Plays one crash from impact to getting up, with a timeline object deciding the phase and this
 * component carrying it out. Begin stores the figure's resting look, takes the control lock and
 * charges the damage. Each fixed step then moves the body by the timeline's slide and asks whether
 * the crash may end, while LateUpdate redraws the figure from the elapsed time. Finish puts the
 * stored look back, so Begin has to capture it before ApplyLook first changes it. The trail
 * outlives the crash and is drained afterwards.
 */
#include "game/scenes/uturn/TopDownPlayerCrash.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/world/LineRenderer.h"
#include "engine/world/Rigidbody2D.h"
#include "engine/world/SpriteRenderer.h"
#include "game/core/session/LifeGameSession.h"
#include "game/core/sound/GameplaySfx.h"
#include "game/phone/bag/InventoryUI.h"
#include "game/player/travel/OjekMapWindow.h"
#include "game/scenes/uturn/HighwayCrashEffect.h"
#include "game/scenes/uturn/TopDownPlayerController.h"
#include "game/scenes/uturn/TopDownTrafficScene.h"
#include "game/street_jobs/uturn/TopDownWorkBalance.h"

namespace kv {
namespace {

constexpr float kPi = 3.14159265f;
constexpr engine::Color kHurt{1.0f, 0.35f, 0.2f, 1.0f};
constexpr engine::Color kRingLow{1.0f, 0.2f, 0.02f, 1.0f};
constexpr engine::Color kRingHigh{1.0f, 235.0f / 255.0f, 4.0f / 255.0f, 1.0f};
// Share of his height the figure keeps while lying, both during the wait on the ground and when
// dead.
constexpr float kLyingScaleY = 0.65f;

float Clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}

engine::Color Blend(engine::Color a, engine::Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
}

engine::Quat Turn(float degrees) {
    return engine::Quat::AngleAxis(degrees, {0, 0, 1});
}

}  // namespace

void TopDownPlayerCrash::Configure(HighwayCrashEffect* effect, engine::LineRenderer* trail) {
    screenEffect_ = effect;
    flightTrail_ = trail;
}

void TopDownPlayerCrash::Awake() {
    Cache();
}

void TopDownPlayerCrash::Cache() {
    controller_ = GetComponent<TopDownPlayerController>();
    body_ = GetComponent<engine::Rigidbody2D>();
    // The sprite is reached through the controller's visual, so it stays unset until the
    // controller has been given one.
    if (controller_ != nullptr && controller_->Visual() != nullptr)
        sprite_ = controller_->Visual()->gameObject().GetComponent<engine::SpriteRenderer>();
    if (engine::GameObject* ring = gameObject().FindChild(RingObject))
        ring_ = ring->GetComponent<engine::SpriteRenderer>();
    if (const engine::Scene* scene = gameObject().scene())
        world_ = scene->FindFirstObjectOfType<TopDownTrafficScene>(true);
}

bool TopDownPlayerCrash::Dead() const {
    // Without a controller or session he counts as alive, so Finish then unlocks the controls
    // where there is a controller.
    const LifeGameSession* session = controller_ != nullptr ? controller_->Session() : nullptr;
    return session != nullptr && session->State().vitals.IsDead();
}

void TopDownPlayerCrash::Begin(float impactSpeed, engine::Vec2 vehicleDirection) {
    // The finite test is needed on its own: a NaN speed compares false with the minimum and would
    // pass it, and infinity would exceed it.
    if (!timeline_.CanBeHit() || !std::isfinite(impactSpeed) ||
        impactSpeed <= TopDownCrashTimeline::MinImpact)
        return;
    // Awake may have run before the controller received its visual, so the lookups are repeated
    // while either is missing.
    if (controller_ == nullptr || sprite_ == nullptr)
        Cache();
    LifeGameSession* session = controller_ != nullptr ? controller_->Session() : nullptr;
    if (session == nullptr)
        session = LifeGameSession::FindInScene(gameObject().scene());
    // Nothing has been changed up to here, so giving up leaves no lock, no altered look and no
    // started timeline behind.
    if (session == nullptr) {
        engine::Log::Error(MissingSessionError, this);
        return;
    }
    if (session->State().vitals.IsDead())
        return;
    if (const engine::Scene* scene = gameObject().scene()) {
        // Open windows are closed before the crash takes the control lock below, so a lock
        // released by a closing window cannot undo the crash's own.
        if (auto* bag = scene->FindFirstObjectOfType<InventoryUI>(false); bag && bag->IsOpen())
            bag->Close();
        if (auto* map = scene->FindFirstObjectOfType<OjekMapWindow>(true); map && map->IsShown())
            map->Close();
    }
    timeline_.Begin(impactSpeed, vehicleDirection);
    // ApplyLook computes every pose from these stored values, never from the current one, so spin,
    // lift and scale do not build up from frame to frame.
    if (controller_ != nullptr && controller_->Visual() != nullptr) {
        const engine::Transform& visual = *controller_->Visual();
        originalScale_ = visual.localScale();
        originalOffset_ = visual.localPosition();
        originalRotation_ = visual.localRotation();
    }
    if (sprite_ != nullptr)
        originalColor_ = sprite_->color();
    if (ring_ != nullptr)
        originalRingColor_ = ring_->color();
    if (controller_ != nullptr)
        controller_->SetControlsLocked(true);
    if (body_ != nullptr)
        body_->SetVelocity({});
    // Points left from an earlier flight are dropped first, so the new trail starts at the place
    // of impact.
    trail_.clear();
    Trail(true);
    if (screenEffect_ != nullptr)
        screenEffect_->Trigger();
    GameplaySfx::Play("VehicleCrash", 1.0f, 0.0f);
    ApplyLook();
    RentalGameState& state = session->State();
    // With this state active the hit still plays in full, but the vitals are untouched and there
    // is nothing to refresh or save.
    if (!state.BatuBacanActive()) {
        TopDownWorkBalance::ApplyImpact(&state.vitals, impactSpeed);
        session->Refresh();
        // Saved as it stands; a failure shows the HUD's notice until a save succeeds.
        session->TrySave();
    }
}

void TopDownPlayerCrash::FixedUpdate() {
    const float dt = engine::Time::fixedDeltaTime();
    if (paused_ || dt <= 0.0f)
        return;
    // Activity is read before Slide, so the step is judged by the state it began in. Slide is
    // called even with no crash running, and its result is then dropped.
    const bool active = timeline_.IsActive();
    const engine::Vec2 slide = timeline_.Slide(dt);
    if (!active)
        return;
    if (body_ != nullptr) {
        // A throw toward the edge of the screen stops at the view's margin instead of carrying him
        // out of sight.
        const engine::Vec2 at = TopDownPlayerController::ClampToView(body_->position() + slide);
        body_->SetPosition(at);
        body_->SetVelocity({});
    }
    Trail(!timeline_.IsFlying() ? false : true);
    // Read back after the move, so safety is judged where he now is. Without a traffic scene every
    // spot counts as safe and he is not relocated.
    const engine::Vec2 here = body_ != nullptr ? body_->position() : engine::Vec2{};
    const bool safe = world_ == nullptr || world_->IsRecoveryAreaSafe(here);
    switch (timeline_.Check(dt, safe)) {
        case TopDownCrashTimeline::Settle::Lying:
            ApplyLook();
            return;
        case TopDownCrashTimeline::Settle::RelocateAndFinish:
            // A dead player is left where he fell. If the search finds no spot, the living one
            // gets up where he lies.
            if (world_ != nullptr && body_ != nullptr && !Dead()) {
                engine::Vec2 spot = here;
                if (world_->TryFindSafeRecoveryPosition(here, spot))
                    body_->SetPosition(spot);
            }
            Finish();
            return;
        case TopDownCrashTimeline::Settle::Finish:
            Finish();
            return;
    }
}

void TopDownPlayerCrash::LateUpdate() {
    if (timeline_.IsActive())
        ApplyLook();
    else if (!trail_.empty())
        Trail(false);
}

void TopDownPlayerCrash::ApplyLook() {
    // The tiny minimum keeps the division below valid when the flight has no duration.
    const float flight = std::max(timeline_.FlightDuration(), 0.0001f);
    const float elapsed = timeline_.Elapsed();
    const float t = Clamp01(elapsed / flight);
    const bool flying = elapsed < flight;
    // Half a sine wave, used for both height and size: at half the flight the lift is 0.35, the
    // scale 1.35 and the turn 180 degrees. Both ends return to zero lift.
    const float lift = flying ? 0.35f * std::sin(kPi * t) : 0.0f;
    if (controller_ != nullptr && controller_->Visual() != nullptr) {
        engine::Transform& visual = *controller_->Visual();
        visual.SetLocalPosition(originalOffset_ + engine::Vec3{0, lift, 0});
        visual.SetLocalRotation(originalRotation_ * Turn(flying ? 360.0f * t : 90.0f));
        visual.SetLocalScale(flying
                                 ? originalScale_ * (1.0f + lift)
                                 : engine::Vec3{originalScale_.x, originalScale_.y * kLyingScaleY,
                                                originalScale_.z});
    }
    // The blend swings between 0.1 and 0.5 toward the hurt colour, nearly three times a second, so
    // his own colours always show through.
    if (sprite_ != nullptr)
        sprite_->SetColor(
            Blend(originalColor_, kHurt, Clamp01(0.3f + 0.2f * std::sin(18.0f * elapsed))));
    if (ring_ != nullptr)
        ring_->SetColor(Blend(kRingLow, kRingHigh, Clamp01((std::sin(12.0f * elapsed) + 1) / 2)));
}

void TopDownPlayerCrash::Finish() {
    // OnDisable also calls this. Without a running crash the stored look may never have been
    // captured and must not be applied.
    if (!timeline_.IsActive())
        return;
    const bool dead = Dead();
    timeline_.Finish(dead);
    if (controller_ != nullptr && controller_->Visual() != nullptr) {
        engine::Transform& visual = *controller_->Visual();
        visual.SetLocalPosition(originalOffset_);
        visual.SetLocalRotation(originalRotation_);
        visual.SetLocalScale(originalScale_);
        // The full reset above comes first, so a dead figure lies at its resting offset, even if
        // the crash was cut short in mid-air.
        if (dead) {
            visual.SetLocalRotation(originalRotation_ * Turn(90.0f));
            visual.SetLocalScale(
                {originalScale_.x, originalScale_.y * kLyingScaleY, originalScale_.z});
        }
    }
    if (sprite_ != nullptr)
        sprite_->SetColor(originalColor_);
    if (ring_ != nullptr)
        ring_->SetColor(originalRingColor_);
    if (body_ != nullptr)
        body_->SetVelocity({});
    Trail(false);
    // A dead player keeps the controls lock the crash took.
    if (!dead && controller_ != nullptr)
        controller_->SetControlsLocked(false);
}

void TopDownPlayerCrash::Trail(bool emitting) {
    if (flightTrail_ == nullptr)
        return;
    // While emitting, the oldest point makes room once there are more than TrailPoints; otherwise
    // each call shortens the tail by one. The line is updated even when the list becomes empty,
    // which clears the last of it.
    if (emitting && body_ != nullptr) {
        const engine::Vec2 p = body_->position();
        trail_.push_back({p.x, p.y, 0.0f});
        if (trail_.size() > TrailPoints)
            trail_.erase(trail_.begin());
    } else if (!trail_.empty()) {
        // Stopped emitting: the tail catches up with the figure.
        trail_.erase(trail_.begin());
    }
    flightTrail_->SetPositions(trail_);
}

}  // namespace kv
