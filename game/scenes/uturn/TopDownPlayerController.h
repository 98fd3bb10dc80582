#pragma once
// TopDownPlayerController: the walking player of the U-turn job, seen from above. Each frame it
// turns the stick (or, while the stick is not held, the keys) into a wanted velocity; each fixed
// step it moves the body toward it, keeps him inside the camera's view and slides him along
// the cars instead of through them. Its two locks are the ones every window puts on a player.

#include <optional>
#include <vector>

#include "engine/base/Math.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Rect.h"
#include "game/core/life/PlayerMotion.h"
#include "game/player/controls/PlayerControlLock.h"
#include "game/scenes/uturn/TopDownHudBlocks.h"

namespace engine {
class Rigidbody2D;
class Transform;
}  // namespace engine

namespace kv {

class HorizontalJoystick;
class LifeGameSession;
class SprintToggle;
class TopDownTrafficScene;

class TopDownPlayerController : public engine::Component,
                                public PlayerMotionSource,
                                public PlayerControlLock {
public:
    static constexpr float LockedJoystickAlpha = 0.4f;
    static constexpr float ViewMargin = 0.65f;
    static constexpr float Radius = 0.28f;
    // Where he steps out on the pavement below the road when a trip or a save would put him in
    // a lane.
    static constexpr float PavementY = -9.7f;

    float walkSpeed = 4.6f;
    // Barely above walking: on the road he hurries, he does not sprint.
    float runSpeed = 4.7f;
    float acceleration = 22.0f;

    // ---- the locks
    bool IsControlLocked() const override { return controlsLocked_ || phoneInputLocked_; }
    bool HasControlLock() const override { return controlsLocked_; }
    void SetControlsLocked(bool locked) override;
    void SetPhoneInputLocked(bool locked) override;
    engine::Vec2 StandingPosition() const override { return BodyPosition(); }
    // Off the lanes: a point inside the road moves to the pavement nearest it, then to the
    // nearest spot no car is about to reach.
    void PlaceAt(engine::Vec2 position) override;

    PlayerMotion CurrentMotion() const override;

    engine::Vec2 MovementInput() const { return movementInput_; }
    bool IsRunning() const { return running_; }
    engine::Vec2 RequestedVelocity() const { return requestedVelocity_; }
    engine::Vec2 BodyPosition() const;
    engine::Rigidbody2D* Body() const { return body_; }
    engine::Transform* Visual() const { return visual_; }
    HorizontalJoystick* Joystick() const { return joystick_; }
    LifeGameSession* Session() const;
    void BindSession(LifeGameSession* session);
    void Configure(engine::Transform* visual, HorizontalJoystick* joystick, SprintToggle* sprint);

    // The point inside the camera's view shrunk by the margin (unchanged without an
    // orthographic main camera).
    static std::optional<engine::Rect> OpenView();
    static engine::Vec2 ClampToView(engine::Vec2 point);
    // The same, his body also kept clear of the HUD's controls: one standing under a button
    // could neither be seen nor tapped past.
    engine::Vec2 ClampToOpenView(engine::Vec2 point) const;
    static constexpr float ControlGap = 0.1f;
    // Off the lanes: on the pavement (beyond the road's edge by more than his radius) as it is,
    // else the nearest pavement point on the side he is on.
    static engine::Vec2 OffTheLanes(engine::Vec2 point);

    void Awake() override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnApplicationFocus(bool hasFocus) override { Suspend(!hasFocus); }
    void OnApplicationPause(bool paused) override { Suspend(paused); }

private:
    bool Dead() const;
    void Apply(engine::Vec2 axis, bool run);
    void RefreshLocks();
    void ResetInput();
    void Suspend(bool paused);
    void FindHudControls();

    HorizontalJoystick* joystick_ = nullptr;
    SprintToggle* sprint_ = nullptr;
    engine::Transform* visual_ = nullptr;
    engine::Rigidbody2D* body_ = nullptr;
    TopDownTrafficScene* highway_ = nullptr;
    mutable engine::Ref<LifeGameSession> session_;
    engine::Vec2 requestedVelocity_;
    engine::Vec2 movementInput_;
    bool running_ = false;
    bool paused_ = false;
    bool controlsLocked_ = false;
    bool phoneInputLocked_ = false;
    TopDownHudBlocks hud_;
    std::vector<engine::Rect> screenControls_;
    std::vector<engine::Rect> worldControls_;  // on the road, in metres
};

}  // namespace kv
