/*
 * Takes over the player's look for one search and gives it back afterwards. Begin saves the
 * sprite, flip and animator state and picks the model clip or the sprite frames; Show then
 * advances whichever was picked, and End restores what was saved. Each Begin needs its End before
 * the next one, or the saved look would be replaced by a search frame.
 */
#include "game/residential/ScavengePose.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/three/Model3D.h"
#include "engine/world/Animator.h"
#include "engine/world/SpriteRenderer.h"
#include "game/player/effects/PlayerSmoking.h"
#include "game/player/locomotion/PlayerLocomotion2D.h"
#include "game/player/looks/TovanPlayerVisual.h"

namespace kv {

void ScavengePose::Configure(PlayerLocomotion2D* player, TovanPlayerVisual* model) {
    player_ = player;
    model_ = model;
}

void ScavengePose::SetFrames(std::span<const engine::SpritePtr> frames) {
    frames_.assign(frames.begin(), frames.end());
}

// Null tells Begin to use the sprite frames and the caller's fallback length.
ScavengePose::ClipPtr ScavengePose::FindClip(bool bin) const {
    const TovanPlayerVisual* model = model_.get();
    if (model == nullptr || !model->Available() || model->characterModel == nullptr)
        return nullptr;
    ClipPtr clip = model->characterModel->FindClip(bin ? BinClip : PickupClip);
    // Only a body clip of some length poses the humanoid; anything else falls back to frames.
    if (clip == nullptr || !(clip->length > 0.0f) || !clip->Animates("Hips"))
        return nullptr;
    return clip;
}

float ScavengePose::Begin(bool bin, float fallbackSeconds) {
    PlayerLocomotion2D* player = player_.get();
    // With no player the pose stays inactive, so the Show and End calls that follow do nothing.
    if (player == nullptr)
        return fallbackSeconds;
    active_ = true;
    if (auto* smoking = player->GetComponent<PlayerSmoking>())
        smoking->SetActive(false);
    if (const engine::SpriteRenderer* visual = player->Visual()) {
        previousSprite_ = visual->sprite();
        previousFlip_ = visual->flipX();
    }
    // The animator's earlier state is kept because it may have been off already; End must not
    // switch it on then.
    if (engine::Animator* animator = player->Animator()) {
        previousAnimator_ = animator->enabled();
        animator->SetEnabled(false);
    }
    clip_ = FindClip(bin);
    if (clip_ == nullptr)
        return fallbackSeconds;
    // FindClip returns a clip only when the model is alive, so model_ needs no check here.
    model_->SetScavengePose(clip_, 0.0f);
    return clip_->length;
}

void ScavengePose::Show(float elapsed, float duration) {
    if (!active_)
        return;
    if (clip_ != nullptr) {
        if (TovanPlayerVisual* model = model_.get())
            model->SetScavengePose(clip_, elapsed);
        return;
    }
    engine::SpriteRenderer* visual = player_ ? player_->Visual() : nullptr;
    if (visual == nullptr || frames_.empty() || !(duration > 0.0f))
        return;
    // Spreads the frames evenly over the duration and holds the last one. With 4 frames over 2
    // seconds, 1.0 shows frame 2, and 2.0 would give 4 but is capped at 3. A negative elapsed time
    // shows frame 0.
    const auto count = static_cast<float>(frames_.size());
    const auto frame = static_cast<std::size_t>(
        std::min(count - 1.0f, std::floor(std::max(0.0f, elapsed) / duration * count)));
    if (visual->sprite() != frames_[frame])
        visual->SetSprite(frames_[frame]);
}

void ScavengePose::End() {
    // A second End returns here, so it cannot put an outdated sprite back on the player.
    if (!active_)
        return;
    active_ = false;
    clip_ = nullptr;
    // The model is released before the player check, so it drops the clip even when the player is
    // gone.
    if (TovanPlayerVisual* model = model_.get())
        model->SetScavengePose(nullptr, 0.0f);
    PlayerLocomotion2D* player = player_.get();
    if (player == nullptr)
        return;
    if (engine::SpriteRenderer* visual = player->Visual()) {
        visual->SetSprite(previousSprite_);
        visual->SetFlipX(previousFlip_);
    }
    if (engine::Animator* animator = player->Animator())
        animator->SetEnabled(previousAnimator_);
    previousSprite_ = nullptr;
}

}  // namespace kv
