#pragma once
// PlayerCaughtPanic: a player caught pickpocketing stands frozen in panic, with the touch
// controls off the screen, until the mark on his record is cleared. The panic only begins when
// the component starts with the mark already set; the 3D look plays its panic clip from this
// clock. The 2D rig has no panic frames of its own, so the sprite keeps its last frame.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/player/looks/PlayerLookSources.h"

namespace engine {
class Animator;
class CanvasGroup;
}  // namespace engine

namespace kv {

class LifeGameSession;
class PlayerHitReaction;
class PlayerLocomotion2D;

class PlayerCaughtPanic : public engine::Component, public PlayerPanicSource {
public:
    // The HUD groups hidden while he panics.
    static constexpr const char* ControlPaths[] = {"Gameplay HUD/Safe Area/Touch Controls",
                                                   "Gameplay HUD/Safe Area/Action Buttons"};

    bool IsPanicking() const override;
    float PanicElapsed() const override { return elapsed_; }
    bool Active() const { return active_; }

    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnDisable() override;
    void OnApplicationFocus(bool hasFocus) override { paused_ = !hasFocus; }
    void OnApplicationPause(bool paused) override { paused_ = paused; }

private:
    struct ControlState {
        engine::Ref<engine::CanvasGroup> group;
        float alpha = 1.0f;
        bool interactable = true;
        bool raycasts = true;
    };

    void Begin();
    void End();
    void HideControls();
    bool Marked() const;

    engine::Ref<LifeGameSession> session_;
    PlayerLocomotion2D* player_ = nullptr;
    PlayerHitReaction* hit_ = nullptr;
    engine::Animator* animator_ = nullptr;
    std::vector<ControlState> controls_;
    float elapsed_ = 0.0f;
    bool active_ = false;
    bool paused_ = false;
    bool resumeAnimator_ = false;
};

}  // namespace kv
