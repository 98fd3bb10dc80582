/*
 * Plays lying frames over the player's sprite, driven by DeathPoseClock, for both a death and a
 * survivable knockdown. BeginDeath saves the sprite and the animator's state and starts the clock;
 * BeginKnockdown does the same and restarts the clock as a knockdown. Update follows the
 * locomotion's dead flag and advances the clock, and LateUpdate reapplies the frame and holds the
 * body still. Restore gives back the saved state when a knockdown ends, the player is alive again
 * or the component is disabled.
 */
#include "game/player/poses/PlayerDeathAnimation.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/world/Animator.h"
#include "engine/world/ExecutionOrder.h"
#include "engine/world/Rigidbody2D.h"
#include "engine/world/SpriteRenderer.h"
#include "game/player/locomotion/PlayerLocomotion2D.h"
#include "game/player/poses/PlayerHitReaction.h"

namespace kv {

PlayerDeathAnimation::PlayerDeathAnimation() {
    SetExecutionOrder(engine::ExecutionOrder::kDeathAnimation);
}

void PlayerDeathAnimation::Awake() {
    player_ = gameObject().GetComponent<PlayerLocomotion2D>();
    visual_ = gameObject().GetComponent<engine::SpriteRenderer>();
    animator_ = gameObject().GetComponent<engine::Animator>();
}

float PlayerDeathAnimation::Duration() const {
    return DeathPoseClock::DurationOf(static_cast<int>(frames_.size()), fps, modelPoseDuration);
}

bool PlayerDeathAnimation::Dead() const {
    return player_ != nullptr && player_->IsDead();
}

engine::SpritePtr PlayerDeathAnimation::SleepPose(float progress) const {
    if (frames_.empty())
        return nullptr;
    const int count = static_cast<int>(frames_.size());
    // Progress 1 would index one past the end, hence the cap: with 4 frames, 0.5 gives frame 2,
    // and 1.0 gives 4, capped to 3.
    const int i = std::min(count - 1, static_cast<int>(std::floor(engine::Clamp01(progress) *
                                                                  static_cast<float>(count))));
    return frames_[static_cast<std::size_t>(i)];
}

// Does nothing while the clock is playing, so the saved sprite and animator state are not
// overwritten by the death pose itself.
void PlayerDeathAnimation::BeginDeath() {
    if (clock_.Playing() || !HasPresentation())
        return;
    // The recoil is cancelled before the animator is read: it keeps the animator off, and that
    // false would otherwise be saved as the state to return to.
    if (auto* hit = gameObject().GetComponent<PlayerHitReaction>())
        hit->CancelReaction();
    previousSprite_ = visual_ != nullptr ? visual_->sprite() : nullptr;
    resumeAnimator_ = animator_ != nullptr && animator_->enabled();
    clock_.Begin(Duration(), false);
    if (player_ != nullptr)
        player_->ResetInput();
    if (animator_ != nullptr)
        animator_->SetEnabled(false);
    if (visual_ != nullptr)
        visual_->SetEnabled(true);
    ApplyFrame();
}

void PlayerDeathAnimation::BeginKnockdown() {
    if (Dead() || clock_.Playing() || !HasPresentation())
        return;
    BeginDeath();
    // BeginDeath has saved the state and started the clock as a death; this second Begin restarts
    // it as a knockdown.
    clock_.Begin(Duration(), true);
}

void PlayerDeathAnimation::Update() {
    if (Dead()) {
        if (!clock_.Playing())
            BeginDeath();
        // A knockdown still running when the player dies is turned into a death before the clock
        // advances, so he does not get up.
        clock_.BecomeDeath();
        Advance(engine::Time::deltaTime());
        return;
    }
    // A clock that plays with the player neither dead nor knocked down is left from a death he has
    // come back from, so the old look is restored.
    if (!clock_.KnockedDown()) {
        if (clock_.Playing())
            Restore();
        return;
    }
    Advance(engine::Time::deltaTime());
}

void PlayerDeathAnimation::Advance(float seconds) {
    if (!clock_.Playing() || paused_)
        return;
    if (!clock_.Advance(seconds)) {
        // Restore returns at once on a clock that is not playing, so without this restart the
        // saved sprite and animator would never be put back.
        clock_.Begin(Duration(), false);  // still playing for the restore below
        Restore();
        return;
    }
    ApplyFrame();
}

// Repeats the freeze late in the frame, so an animator switched on or a sprite changed by earlier
// updates does not show.
void PlayerDeathAnimation::LateUpdate() {
    if (!clock_.Playing())
        return;
    if (player_ != nullptr && player_->Body() != nullptr)
        player_->Body()->SetVelocity({0.0f, 0.0f});
    if (animator_ != nullptr)
        animator_->SetEnabled(false);
    ApplyFrame();
}

void PlayerDeathAnimation::ApplyFrame() {
    if (frames_.empty() || visual_ == nullptr)
        return;
    const int i = DeathPoseClock::FrameAt(clock_.PoseTime(), static_cast<int>(frames_.size()), fps);
    visual_->SetSprite(frames_[static_cast<std::size_t>(i)]);
}

void PlayerDeathAnimation::Restore() {
    if (!clock_.Playing())
        return;
    clock_.Stop();
    if (visual_ != nullptr && previousSprite_ != nullptr)
        visual_->SetSprite(previousSprite_);
    previousSprite_.reset();
    if (animator_ != nullptr) {
        animator_->SetEnabled(resumeAnimator_);
        // OnDisable also leads here, possibly with the object inactive, so the animator is stepped
        // only when the object is active in the hierarchy.
        if (resumeAnimator_ && gameObject().activeInHierarchy())
            animator_->Update(0.0f);
    }
}

void PlayerDeathAnimation::OnDisable() {
    Restore();
}

// Copies the frames and timings only. The clock, the saved sprite and the component pointers
// belong to one player, and the copy's Awake finds its own.
std::unique_ptr<engine::Component> PlayerDeathAnimation::Clone() const {
    auto copy = std::make_unique<PlayerDeathAnimation>();
    copy->frames_ = frames_;
    copy->fps = fps;
    copy->modelPoseDuration = modelPoseDuration;
    return copy;
}

}  // namespace kv
