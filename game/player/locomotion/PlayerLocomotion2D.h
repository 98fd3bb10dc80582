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
#include <memory>
#include <optional>

#include "engine/base/Math.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/render/Rect.h"
#include "engine/render/Sprite.h"
#include "game/core/life/AreaTable.h"
#include "game/core/life/PlayerMotion.h"
#include "game/player/controls/PlayerControlLock.h"
#include "game/player/motor/PlayerMotorSprites.h"
#include "game/shops/ShowroomMotor.h"

namespace engine {
class Animator;
class Rigidbody2D;
class SpriteRenderer;
}  // namespace engine

namespace kv {

class HorizontalJoystick;
class LifeGameSession;
struct MotorFuelTank;
class MotorPedalControls;
class PlayerHitState;
class PlayerHumanoidLook;
class PlayerMotorPushVisual;
class PlayerMotorSuspension;
class PlayerMovementConstraint;
class RentalGameState;
class RoadBounds2D;
class SprintToggle;

class PlayerLocomotion2D : public engine::Component,
                           public PlayerMotionSource,
                           public PlayerControlLock {
public:
    class MotorWheelVisual;

    static constexpr float MovingSqr = 0.0001f;
    static constexpr float PreviewCameraMargin = 0.65f;
    static constexpr const char* RoomScene = areas::Room;
    static constexpr const char* DerodeScene = areas::Derode;

    // ---- tuning (scene content may change these)
    float walkSpeed = 2.3f;
    float runSpeed = 4.7f;
    float acceleration = 22.0f;
    float motorSpeed = 6.2f;
    float motorAcceleration = 12.0f;
    float motorBraking = 24.0f;
    float motorScale = 1.0f;
    bool keyboardEnabled = true;
    // Whether a 3D look, when there is one, draws the rider or pusher over the bike pictures.
    bool useHumanoidMotorVisual = true;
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
    LifeGameSession* Session() const { return session_.get(); }

    // ---- commands
    void SetInteractionLocked(bool locked);
    void SetPhoneInputLocked(bool locked) override;
    void SetDuelControl(bool value);

    // ---- the locks windows put on any player (the controls lock is the interaction lock)
    bool IsControlLocked() const override { return InteractionLocked(); }
    bool HasControlLock() const override { return interactionLocked_; }
    void SetControlsLocked(bool locked) override;
    engine::Vec2 StandingPosition() const override;
    void PlaceAt(engine::Vec2 position) override;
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
    // Where a save on the taxi street puts him back: where the thrown rider lands while the
    // bike lies overturned, else where he stands.
    engine::Vec2 DerodeSavePosition() const;
    // Whether the model's riding pictures are loaded (the picture set tells when it loads).
    void SetMotorPosesReady(bool ready) { motorPosesReady_ = ready; }
    // The bike pictures; binding a life controller loads the game's set when none was given.
    // A missing set leaves the player on foot.
    void SetMotorSprites(std::shared_ptr<const PlayerMotorSprites> sprites);
    const PlayerMotorSprites* MotorSprites() const { return motorSprites_.get(); }
    // The poses of the bike he has with him, when they can be shown now.
    bool TryGetMotorPoses(PlayerMotorSprites::Poses& poses) const;
    // The picture of a parked, stored or roadside bike: the damaged one when asked and drawn.
    engine::SpritePtr ParkedMotorSprite(ShowroomMotor model, bool damaged) const;
    bool IsMotorOverturned() const;
    // The bike lying overturned during a fall (parked already, so no longer the active one).
    std::optional<ShowroomMotor> OverturnedMotor() const { return overturnedMotor_; }
    bool FellFacingLeft() const;
    // The taxi passenger thrown off in the last fall; -1 when none rode.
    int FallenPassengerIndex() const { return fallenPassengerIndex_; }
    void SetFallenPassengerIndex(int index) { fallenPassengerIndex_ = index; }
    // The rectangle about the feet that the taxi street's traffic must not enter: the bike's
    // length while riding or lying over, a person's width on foot.
    engine::Rect DerodeTrafficFootprint() const;
    // The transform the bike picture hangs on: the suspension's tilting art, else his own.
    const engine::Transform& MotorArtTransform() const;
    // The 3D look and the taxi street's suspension, when the scene has them.
    void ConfigureHumanoidLook(PlayerHumanoidLook* look) { humanoidLook_ = look; }
    void ConfigureMotorSuspension(PlayerMotorSuspension* suspension) { suspension_ = suspension; }

    // ---- what the visual step shows
    bool ShowsHumanoidMotor() const { return showsHumanoidMotor_; }
    bool MotorAtRest() const { return motorAtRest_; }
    engine::Vec2 HumanoidMotorGrip() const { return humanoidMotorGrip_; }
    const MotorWheelVisual* RearWheel() const { return rearWheel_.get(); }
    const MotorWheelVisual* FrontWheel() const { return frontWheel_.get(); }
    const PlayerMotorPushVisual* PushVisual() const { return pushVisual_.get(); }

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
    void OnDestroy() override;
    void OnApplicationFocus(bool hasFocus) override;
    void OnApplicationPause(bool paused) override;
    std::unique_ptr<engine::Component> Clone() const override;

private:
    const RentalGameState* Record() const;
    RentalGameState* Record();
    bool InScene(const char* name) const;
    bool Stopped() const;

    void UpdateAnimatorSpeed();
    // This frame's input and wanted velocity dropped; the body keeps its own until the next step.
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
    bool PreventsOverturn() const;
    std::optional<ShowroomMotor> PosedMotor() const;
    // The upright bike over the taxi street's ground and traffic; false when it went over.
    bool StepSuspensionAndTraffic(engine::Vec2& v, float dt);
    void OverturnStep(float dt);
    void BeginMotorFall(engine::Vec2 slide);
    void FinishMotorFall();
    void StopOnEmptyTank();
    void ApplyScale();
    void UpdateMotorVisual();
    void ShowPushing(const PlayerMotorSprites::Poses& poses, ShowroomMotor model, bool humanoid);
    void ShowOnBike(const PlayerMotorSprites::Poses& poses, ShowroomMotor model, bool humanoid);
    void ShowWheel(std::shared_ptr<MotorWheelVisual>& slot, const char* name,
                   const PlayerMotorSprites::Wheel& pose, float travel,
                   const engine::SpriteRenderer& motor, const engine::Transform& motorArt);
    void HideWheels();
    float Travel() const;
    void RestoreWalkingSprite();
    PlayerMotorPushVisual& PushVisualFor();
    void SetAnimatorSpeed(float speed, bool running);

    HorizontalJoystick* joystick_ = nullptr;
    SprintToggle* sprint_ = nullptr;
    RoadBounds2D* road_ = nullptr;
    engine::Rigidbody2D* body_ = nullptr;
    engine::SpriteRenderer* visual_ = nullptr;
    engine::Animator* animator_ = nullptr;
    // The scene's life controller; a weak reference, as either may go first when a scene ends.
    engine::Ref<LifeGameSession> session_;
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

    std::shared_ptr<const PlayerMotorSprites> motorSprites_;
    bool motorSpritesTried_ = false;
    PlayerHumanoidLook* humanoidLook_ = nullptr;
    PlayerMotorSuspension* suspension_ = nullptr;
    std::optional<ShowroomMotor> overturnedMotor_;
    int fallenPassengerIndex_ = -1;
    // Copies made by Clone draw their own pieces: these are never shared between players.
    std::shared_ptr<MotorWheelVisual> rearWheel_;
    std::shared_ptr<MotorWheelVisual> frontWheel_;
    std::shared_ptr<PlayerMotorPushVisual> pushVisual_;
    engine::SpritePtr motorPose_;
    engine::SpritePtr onFootPose_;
    bool showsHumanoidMotor_ = false;
    bool motorAtRest_ = false;
    engine::Vec2 humanoidMotorGrip_;
};

}  // namespace kv
