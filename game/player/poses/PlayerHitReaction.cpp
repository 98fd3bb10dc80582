/*
 * Plays a short recoil when the player is struck. React saves the sprite's and animator's state,
 * picks the direction and restarts the clock; Update advances it, and ApplyFrame draws the throw
 * on a child sprite while the real one is forced off. If the humanoid look shows its model, the
 * child sprite is switched off instead. CancelReaction is the one way out, used at the end of the
 * time, on disable, and by the death and panic components before they take over.
 */
#include "game/player/poses/PlayerHitReaction.h"

#include <cmath>

#include "engine/base/Random.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/world/Animator.h"
#include "engine/world/ExecutionOrder.h"
#include "engine/world/Rigidbody2D.h"
#include "engine/world/SpriteRenderer.h"
#include "game/core/sound/GameplaySfx.h"
#include "game/player/locomotion/PlayerHumanoidLook.h"
#include "game/player/locomotion/PlayerLocomotion2D.h"

namespace kv {

PlayerHitReaction::PlayerHitReaction() {
    SetExecutionOrder(engine::ExecutionOrder::kHitReaction);
}

void PlayerHitReaction::Awake() {
    player_ = gameObject().GetComponent<PlayerLocomotion2D>();
    animator_ = gameObject().GetComponent<engine::Animator>();
    visual_ = gameObject().GetComponent<engine::SpriteRenderer>();
}

// Returns the first component that is a PlayerHumanoidLook, or null, so callers must check the
// result.
PlayerHumanoidLook* PlayerHitReaction::Look() const {
    for (std::size_t i = 0; i < gameObject().componentCount(); ++i)
        if (auto* look = dynamic_cast<PlayerHumanoidLook*>(gameObject().GetComponentAt(i)))
            return look;
    return nullptr;
}

float PlayerHitReaction::Strength(float elapsed, float length) {
    // A length of zero or less counts as finished, giving strength 0. A quarter of the way
    // through, x = 0.25 gives 1 - (0.1875 - 0.03125) = 0.84375; halfway gives 0.5.
    const float x = length > 0.0f ? engine::Clamp01(elapsed / length) : 1.0f;
    return 1.0f - (3.0f * x * x - 2.0f * x * x * x);
}

void PlayerHitReaction::React(engine::Vec2 attacker, bool playSound) {
    // Written as a negated comparison so that a NaN length is refused along with zero and negative
    // ones.
    if (!isActiveAndEnabled() || !(hitSeconds_ > 0.0f) || animator_ == nullptr ||
        visual_ == nullptr || visual_->sprite() == nullptr)
        return;
    if (player_ != nullptr && player_->IsDead())
        return;
    if (playSound)
        GameplaySfx::Play("Hit", 1.0f, 0.12f, true, false);
    // State is saved only on the first hit. A second hit during a recoil would otherwise record
    // the animator as off and the sprite as forced off, and they would stay that way.
    if (!reacting_) {
        // The look lets go of the sprite first, so the values saved below are those after the
        // release.
        if (PlayerHumanoidLook* look = Look())
            look->ReleaseSprite();
        resumeAnimator_ = animator_->enabled();
        wasRenderingOff_ = visual_->forcedOff();
        impactSprite_ = visual_->sprite();
        impactFlipX_ = visual_->flipX();
    }
    const engine::Rigidbody2D* body = player_ != nullptr ? player_->Body() : nullptr;
    const float x = body != nullptr ? body->position().x : transform().position().x;
    // An attacker at x = 2 and a player at x = 5 give 1, a throw to the right. Equal positions
    // give -1.
    direction_ = attacker.x < x ? 1.0f : -1.0f;
    elapsed_ = 0.0f;
    reacting_ = true;
    alternate_ = engine::SharedRandom().Value() < 0.5f;
    animator_->SetEnabled(false);
    if (player_ != nullptr)
        player_->ResetInput();
    ApplyFrame();
}

void PlayerHitReaction::Update() {
    if (!reacting_ || paused_)
        return;
    const float dt = engine::Time::deltaTime();
    // A zero, negative or non-finite step is dropped, so it cannot spoil elapsed_.
    if (!(dt > 0.0f) || !std::isfinite(dt))
        return;
    elapsed_ += dt;
    if (elapsed_ >= hitSeconds_)
        CancelReaction();
    else
        ApplyFrame();
}

void PlayerHitReaction::LateUpdate() {
    if (reacting_)
        ApplyFrame();
}

void PlayerHitReaction::ApplyFrame() {
    const PlayerHumanoidLook* look = Look();
    if (look != nullptr && look->UsesModel()) {
        if (recoil_)
            recoil_->SetEnabled(false);
        return;
    }
    if (visual_ == nullptr)
        return;
    // The child sprite is made on first need and reused by later hits.
    if (!recoil_) {
        engine::GameObject& go = engine::GameObject::Create("Hit Recoil", &gameObject());
        recoil_ = engine::Ref<engine::SpriteRenderer>(&go.AddComponent<engine::SpriteRenderer>());
    }
    engine::SpriteRenderer& r = *recoil_;
    r.SetSprite(impactSprite_);
    r.SetFlipX(impactFlipX_);
    r.SetFlipY(visual_->flipY());
    r.SetSharedMaterial(visual_->sharedMaterial());
    r.SetColor(visual_->color());
    r.SetSortingLayer(visual_->sortingLayer());
    r.SetSortingOrder(visual_->sortingOrder());
    // The copy shows only if the player's own sprite would have, so a player hidden before the hit
    // stays hidden.
    r.SetEnabled(visual_->enabled() && !wasRenderingOff_);
    visual_->SetForcedOff(true);
    // Offset and tilt share one strength, so both start full at impact and reach rest together.
    // The angle's sign is opposite to the throw's.
    const float k = Strength(elapsed_, hitSeconds_);
    r.transform().SetLocalPosition({ThrowDistance * k * direction_, 0.0f, 0.0f});
    r.transform().SetLocalRotation(
        engine::Quat::AngleAxis(-ThrowDegrees * k * direction_, engine::Vec3::Forward()));
}

void PlayerHitReaction::CancelReaction() {
    if (!reacting_)
        return;
    reacting_ = false;
    elapsed_ = 0.0f;
    if (recoil_)
        recoil_->SetEnabled(false);
    // Returns the forced-off flag to its value before the hit, not simply to false, since
    // something else may have set it.
    if (visual_ != nullptr)
        visual_->SetForcedOff(wasRenderingOff_);
    impactSprite_.reset();
    if (animator_ != nullptr) {
        animator_->SetEnabled(resumeAnimator_);
        if (resumeAnimator_ && gameObject().activeInHierarchy())
            animator_->Update(0.0f);
    }
}

void PlayerHitReaction::OnDisable() {
    CancelReaction();
}

// Carries over only the recoil's length; a copy starts without a running reaction and makes its
// own child sprite.
std::unique_ptr<engine::Component> PlayerHitReaction::Clone() const {
    auto copy = std::make_unique<PlayerHitReaction>();
    copy->hitSeconds_ = hitSeconds_;
    return copy;
}

}  // namespace kv
