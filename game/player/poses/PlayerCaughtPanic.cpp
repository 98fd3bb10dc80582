/*
 * Holds the player in place while the session's caughtPickpocket mark is set. Start looks up the
 * session and the sibling components, and Begin saves the animator's and the control groups' state
 * before switching them off. Update then advances the clock and watches the mark, while LateUpdate
 * enforces the freeze each frame. End puts the saved state back, whether the mark was cleared or
 * the component was disabled.
 */
#include "game/player/poses/PlayerCaughtPanic.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/world/Animator.h"
#include "engine/world/Rigidbody2D.h"
#include "game/core/session/LifeGameSession.h"
#include "game/player/locomotion/PlayerLocomotion2D.h"
#include "game/player/poses/PlayerHitReaction.h"

namespace kv {

bool PlayerCaughtPanic::Marked() const {
    // With the session gone the mark reads as unset, so Update ends the panic and the controls
    // come back.
    const LifeGameSession* session = session_.get();
    return session != nullptr && session->State().caughtPickpocket;
}

// Death or a running hit hides the panic and stops its clock, but active_ stays set, so the
// controls remain hidden and the panic resumes afterwards.
bool PlayerCaughtPanic::IsPanicking() const {
    if (!active_ || !Marked())
        return false;
    return player_ == nullptr || (!player_->IsDead() && !player_->IsTakingHit());
}

void PlayerCaughtPanic::Start() {
    session_ = LifeGameSession::FindInScene(gameObject().scene());
    player_ = GetComponent<PlayerLocomotion2D>();
    hit_ = GetComponent<PlayerHitReaction>();
    animator_ = GetComponent<engine::Animator>();
    if (Marked() && !active_)
        Begin();
}

void PlayerCaughtPanic::Begin() {
    elapsed_ = 0.0f;
    active_ = true;
    resumeAnimator_ = animator_ != nullptr && animator_->enabled();
    if (hit_ != nullptr)
        hit_->CancelReaction();
    if (animator_ != nullptr)
        animator_->SetEnabled(false);
    if (player_ != nullptr)
        player_->ResetInput();
    // Each group's own values are saved before HideControls overwrites them. A path that finds no
    // object, or an object without a CanvasGroup, is skipped.
    controls_.clear();
    for (const char* path : ControlPaths) {
        engine::GameObject* found = gameObject().scene()->Find(path);
        auto* group = found != nullptr ? found->GetComponent<engine::CanvasGroup>() : nullptr;
        if (group != nullptr)
            controls_.push_back({group, group->alpha, group->interactable, group->blocksRaycasts});
    }
    HideControls();
}

void PlayerCaughtPanic::End() {
    active_ = false;
    // A group destroyed during the panic yields null here and is passed over.
    for (const ControlState& state : controls_) {
        if (engine::CanvasGroup* group = state.group.get()) {
            group->alpha = state.alpha;
            group->interactable = state.interactable;
            group->blocksRaycasts = state.raycasts;
        }
    }
    controls_.clear();
    if (animator_ != nullptr)
        animator_->SetEnabled(resumeAnimator_);
}

void PlayerCaughtPanic::HideControls() {
    for (const ControlState& state : controls_) {
        if (engine::CanvasGroup* group = state.group.get()) {
            group->alpha = 0.0f;
            group->interactable = false;
            group->blocksRaycasts = false;
        }
    }
}

void PlayerCaughtPanic::Update() {
    if (!active_)
        return;
    if (!Marked()) {
        End();
        return;
    }
    if (!paused_ && IsPanicking())
        elapsed_ += engine::Time::deltaTime();
}

void PlayerCaughtPanic::LateUpdate() {
    if (!active_)
        return;
    // Other code may show the controls again or push the body: the panic holds over both.
    HideControls();
    if (player_ != nullptr) {
        if (engine::Rigidbody2D* body = player_->Body())
            body->SetVelocity({0.0f, 0.0f});
    }
}

// Without this, disabling the component in mid-panic would leave the controls hidden and the
// animator off.
void PlayerCaughtPanic::OnDisable() {
    if (active_)
        End();
}

}  // namespace kv
