#pragma once
// PlayerLocomotion2D: the player of the side-view streets. Each frame it turns the on-screen
// stick, the run toggle, the pedals and the keys into a wanted velocity; each fixed step it moves
// the body toward it inside the road strip. It also rides and pushes his own motorbike, charging
// the fuel of every fixed step once, and answers what the rest of the game asks of the player.
//
// The frame step and the fixed step interleave (zero or more fixed steps a frame), so both begin
// by settling the fuel of the last fixed step; input crosses from the frame step to the fixed
// step only through the wanted velocity and the lock flags.

#include <cstdint>
#include <optional>

#include "engine/base/Math.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "game/core/life/PlayerMotion.h"
#include "game/shops/ShowroomMotor.h"

namespace engine {
class Animator;
class Rigidbody2D;
class SpriteRenderer;
}  // namespace engine

namespace kv {

class HorizontalJoystick;
class LifeGameSession;
class MotorFuelTank;
class MotorPedalControls;
class PlayerHitState;
class PlayerMovementConstraint;
class RentalGameState;
class RoadBounds2D;
class SprintToggle;

class PlayerLocomotion2D : public engine::Component, public PlayerMotionSource {
public:
    static constexpr float MovingSqr = 0.0001f;
    static constexpr float PreviewCameraMargin = 0.65f;
    static constexpr const char* RoomScene = "KontrakanInterior";
    static constexpr const char* DerodeScene = "Derode";

    // ---- tuning (scene content may change these)
    float walkSpeed = 2.3f;
    float runSpeed = 4.7f;
    float acceleration = 22.0f;
    float motorSpeed = 6.2f;
    float motorAcceleration = 12.0f;
    float motorBraking = 24.0f;
    float motorScale = 1.0f;
    bool keyboardEnabled = true;
    bool keepInsidePreviewCamera = true;

    // ---- body queries (a missing life controller answers alive, rested and free)
    bool IsDead() const;
    bool IsTakingHit() const;
    bool IsCaught() const;
    bool IsExhausted() const;
    float StaminaSpeedMultiplier() const;
    // Windows, the phone, a duel or an overturned bike hold him; crowd-fight attacks do not count.
    bool InteractionLocked() const;
    bool HasInteractionLock() const { return interactionLocked_; }
    bool IsInDuel() const { return duelControlled_; }
    engine::Vec2 MovementInput() const { return movementInput_; }
    float HorizontalInput() const { return movementInput_.x; }
    bool IsRunning() const { return running_; }
    float WalkSpeed() const { return walkSpeed; }
    float RunSpeed() const { return runSpeed; }
    engine::Vec2 RequestedVelocity() const { return requestedVelocity_; }

    engine::Rigidbody2D* Body() const { return body_; }
    engine::Animator* Animator() const { return animator_; }
    engine::SpriteRenderer* Visual() const { return visual_; }
    RoadBounds2D* Road() const { return road_; }
    SprintToggle* SprintControl() const { return sprint_; }
    HorizontalJoystick* MovementJoystick() const { return joystick_; }
    LifeGameSession* Session() const { return session_; }

    // ---- commands
    void SetInteractionLocked(bool locked);
    void SetPhoneInputLocked(bool locked);
    void SetDuelControl(bool value);
    void SetCrowdCombat(bool active, bool actionLocked);
    // Stops at once and forgets the pending fuel step; the run toggle keeps its state.
    void StopLockedMovement();
    // StopLockedMovement, and the run toggle switched off.
    void ResetInput();
    void PositionForDuel(engine::Vec2 feet, bool faceLeft);
    void BindSession(LifeGameSession* owner);
    void Configure(HorizontalJoystick* stick, SprintToggle* runButton);
    void ConfigureRoad(RoadBounds2D* bounds);
    // The street's own limits on the body (vehicles of the city-centre street, the taxi
    // street's traffic); none by default.
    void ConfigureConstraint(PlayerMovementConstraint* constraint) { constraint_ = constraint; }

    // ---- the own motorbike
    std::optional<ShowroomMotor> ActiveMotor() const;
    MotorFuelTank MotorTank() const;
    bool MotorOutOfFuel() const;
    bool MotorDamaged() const;
    bool WantsToPushMotor() const { return pushingMotor_ || MotorDamaged(); }
    // Whether the bike's pictures can be shown now; otherwise he moves on foot even with a bike.
    bool MotorPosesAvailable() const;
    bool IsRidingMotor() const;
    bool CanDriveMotor() const { return IsRidingMotor() && !MotorOutOfFuel(); }
    bool HasOjolPassenger() const;
    bool CanShowMotorPush() const;
    bool IsPushingMotor() const { return WantsToPushMotor() && CanShowMotorPush(); }
    bool CanToggleMotorPush() const;
    float MotorSpeedMultiplier() const { return HasOjolPassenger() ? 2.0f : 1.0f; }
    float MotorSpeed() const { return motorSpeed * MotorSpeedMultiplier(); }
    bool InWorkshop() const { return motorInWorkshop_; }

    void ToggleMotorPush();
    void StopPushingMotor() { pushingMotor_ = false; }
    void SetMotorInWorkshop(bool value) { motorInWorkshop_ = value; }
    // Charges the fuel of the last fixed step; true when that stopped the bike on an empty tank.
    bool SettleMotorFuel();
    void ReleaseMotorPedals();
    void ConfigureMotorPedals(MotorPedalControls* pedals) { pedals_ = pedals; }
    // The endless street recentred its world: the move is not distance travelled.
    void ShiftMotorWorld(float deltaX);
    // Whether the model's riding pictures are loaded (the picture set tells when it loads).
    void SetMotorPosesReady(bool ready) { motorPosesReady_ = ready; }

    // Raised with the passenger's index when the tank runs dry with a taxi passenger aboard.
    engine::Event<int> PassengerOutOfFuel;

    // ---- what the life controller reads each frame
    PlayerMotion CurrentMotion() const override;

    void Awake() override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void LateUpdate() override;
    void OnDisable() override;
    void OnApplicationFocus(bool hasFocus) override;
    void OnApplicationPause(bool paused) override;
    std::unique_ptr<engine::Component> Clone() const override;

private:
    const RentalGameState* Record() const;
    RentalGameState* Record();
    bool InScene(const char* name) const;
    bool Stopped() const;

    void UpdateAnimatorSpeed();
    void StopFrame();
    engine::Vec2 ReadDirection(bool& runWanted, bool& keysMoved) const;
    engine::Vec2 MotorInput(engine::Vec2 direction, bool keysMoved);
    bool RunningAllowed(bool slow, bool riding);
    engine::Vec2 WalkVelocity(bool slow) const;
    void FaceAndAnimate(bool riding);
    void SortByDepth();

    engine::Vec2 NextVelocity(bool riding, float dt) const;
    engine::Vec2 KeepOnRoad(engine::Vec2 v, float dt);
    engine::Vec2 KeepInPreviewCamera(engine::Vec2 v) const;
    engine::Vec2 BeginFuelStep(engine::Vec2 v, float dt);
    void StopOnEmptyTank();
    void ApplyScale();
    void SetAnimatorSpeed(float speed, bool running);

    HorizontalJoystick* joystick_ = nullptr;
    SprintToggle* sprint_ = nullptr;
    RoadBounds2D* road_ = nullptr;
    engine::Rigidbody2D* body_ = nullptr;
    engine::SpriteRenderer* visual_ = nullptr;
    engine::Animator* animator_ = nullptr;
    LifeGameSession* session_ = nullptr;
    MotorPedalControls* pedals_ = nullptr;
    PlayerMovementConstraint* constraint_ = nullptr;

    engine::Vec2 requestedVelocity_;
    engine::Vec2 movementInput_;
    bool running_ = false;
    bool interactionLocked_ = false;
    bool phoneInputLocked_ = false;
    bool duelControlled_ = false;
    bool crowdFighting_ = false;
    bool crowdActionLocked_ = false;
    float baseAnimationSpeed_ = 1.0f;
    bool animationPaused_ = false;

    bool pushingMotor_ = false;
    bool motorInWorkshop_ = false;
    bool motorBrakePressed_ = false;
    bool motorPosesReady_ = false;
    // A pending fuel step: the record it belongs to (the controller's record generation) and
    // where it began.
    bool fuelStepPending_ = false;
    std::uint64_t fuelStepRecord_ = 0;
    engine::Vec2 fuelStepStart_;
};

}  // namespace kv
