#pragma once
// PlayerHitReaction: the short recoil of a player who is struck. While it plays the sprite
// animator stands still and the player cannot move; the 3D look, when it shows him, plays a
// recoil clip over the same time, otherwise a copy of the impact frame is thrown 0.14 units and
// tilted 14 degrees away from the attacker and eases back to rest.

#include <memory>

#include "engine/base/Math.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "game/player/locomotion/PlayerHitState.h"

namespace engine {
class Animator;
class SpriteRenderer;
}  // namespace engine

namespace kv {

class PlayerHumanoidLook;
class PlayerLocomotion2D;

class PlayerHitReaction : public engine::Component, public PlayerHitState {
public:
    static constexpr float ThrowDistance = 0.14f;
    static constexpr float ThrowDegrees = 14.0f;

    PlayerHitReaction();

    // The recoil's length (the hit clip's), set by the scene.
    void Configure(float hitSeconds) { hitSeconds_ = hitSeconds; }
    float ClipLength() const { return hitSeconds_; }

    // Starts or restarts a recoil away from the attacker's position.
    void React(engine::Vec2 attacker, bool playSound);
    void CancelReaction();
    void SetPaused(bool paused) { paused_ = paused; }

    bool IsReacting() const { return reacting_; }
    float Elapsed() const { return elapsed_; }
    bool UseAlternateClip() const { return alternate_; }
    float RecoilDirection() const { return direction_; }
    engine::SpriteRenderer* RecoilVisual() const { return recoil_.get(); }
    bool IsTakingHit() const override { return reacting_; }

    // 1 at impact easing to 0 at the end: 1 - s(clamp01(elapsed / length)), s = 3x^2 - 2x^3.
    static float Strength(float elapsed, float length);

    void Awake() override;
    void Update() override;
    void LateUpdate() override;
    void OnDisable() override;
    void OnApplicationFocus(bool hasFocus) override { paused_ = !hasFocus; }
    void OnApplicationPause(bool paused) override { paused_ = paused; }
    std::unique_ptr<engine::Component> Clone() const override;

private:
    void ApplyFrame();
    PlayerHumanoidLook* Look() const;

    float hitSeconds_ = 0.35f;
    PlayerLocomotion2D* player_ = nullptr;
    engine::Animator* animator_ = nullptr;
    engine::SpriteRenderer* visual_ = nullptr;
    engine::Ref<engine::SpriteRenderer> recoil_;
    engine::SpritePtr impactSprite_;
    float elapsed_ = 0.0f;
    float direction_ = 1.0f;
    bool paused_ = false;
    bool reacting_ = false;
    bool alternate_ = false;
    bool resumeAnimator_ = false;
    bool wasRenderingOff_ = false;
    bool impactFlipX_ = false;
};

}  // namespace kv
