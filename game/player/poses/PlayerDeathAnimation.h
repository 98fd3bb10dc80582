#pragma once
// PlayerDeathAnimation: the death presentation of the player, and a knockdown (fall, lie, get
// up) when a vehicle hits him without killing him. It shows its lying frames on the sprite,
// lends them to the sleep popup and the fallen rider, and feeds the 3D look its pose time; a
// look without frames plays over modelPoseDuration. While it plays nothing moves the body.

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Sprite.h"
#include "game/player/locomotion/PlayerHitState.h"
#include "game/player/poses/DeathPoseClock.h"

namespace engine {
class Animator;
class SpriteRenderer;
}  // namespace engine

namespace kv {

class PlayerHitReaction;
class PlayerLocomotion2D;

class PlayerDeathAnimation : public engine::Component, public PlayerHitState {
public:
    PlayerDeathAnimation();

    void Configure(std::vector<engine::SpritePtr> frames) { frames_ = std::move(frames); }
    float fps = 8.0f;
    float modelPoseDuration = 0.0f;

    void BeginDeath();
    void BeginKnockdown();

    bool IsPlaying() const { return clock_.Playing(); }
    bool IsKnockedDown() const { return clock_.KnockedDown(); }
    float Duration() const;
    float PoseTime() const { return clock_.PoseTime(); }
    bool HasPresentation() const { return !frames_.empty() || modelPoseDuration > 0.0f; }
    bool IsComplete() const { return clock_.Complete(); }
    bool HasFrames() const { return !frames_.empty(); }
    // A lying frame by progress (1: the last), for the bed and the fallen rider.
    engine::SpritePtr SleepPose(float progress) const;
    bool IsTakingHit() const override { return clock_.Playing() && clock_.KnockedDown(); }
    void SetPaused(bool paused) { paused_ = paused; }

    void Awake() override;
    void Update() override;
    void LateUpdate() override;
    void OnDisable() override;
    void OnApplicationFocus(bool hasFocus) override { paused_ = !hasFocus; }
    void OnApplicationPause(bool paused) override { paused_ = paused; }
    std::unique_ptr<engine::Component> Clone() const override;

private:
    void Advance(float seconds);
    void ApplyFrame();
    void Restore();
    bool Dead() const;

    std::vector<engine::SpritePtr> frames_;
    PlayerLocomotion2D* player_ = nullptr;
    engine::SpriteRenderer* visual_ = nullptr;
    engine::Animator* animator_ = nullptr;
    engine::SpritePtr previousSprite_;
    DeathPoseClock clock_;
    bool resumeAnimator_ = false;
    bool paused_ = false;
};

}  // namespace kv
