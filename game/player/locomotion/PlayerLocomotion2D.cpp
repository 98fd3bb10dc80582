/*
 * Moves the side-view player on foot, pushing a bike or riding it. Update turns stick, keys and
 * pedals into a requested velocity; FixedUpdate steers the rigidbody toward that request and
 * passes the result through the road limits, the suspension, the traffic constraint and the fuel
 * left; LateUpdate scales and draws the outcome. Fuel is charged one step late, from the distance
 * the body really covered. While the suspension reports a fall, input is ignored and the fall
 * drives the body until the rider gets up.
 */
#include "game/player/locomotion/PlayerLocomotion2D.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/world/Animator.h"
#include "engine/world/ExecutionOrder.h"
#include "engine/world/Physics2D.h"
#include "engine/world/Rigidbody2D.h"
#include "engine/world/SpriteRenderer.h"
#include "engine/world/WorldCamera.h"
#include "game/core/life/RentalGameState.h"
#include "game/core/session/LifeGameSession.h"
#include "game/player/MotorFuelTank.h"
#include "game/player/controls/HorizontalJoystick.h"
#include "game/player/controls/MotorPedalControls.h"
#include "game/player/controls/SprintToggle.h"
#include "game/player/locomotion/MotorWheelVisual.h"
#include "game/player/locomotion/PlayerHitState.h"
#include "game/player/locomotion/PlayerHumanoidLook.h"
#include "game/player/locomotion/PlayerMotorSuspension.h"
#include "game/player/locomotion/PlayerMovementConstraint.h"
#include "game/player/motor/PlayerMotorPushVisual.h"
#include "game/player/road/RoadBounds2D.h"

namespace kv {
namespace {

using engine::Vec2;

// Compared with a squared length, so a request below 0.00001 units per second counts as none.
constexpr float kStoppedSqr = 1e-10f;
const int kSpeedHash = engine::Animator::StringToHash("Speed");
const int kRunningHash = engine::Animator::StringToHash("Running");

bool HeldAny(const engine::Input& in, engine::Key a, engine::Key b) {
    return in.GetKey(a) || in.GetKey(b);
}

bool Walks(const engine::Animator& animator) {
    return animator.IsInState("Walk") || animator.IsInState("Run") ||
           animator.IsInState("WalkSmoking");
}

}  // namespace

// ---- record access -------------------------------------------------------------------------

const RentalGameState* PlayerLocomotion2D::Record() const {
    return session_ != nullptr ? &session_->State() : nullptr;
}

RentalGameState* PlayerLocomotion2D::Record() {
    return session_ != nullptr ? &session_->State() : nullptr;
}

bool PlayerLocomotion2D::InScene(const char* name) const {
    const engine::Scene* scene = gameObject().scene();
    return scene != nullptr && scene->name() == name;
}

// ---- body queries --------------------------------------------------------------------------

bool PlayerLocomotion2D::IsDead() const {
    const RentalGameState* r = Record();
    return r != nullptr && r->vitals.IsDead();
}

bool PlayerLocomotion2D::IsTakingHit() const {
    // The components are searched on each call, so a pose added to the player later is found
    // without registering it. The first one that reports a hit settles the answer.
    for (std::size_t i = 0; i < gameObject().componentCount(); ++i) {
        const auto* hit = dynamic_cast<const PlayerHitState*>(gameObject().GetComponentAt(i));
        if (hit != nullptr && hit->IsTakingHit())
            return true;
    }
    return false;
}

bool PlayerLocomotion2D::IsCaught() const {
    const RentalGameState* r = Record();
    return r != nullptr && r->caughtPickpocket;
}

bool PlayerLocomotion2D::IsExhausted() const {
    const RentalGameState* r = Record();
    return r != nullptr && r->vitals.IsExhausted();
}

float PlayerLocomotion2D::StaminaSpeedMultiplier() const {
    const RentalGameState* r = Record();
    // Without a session there is no stamina to read, and the player moves at his full speed.
    return r != nullptr ? r->vitals.StaminaSpeedMultiplier() : 1.0f;
}

bool PlayerLocomotion2D::InteractionLocked() const {
    // A fall counts as a lock, so Stopped() is true for as long as the bike is down. FixedUpdate
    // therefore has to handle the fall before it asks Stopped().
    return interactionLocked_ || phoneInputLocked_ || duelControlled_ || IsMotorOverturned();
}

bool PlayerLocomotion2D::Stopped() const {
    return InteractionLocked() || crowdActionLocked_ || IsDead() || IsTakingHit();
}

// ---- the own motorbike ---------------------------------------------------------------------

std::optional<ShowroomMotor> PlayerLocomotion2D::ActiveMotor() const {
    const RentalGameState* r = Record();
    // Indoors the bike does not exist for movement, whatever the record holds. Riding, fuel,
    // damage and pushing all ask through here, so they follow the same rule.
    if (r == nullptr || InScene(RoomScene))
        return std::nullopt;
    return r->ActiveMotor();
}

MotorFuelTank PlayerLocomotion2D::MotorTank() const {
    const RentalGameState* r = Record();
    return r != nullptr ? r->showroom.MotorTank() : MotorFuelTank{};
}

bool PlayerLocomotion2D::MotorOutOfFuel() const {
    return ActiveMotor().has_value() && MotorTank().IsEmpty();
}

bool PlayerLocomotion2D::MotorDamaged() const {
    const RentalGameState* r = Record();
    // The order of the test matters: ActiveMotor has a value only when there is a record, which is
    // what makes reading r on the right side valid.
    return ActiveMotor().has_value() && r->showroom.MotorDamaged();
}

std::optional<ShowroomMotor> PlayerLocomotion2D::PosedMotor() const {
    // The bike remembered at the start of a fall comes first, because BeginMotorFall parks it in
    // the record while it still has to be drawn sliding.
    return overturnedMotor_.has_value() ? overturnedMotor_ : ActiveMotor();
}

bool PlayerLocomotion2D::MotorPosesAvailable() const {
    // This is the common gate for riding, pushing and drawing the bike. A null picture set does
    // not close it by itself, as the readiness flag is kept separately; callers that need pictures
    // test motorSprites_ themselves.
    if (motorInWorkshop_ || !motorPosesReady_)
        return false;
    const std::optional<ShowroomMotor> motor = PosedMotor();
    if (!motor.has_value() || (motorSprites_ != nullptr && !motorSprites_->For(*motor).IsReady()))
        return false;
    if (animator_ == nullptr || !animator_->isActiveAndEnabled())
        return false;
    if (IsDead() || IsCaught() || IsTakingHit())
        return false;
    return session_ == nullptr || !session_->SleepInProgress();
}

bool PlayerLocomotion2D::IsRidingMotor() const {
    // Riding is worked out from the current state and never stored, so damage, a fall, a hit or
    // the start of pushing ends it at the next question.
    return !IsMotorOverturned() && !pushingMotor_ && !MotorDamaged() && MotorPosesAvailable();
}

bool PlayerLocomotion2D::IsMotorOverturned() const {
    return suspension_ != nullptr && suspension_->IsOverturned();
}

bool PlayerLocomotion2D::FellFacingLeft() const {
    return suspension_ != nullptr && suspension_->FellFacingLeft();
}

engine::Rect PlayerLocomotion2D::DerodeTrafficFootprint() const {
    const bool onBike = IsRidingMotor() || IsMotorOverturned();
    PlayerMotorSprites::Poses poses;
    // On foot, or without a moving picture to measure, a fixed box around the feet is used and the
    // road scale is left out.
    if (!onBike || !TryGetMotorPoses(poses) || poses.moving == nullptr || body_ == nullptr)
        return {-0.25f, -0.12f, 0.5f, 0.4f};
    const engine::Rect local = poses.moving->LocalBounds();
    const float s = road_ != nullptr ? road_->CharacterScaleAt(body_->position().y) : 1.0f;
    const float min = local.xMin() * s;
    const float max = local.xMax() * s;
    const bool left = visual_ != nullptr && visual_->flipX();
    // The rectangle is relative to the feet and mirrored with the sprite. Bounds from -0.5 to 0.7
    // at scale 2 give -1.0 to 1.4 facing right and -1.4 to 1.0 facing left; the width stays 2.4.
    return {left ? -max : min, -0.18f, max - min, 0.42f};
}

const engine::Transform& PlayerLocomotion2D::MotorArtTransform() const {
    engine::Transform* art = suspension_ != nullptr ? suspension_->ArtTransform() : nullptr;
    return art != nullptr ? *art : transform();
}

void PlayerLocomotion2D::SetMotorSprites(std::shared_ptr<const PlayerMotorSprites> sprites) {
    motorSprites_ = std::move(sprites);
    // Set even for a null argument, so that a set handed in before the session is bound, or a
    // deliberate null, is not replaced by the load in BindSession.
    motorSpritesTried_ = true;
    motorPosesReady_ = motorSprites_ != nullptr;
}

bool PlayerLocomotion2D::TryGetMotorPoses(PlayerMotorSprites::Poses& poses) const {
    if (motorSprites_ == nullptr || !MotorPosesAvailable())
        return false;
    // The output is filled before it is judged: on false it is either untouched or holds an
    // incomplete set, so callers must go by the result unless they accept missing pictures.
    poses = motorSprites_->For(*PosedMotor());
    return poses.IsReady();
}

engine::SpritePtr PlayerLocomotion2D::ParkedMotorSprite(ShowroomMotor model, bool damaged) const {
    return motorSprites_ != nullptr ? motorSprites_->For(model).Body(damaged) : nullptr;
}

bool PlayerLocomotion2D::HasOjolPassenger() const {
    const RentalGameState* r = Record();
    // The order must belong to the same scene the player stands in; an order left over from
    // elsewhere puts nobody on the seat.
    return r != nullptr && InScene(DerodeScene) && r->ojolOrder.Scene() == DerodeScene &&
           r->ojolOrder.HasPassenger();
}

bool PlayerLocomotion2D::CanShowMotorPush() const {
    if (IsMotorOverturned() || HasOjolPassenger() || !MotorPosesAvailable())
        return false;
    if (motorSprites_ == nullptr)
        return true;  // poses declared ready without pictures: nothing to cut, nothing missing
    const PlayerMotorSprites::Poses& poses = motorSprites_->For(*ActiveMotor());
    // The pushed bike is assembled from separate pieces, so one missing wheel, body or torso
    // source rules out the whole picture.
    return poses.parked != nullptr && poses.rearWheel.sprite != nullptr &&
           poses.frontWheel.sprite != nullptr && motorSprites_->PushTorsoSource() != nullptr;
}

bool PlayerLocomotion2D::CanToggleMotorPush() const {
    // With time stopped the mode must not change, and a damaged bike cannot be toggled back to
    // riding.
    return !MotorDamaged() && CanShowMotorPush() && !InteractionLocked() &&
           engine::Time::timeScale() > 0.0f;
}

void PlayerLocomotion2D::ToggleMotorPush() {
    if (!CanToggleMotorPush())
        return;
    // Clears speed, pedals and the open fuel step first, so that riding speed does not carry over
    // into pushing or the other way round.
    ResetInput();
    pushingMotor_ = !pushingMotor_;
}

void PlayerLocomotion2D::ReleaseMotorPedals() {
    motorBrakePressed_ = false;
    if (pedals_ != nullptr)
        pedals_->Release();
}

void PlayerLocomotion2D::ShiftMotorWorld(float deltaX) {
    if (suspension_ != nullptr)
        suspension_->ShiftWorld(deltaX);
    // The start of the open fuel step moves along with the world. Without this a shift of 50 units
    // would be measured as 50 units ridden and charged to the tank. The body itself is not moved
    // here.
    fuelStepStart_.x += deltaX;
}

engine::Vec2 PlayerLocomotion2D::DerodeSavePosition() const {
    // During a fall the saved place is where the rider will get up, not where the bike is sliding.
    if (IsMotorOverturned())
        return suspension_->RiderLanding();
    if (body_ != nullptr)
        return body_->position();
    const engine::Vec3 p = transform().position();
    return {p.x, p.y};
}

bool PlayerLocomotion2D::SettleMotorFuel() {
    if (!fuelStepPending_)
        return false;
    // Both Update and FixedUpdate call this, so the flag is cleared before anything else: each
    // step is charged at most once, and every early exit leaves nothing pending. The result is
    // true only when this charge emptied the tank.
    fuelStepPending_ = false;
    RentalGameState* record = Record();
    // A record replaced since the step began (a trip, a reload) is not charged.
    if (record == nullptr || session_->RecordGeneration() != fuelStepRecord_ ||
        !ActiveMotor().has_value() || body_ == nullptr)
        return false;
    // Measured from where the body ended up, not from the velocity asked for, so a bike held back
    // by an obstacle pays for the ground it gained. From (2, 0) to (2.1, 0) it pays for 0.1.
    const float distance = (body_->position() - fuelStepStart_).Magnitude();
    record->showroom.ConsumeMotorFuel(distance, engine::Time::fixedDeltaTime());
    if (!record->showroom.MotorTank().IsEmpty())
        return false;
    StopOnEmptyTank();
    return true;
}

void PlayerLocomotion2D::StopOnEmptyTank() {
    ResetInput();
    if (session_ == nullptr)
        return;
    // Plain: the bike stands dry whatever the disk says; the passenger's scene hears of it
    // before the save, so that what it changes is stored with the cleared order.
    session_->Run(LifeAction::Plain([this](RentalGameState& s) {
        if (HasOjolPassenger()) {
            // Read before the order is replaced, because the new order no longer knows the
            // passenger. Listeners are called after the replacement and so find the order already
            // cleared.
            const int passenger = s.ojolOrder.PassengerIndex();
            s.ojolOrder = OjolOrder{};  // no fare for a ride that ran dry
            PassengerOutOfFuel.Invoke(passenger);
        }
        return true;
    }));
}

// ---- commands ------------------------------------------------------------------------------

void PlayerLocomotion2D::SetInteractionLocked(bool locked) {
    // Locking stops the player at once; unlocking only lifts the flag, and movement starts again
    // from fresh input. The sprint toggle is left as it was, unlike in SetControlsLocked.
    interactionLocked_ = locked;
    if (locked)
        StopLockedMovement();
}

void PlayerLocomotion2D::SetPhoneInputLocked(bool locked) {
    phoneInputLocked_ = locked;
    if (locked)
        StopLockedMovement();
}

void PlayerLocomotion2D::SetControlsLocked(bool locked) {
    if (locked)
        ResetInput();
    SetInteractionLocked(locked);
}

engine::Vec2 PlayerLocomotion2D::StandingPosition() const {
    if (body_ != nullptr)
        return body_->position();
    const engine::Vec3 p = transform().position();
    return {p.x, p.y};
}

void PlayerLocomotion2D::PlaceAt(engine::Vec2 position) {
    // The place is first brought onto the road. Body and transform are then both set, so code that
    // reads either one in this frame sees the new place; the depth z is kept.
    if (road_ != nullptr)
        position = road_->Clamp(position);
    if (body_ != nullptr)
        body_->SetPosition(position);
    const engine::Vec3 p = transform().position();
    transform().SetPosition({position.x, position.y, p.z});
}

void PlayerLocomotion2D::SetDuelControl(bool value) {
    duelControlled_ = value;
    // Input is cleared when control is taken and also when it is given back, so nothing held
    // during the duel moves him afterwards.
    ResetInput();
}

void PlayerLocomotion2D::SetCrowdCombat(bool active, bool actionLocked) {
    // Fighting lets him run without the sprint button, while the action lock stops him through
    // Stopped(). They are separate flags because he can fight and still move.
    crowdFighting_ = active;
    crowdActionLocked_ = actionLocked;
    if (actionLocked && body_ != nullptr)
        body_->SetVelocity({});
}

void PlayerLocomotion2D::StopLockedMovement() {
    // An open fuel step is dropped here, uncharged. The body velocity has to be cleared as well,
    // since StopFrame only empties the request and the body would otherwise coast until the next
    // fixed step.
    fuelStepPending_ = false;
    StopFrame();
    if (joystick_ != nullptr)
        joystick_->ResetInput();
    if (body_ != nullptr)
        body_->SetVelocity({});
}

void PlayerLocomotion2D::ResetInput() {
    StopLockedMovement();
    if (sprint_ != nullptr)
        sprint_->SetActive(false);
}

void PlayerLocomotion2D::PositionForDuel(Vec2 feet, bool faceLeft) {
    // The feet are taken as given, without the road clamp that PlaceAt applies. Sorting is set
    // here too because Update skips SortByDepth while the duel holds him.
    if (body_ != nullptr)
        body_->SetPosition(feet);
    const engine::Vec3 p = transform().position();
    transform().SetPosition({feet.x, feet.y, p.z});
    if (visual_ != nullptr) {
        visual_->SetFlipX(faceLeft);
        visual_->SetSortingOrder(RoadBounds2D::SortingOrderAt(feet.y));
    }
}

void PlayerLocomotion2D::BindSession(LifeGameSession* owner) {
    // Binding nothing or the same session again is ignored. On a real change the old session lets
    // go first, so it does not keep asking this player for his motion.
    if (owner == nullptr || owner == session_.get())
        return;
    if (LifeGameSession* previous = session_.get())
        previous->ClearMotionSource(this);
    session_ = owner;
    owner->SetMotionSource(this);
    if (!motorSpritesTried_)
        SetMotorSprites(PlayerMotorSprites::Load());
}

void PlayerLocomotion2D::Configure(HorizontalJoystick* stick, SprintToggle* runButton) {
    joystick_ = stick;
    sprint_ = runButton;
}

void PlayerLocomotion2D::ConfigureRoad(RoadBounds2D* bounds) {
    road_ = bounds;
    // Road and preview camera are alternative limits; once a road is given, the camera no longer
    // holds him.
    keepInsidePreviewCamera = false;
}

PlayerMotion PlayerLocomotion2D::CurrentMotion() const {
    PlayerMotion motion;
    motion.view = PlayerMotion::View::SideView;
    motion.inputSqrMagnitude = movementInput_.SqrMagnitude();
    motion.running = running_;
    motion.riding = IsRidingMotor();
    return motion;
}

// ---- lifecycle -----------------------------------------------------------------------------

void PlayerLocomotion2D::Awake() {
    SetExecutionOrder(engine::ExecutionOrder::kLocomotion);
    body_ = GetComponent<engine::Rigidbody2D>();
    visual_ = GetComponent<engine::SpriteRenderer>();
    animator_ = GetComponent<engine::Animator>();
    // Kept as the base for every later speed change. Multiplying the animator's current speed
    // instead would compound the stamina factor from frame to frame.
    if (animator_ != nullptr)
        baseAnimationSpeed_ = animator_->speed();
}

void PlayerLocomotion2D::Start() {
    BindSession(LifeGameSession::FindInScene(gameObject().scene()));
    const engine::Scene* scene = gameObject().scene();
    if (scene != nullptr) {
        // Only gaps are filled, so controls and road set through the Configure methods before
        // Start are kept.
        if (joystick_ == nullptr)
            joystick_ = scene->FindFirstObjectOfType<HorizontalJoystick>(true);
        if (sprint_ == nullptr)
            sprint_ = scene->FindFirstObjectOfType<SprintToggle>(true);
        if (road_ == nullptr)
            road_ = scene->FindFirstObjectOfType<RoadBounds2D>(true);
    }
}

void PlayerLocomotion2D::OnDisable() {
    ResetInput();
}

void PlayerLocomotion2D::OnApplicationFocus(bool hasFocus) {
    animationPaused_ = !hasFocus;
    // Input is dropped when focus goes, so a key or stick held at that moment does not keep him
    // walking.
    if (!hasFocus)
        ResetInput();
}

void PlayerLocomotion2D::OnApplicationPause(bool paused) {
    animationPaused_ = paused;
    if (paused)
        ResetInput();
}

std::unique_ptr<engine::Component> PlayerLocomotion2D::Clone() const {
    auto copy = std::make_unique<PlayerLocomotion2D>(*this);
    // The copy must start unbound: with the session kept, BindSession would see the same owner,
    // return early and never register the copy as a motion source.
    copy->session_ = nullptr;
    copy->fuelStepPending_ = false;
    copy->PassengerOutOfFuel = {};
    // These are shared pointers, so a plain copy would turn and hide the wheels of the original.
    // Emptied, they are built anew under the copy when first drawn.
    copy->rearWheel_.reset();
    copy->frontWheel_.reset();
    copy->pushVisual_.reset();
    copy->motorPose_.reset();
    copy->onFootPose_.reset();
    return copy;
}

// ---- the frame step ------------------------------------------------------------------------

void PlayerLocomotion2D::Update() {
    SettleMotorFuel();
    // Pushing ends by itself when the bike is gone or a passenger sits on it; otherwise the mode
    // would come back with the next bike.
    if (pushingMotor_ && (!ActiveMotor().has_value() || HasOjolPassenger()))
        pushingMotor_ = false;
    // Runs before the stop test, so that a pause also freezes the animation of a player who is
    // locked or hit.
    UpdateAnimatorSpeed();
    if (Stopped()) {
        StopFrame();
        return;
    }
    bool runWanted = false;
    bool keysMoved = false;
    Vec2 direction = ReadDirection(runWanted, keysMoved);
    if (road_ == nullptr)
        direction.y = 0.0f;
    const bool riding = IsRidingMotor();
    const bool slow = pushingMotor_ || MotorDamaged();
    // Cleared each frame and set again by MotorInput, so the brake lasts no longer than it is
    // held. The fixed step reads it to choose the braking rate.
    motorBrakePressed_ = false;
    movementInput_ = riding ? MotorInput(direction, keysMoved) : direction;
    const bool allowed = RunningAllowed(slow, riding);
    // In a crowd fight any movement on foot is a run, without the sprint request or the stamina
    // permission. Riding, pushing and a damaged bike exclude it.
    running_ = movementInput_.SqrMagnitude() > MovingSqr && !riding && !slow &&
               (crowdFighting_ || (runWanted && allowed));
    if (riding) {
        // On the bike deflection is throttle: a length of 0.5 asks for half of MotorSpeed. Lengths
        // above 1, such as (1, 1) from two keys, are cut to 1 so that diagonals are not faster.
        const Vec2 input =
            movementInput_.SqrMagnitude() > 1.0f ? movementInput_.Normalized() : movementInput_;
        requestedVelocity_ =
            movementInput_.SqrMagnitude() > MovingSqr ? input * MotorSpeed() : Vec2{};
    } else {
        requestedVelocity_ = WalkVelocity(slow);
    }
    FaceAndAnimate(riding);
    SortByDepth();
}

void PlayerLocomotion2D::UpdateAnimatorSpeed() {
    if (animator_ == nullptr)
        return;
    float speed = animationPaused_ ? 0.0f : baseAnimationSpeed_;
    // Stamina slows the walking clips so that the steps match the slower ground speed; other clips
    // keep the base speed.
    if (!animationPaused_ && Walks(*animator_) && !interactionLocked_ && !phoneInputLocked_ &&
        !IsDead() && !IsTakingHit())
        speed *= StaminaSpeedMultiplier();
    animator_->SetSpeed(speed);
}

void PlayerLocomotion2D::StopFrame() {
    ReleaseMotorPedals();
    movementInput_ = {};
    requestedVelocity_ = {};
    running_ = false;
    SetAnimatorSpeed(0.0f, false);
}

Vec2 PlayerLocomotion2D::ReadDirection(bool& runWanted, bool& keysMoved) const {
    Vec2 direction = joystick_ != nullptr ? joystick_->Direction() : Vec2{};
    runWanted = sprint_ != nullptr && sprint_->IsActive();
    const engine::Input& in = engine::Input::Main();
    // The early returns leave keysMoved as the caller set it, which is false, so stick movement is
    // not taken for keys.
    if (!keyboardEnabled || !in.KeyboardPresent())
        return direction;
    using engine::Key;
    runWanted = runWanted || HeldAny(in, Key::LeftShift, Key::RightShift);
    if (joystick_ != nullptr && joystick_->IsHeld())
        return direction;  // a held stick always wins over the keys
    // Opposite keys cancel: A and D together give 0, and then keysMoved stays false. W and D give
    // (1, 1), which is normalized later.
    const Vec2 keys{static_cast<float>(HeldAny(in, Key::D, Key::Right)) -
                        static_cast<float>(HeldAny(in, Key::A, Key::Left)),
                    static_cast<float>(HeldAny(in, Key::W, Key::Up)) -
                        static_cast<float>(HeldAny(in, Key::S, Key::Down))};
    keysMoved = keys.x != 0.0f || keys.y != 0.0f;
    return keys;
}

Vec2 PlayerLocomotion2D::MotorInput(Vec2 direction, bool keysMoved) {
    if (MotorOutOfFuel())
        return {};
    if (pedals_ == nullptr)
        return direction;
    const engine::Input& in = engine::Input::Main();
    const bool braking =
        pedals_->Braking() || (in.KeyboardPresent() && in.GetKey(engine::Key::Space));
    motorBrakePressed_ = braking;
    // With pedals on screen the stick only steers; the bike needs the accelerator or a direction
    // key to go. The brake wins over both.
    if (braking || !(keysMoved || pedals_->Accelerating()))
        return {};
    if (direction.SqrMagnitude() > MovingSqr)
        return direction;
    // Accelerating without steering drives straight on, the way the sprite faces.
    const bool facingLeft = visual_ != nullptr && visual_->flipX();
    return {facingLeft ? -1.0f : 1.0f, 0.0f};
}

bool PlayerLocomotion2D::RunningAllowed(bool slow, bool riding) {
    const RentalGameState* r = Record();
    const bool allowed = !riding && !slow && (r == nullptr || r->vitals.CanRun());
    // The toggle is really switched off, not just overruled, so he does not break into a run by
    // himself once running is allowed again.
    if (!allowed && sprint_ != nullptr)
        sprint_->SetActive(false);
    return allowed;
}

Vec2 PlayerLocomotion2D::WalkVelocity(bool slow) const {
    if (movementInput_.SqrMagnitude() <= MovingSqr)
        return {};
    const RentalGameState* r = Record();
    float speed =
        running_ ? runSpeed : walkSpeed * (r != nullptr ? r->vitals.WalkMultiplier() : 1.0f);
    // Pushing or a damaged bike costs a quarter of the walk: a walkSpeed of 2 with a multiplier of
    // 1 becomes 1.5, before stamina is applied.
    if (!running_ && slow)
        speed *= 0.75f;
    // Any deflection past the dead zone walks at full speed.
    return movementInput_.Normalized() * speed * StaminaSpeedMultiplier();
}

void PlayerLocomotion2D::FaceAndAnimate(bool riding) {
    if (riding) {
        // A rider does not step, so the animator is held at speed 0. His facing is left to
        // ShowOnBike, which takes it from the real velocity.
        SetAnimatorSpeed(0.0f, running_);
        return;
    }
    if (visual_ != nullptr && std::fabs(movementInput_.x) > 0.01f)
        visual_->SetFlipX(movementInput_.x < 0.0f);
    SetAnimatorSpeed(requestedVelocity_.Magnitude(), running_);
}

void PlayerLocomotion2D::SetAnimatorSpeed(float speed, bool running) {
    if (animator_ == nullptr)
        return;
    animator_->SetFloat(kSpeedHash, speed);
    animator_->SetBool(kRunningHash, running);
}

void PlayerLocomotion2D::SortByDepth() {
    if (road_ != nullptr && visual_ != nullptr)
        visual_->SetSortingOrder(RoadBounds2D::SortingOrderAt(transform().position().y));
}

// ---- the fixed step ------------------------------------------------------------------------

void PlayerLocomotion2D::FixedUpdate() {
    // Charges the previous step before a new one begins. If that emptied the tank, everything is
    // already stopped and this step is skipped.
    if (SettleMotorFuel())
        return;
    if (body_ == nullptr)
        return;
    if (IsMotorOverturned()) {
        // The slide goes on only while he is alive and not in a hit pose; otherwise the body
        // stands still but the fall stays open.
        if (!IsDead() && !IsTakingHit() && engine::Time::fixedDeltaTime() > 0.0f)
            OverturnStep(engine::Time::fixedDeltaTime());
        else
            body_->SetVelocity({});
        return;
    }
    if (Stopped()) {
        body_->SetVelocity({});
        return;
    }
    const float dt = engine::Time::fixedDeltaTime();
    if (dt <= 0.0f)
        return;
    const bool riding = !pushingMotor_ && MotorPosesAvailable() && !MotorDamaged();
    if (riding && MotorOutOfFuel()) {
        body_->SetVelocity({});
        return;
    }
    // The order counts: acceleration first, then the road, then suspension and traffic, and fuel
    // last, so that the tank limits the speed that is really left.
    Vec2 v = NextVelocity(riding, dt);
    v = road_ != nullptr ? KeepOnRoad(v, dt) : KeepInPreviewCamera(v);
    if (!StepSuspensionAndTraffic(v, dt))
        return;
    if (riding)
        v = BeginFuelStep(v, dt);
    body_->SetVelocity(v);
}

bool PlayerLocomotion2D::PreventsOverturn() const {
    const RentalGameState* r = Record();
    return r != nullptr && r->BatuBacanActive();
}

bool PlayerLocomotion2D::StepSuspensionAndTraffic(Vec2& v, float dt) {
    const bool riding = IsRidingMotor();
    PlayerMotorSprites::Poses poses;
    if (suspension_ != nullptr && riding) {
        // The result is not needed, as an empty set of poses is accepted here.
        TryGetMotorPoses(poses);  // without pictures the axles meet at the feet
        bool overturned = false;
        const float scale = road_ != nullptr ? road_->CharacterScaleAt(body_->position().y) : 1.0f;
        v = suspension_->Step(body_->position(), v, poses, scale, MotorSpeed(), dt,
                              PreventsOverturn(), overturned);
        if (overturned) {
            // From here the fall owns the body. Returning false tells FixedUpdate not to overwrite
            // the velocity or open a fuel step.
            BeginMotorFall(v);
            body_->SetVelocity(v);
            return false;
        }
    }
    if (constraint_ == nullptr)
        return true;
    bool crashed = false;
    const Vec2 delta = constraint_->Constrain(body_->position(), v * dt, v, riding, crashed);
    // With the protection active a crash does not throw him; he is merely held to the distance the
    // constraint allowed.
    if (crashed && suspension_ != nullptr && !PreventsOverturn()) {
        const Vec2 at = body_->position() + delta;
        // The body goes to the point of contact first. The suspension must then be told of the
        // collision before BeginMotorFall, which asks it for the side of the fall and the stopping
        // place.
        body_->SetPosition(at);
        suspension_->BeginVehicleCollision(at, v);
        BeginMotorFall({});
        body_->SetVelocity({});
        return false;
    }
    // The constraint answers in distance, the body wants speed. At 5 units per second and a step
    // of 0.02 the wish is 0.1; if 0.04 is allowed, the speed becomes 2.
    v = delta / dt;
    return true;
}

void PlayerLocomotion2D::OverturnStep(float dt) {
    const Vec2 slide = suspension_->AdvanceOverturn(body_->velocity(), dt);
    // The advance itself can end the fall, and then the rider is put back on his feet instead of
    // sliding on.
    if (!suspension_->IsOverturned()) {
        FinishMotorFall();
        return;
    }
    const Vec2 from = body_->position();
    // The destination is clamped rather than the speed, so the slide ends at the edge of the road.
    // Traffic may shorten it further, but a crash reported now is ignored because the bike is
    // already down.
    Vec2 delta = (road_ != nullptr ? road_->Clamp(from + slide * dt) : from + slide * dt) - from;
    if (constraint_ != nullptr) {
        bool ignored = false;
        delta = constraint_->Constrain(from, delta, slide, false, ignored);
    }
    body_->SetVelocity(delta / dt);
}

void PlayerLocomotion2D::BeginMotorFall(Vec2 slide) {
    // Bike and passenger are noted before the record changes below, which clears the order and
    // parks the bike. Without a passenger the index is -1.
    overturnedMotor_ = ActiveMotor();
    fallenPassengerIndex_ = HasOjolPassenger() ? Record()->ojolOrder.PassengerIndex() : -1;
    const bool left = FellFacingLeft();
    if (visual_ != nullptr)
        visual_->SetFlipX(left);
    fuelStepPending_ = false;
    if (session_ == nullptr || !overturnedMotor_.has_value())
        return;
    // The bike is stored at the place where it is expected to stop, so a save made while it still
    // slides already has it lying there. FinishMotorFall stores the real place later.
    const Vec2 rest =
        suspension_->ProjectedStop(body_->position(), slide, engine::Time::fixedDeltaTime());
    const std::string scene = gameObject().scene() != nullptr ? gameObject().scene()->name() : "";
    // Plain: the fall happened whatever the disk says; a failed save shows on the HUD.
    session_->Run(LifeAction::Plain([scene, rest, left](RentalGameState& s) {
        s.ojolOrder = OjolOrder{};  // a fall ends any taxi order, with or without a passenger
        s.showroom.ParkMotor(scene, rest, left, true);
        return true;
    }));
}

void PlayerLocomotion2D::FinishMotorFall() {
    // Place, side and landing point are all read before ResetMotion clears the fall, and the place
    // before the body is moved to the landing point, since the bike stays behind.
    const Vec2 rest = body_->position();
    const bool left = FellFacingLeft();
    // The rider was thrown ahead of the bike; he gets up there, and is saved there.
    body_->SetPosition(suspension_->RiderLanding());
    suspension_->ResetMotion();
    const bool hadBike = overturnedMotor_.has_value();
    overturnedMotor_.reset();
    ResetInput();
    if (session_ == nullptr || !hadBike)
        return;
    const std::string scene = gameObject().scene() != nullptr ? gameObject().scene()->name() : "";
    session_->Run(LifeAction::Plain([scene, rest, left](RentalGameState& s) {
        s.showroom.ParkMotor(scene, rest, left, true);
        return true;
    }));
}

Vec2 PlayerLocomotion2D::NextVelocity(bool riding, float dt) const {
    const bool idle = requestedVelocity_.SqrMagnitude() < kStoppedSqr;
    // On foot letting go stops him at once, while starting and turning build up by acceleration
    // times dt per step.
    if (!riding)
        return idle ? Vec2{}
                    : engine::MoveTowards(body_->velocity(), requestedVelocity_, acceleration * dt);
    float rate = motorAcceleration;
    if (idle) {
        rate = motorBraking;
        // With a motorBraking of 8, the brake gives 12, rolling out gives 0.8 in the DerodeScene
        // and 2 elsewhere. Without pedals the plain 8 applies.
        if (pedals_ != nullptr)
            rate *= motorBrakePressed_ ? 1.5f : (InScene(DerodeScene) ? 0.1f : 0.25f);
    }
    // A passenger doubles whichever rate was chosen, so speeding up and slowing down are both
    // quicker.
    if (HasOjolPassenger())
        rate *= 2.0f;
    return engine::MoveTowards(body_->velocity(), requestedVelocity_, rate * dt);
}

Vec2 PlayerLocomotion2D::KeepOnRoad(Vec2 v, float dt) {
    // Put back inside first, then slide along the edges instead of stopping at them.
    const Vec2 inside = road_->Clamp(body_->position());
    if (!(inside == body_->position()))
        body_->SetPosition(inside);
    // The velocity is rebuilt from the clamped destination. At an upper edge that holds back y
    // alone, (3, 2) becomes (3, 0) and he glides along it.
    const Vec2 target = road_->Clamp(inside + v * dt);
    return (target - inside) / dt;
}

Vec2 PlayerLocomotion2D::KeepInPreviewCamera(Vec2 v) const {
    v.y = 0.0f;
    const engine::WorldCamera* camera = engine::WorldCamera::Main();
    if (!keepInsidePreviewCamera || camera == nullptr || !camera->orthographic)
        return v;
    // Half the visible width less the margin: a size of 5 at an aspect of 1.6 allows 8 minus the
    // margin to each side of the camera.
    const float halfWidth = camera->orthographicSize * camera->aspect() - PreviewCameraMargin;
    const float centre = camera->transform().position().x;
    const Vec2 p = body_->position();
    const float clamped = std::clamp(p.x, centre - halfWidth, centre + halfWidth);
    if (clamped != p.x)
        body_->SetPosition({clamped, p.y});
    // At the border only outward movement is cancelled, so he can still walk back in.
    if ((clamped <= centre - halfWidth && v.x < 0.0f) ||
        (clamped >= centre + halfWidth && v.x > 0.0f))
        v = {};
    return v;
}

Vec2 PlayerLocomotion2D::BeginFuelStep(Vec2 v, float dt) {
    // Remembers where the step starts and which record it belongs to, for SettleMotorFuel to
    // charge next time. Without a session nothing is left to settle.
    fuelStepPending_ = session_ != nullptr;
    fuelStepRecord_ = session_ != nullptr ? session_->RecordGeneration() : 0;
    fuelStepStart_ = body_->position();
    // A step never travels further than the fuel left allows.
    const float reach = static_cast<float>(MotorTank().RemainingRoadUnits()) / dt;
    return v.SqrMagnitude() > reach * reach ? v.Normalized() * reach : v;
}

// ---- after the frame -----------------------------------------------------------------------

void PlayerLocomotion2D::LateUpdate() {
    // Scale comes first, because the suspension and the wheels read the player's scale while
    // drawing.
    ApplyScale();
    UpdateMotorVisual();
}

void PlayerLocomotion2D::OnDestroy() {
    if (pushVisual_ != nullptr)
        pushVisual_->Dispose();
    // A controller that outlives the player must not ask it how it moves.
    if (LifeGameSession* session = session_.get())
        session->ClearMotionSource(this);
}

// ---- the bike on screen --------------------------------------------------------------------

void PlayerLocomotion2D::UpdateMotorVisual() {
    // The sprite is given back at the start of each frame, so the steps below work from the 2D
    // state before the look decides again.
    if (humanoidLook_ != nullptr)
        humanoidLook_->ReleaseSprite();
    showsHumanoidMotor_ = false;
    motorAtRest_ = false;
    if (visual_ == nullptr)
        return;
    const bool humanoid =
        useHumanoidMotorVisual && humanoidLook_ != nullptr && humanoidLook_->Available();
    PlayerMotorSprites::Poses poses;
    const bool hasPoses = TryGetMotorPoses(poses);
    if (hasPoses)
        poses.AskAhead();
    const bool overturned = IsMotorOverturned();
    // A fall is drawn as on the bike even if he wanted to push.
    const bool onBike = hasPoses && (!WantsToPushMotor() || overturned);
    const bool pushing = hasPoses && IsPushingMotor();
    // The fallback is never drawn: both branches that use the model need poses.
    const ShowroomMotor model = hasPoses ? *PosedMotor() : ShowroomMotor::Matic;
    if (pushing) {
        ShowPushing(poses, model, humanoid);
        return;
    }
    if (pushVisual_ != nullptr)
        pushVisual_->Hide();
    if (!onBike) {
        // A fall runs its course even while nothing can draw it (he died, the pictures went).
        if (suspension_ != nullptr && !overturned)
            suspension_->ResetMotion();
        HideWheels();
        RestoreWalkingSprite();
        return;
    }
    ShowOnBike(poses, model, humanoid);
}

PlayerMotorPushVisual& PlayerLocomotion2D::PushVisualFor() {
    // Built on first use and then kept. It needs the renderer and the pictures; callers get here
    // only after a pose was found, which guarantees both.
    if (pushVisual_ == nullptr)
        pushVisual_ =
            std::make_shared<PlayerMotorPushVisual>(*visual_, motorSprites_->PushTorsoSource());
    return *pushVisual_;
}

void PlayerLocomotion2D::ShowPushing(const PlayerMotorSprites::Poses& poses, ShowroomMotor model,
                                     bool humanoid) {
    if (suspension_ != nullptr)
        suspension_->ResetMotion();
    // The walking frame has to be back before the composite is shown, since a pushing player walks
    // beside the bike.
    RestoreWalkingSprite();
    PlayerMotorPushVisual& composite = PushVisualFor();
    const PlayerMotorPushVisual::Layout& layout =
        composite.Show(model, poses.parked, poses.Body(MotorDamaged()), humanoid);
    humanoidMotorGrip_ = layout.Grip();
    showsHumanoidMotor_ = humanoid;
    const float travel = Travel();
    const engine::SpriteRenderer& chassis = *composite.Chassis();
    // The pushed bike has no tilt of its own, so the wheels are placed against the player's
    // transform, at the points the layout gives.
    ShowWheel(rearWheel_, "Roda Belakang", layout.PlaceWheel(poses.rearWheel, true), travel,
              chassis, transform());
    ShowWheel(frontWheel_, "Roda Depan", layout.PlaceWheel(poses.frontWheel, false), travel,
              chassis, transform());
}

void PlayerLocomotion2D::ShowOnBike(const PlayerMotorSprites::Poses& poses, ShowroomMotor model,
                                    bool humanoid) {
    // A sprite other than the one set here last time is a new frame from elsewhere and is
    // remembered for getting off. Without the test the bike picture would be stored as the walking
    // pose.
    if (motorPose_ == nullptr || visual_->sprite() != motorPose_)
        onFootPose_ = visual_->sprite();
    const Vec2 v = body_ != nullptr ? body_->velocity() : Vec2{};
    // Facing follows the real velocity, so a bike still rolling right keeps facing right while
    // left is pressed. Near standstill the last side stays.
    if (std::fabs(v.x) > 0.01f)
        visual_->SetFlipX(v.x < 0.0f);
    const bool overturned = IsMotorOverturned();
    motorAtRest_ = !overturned && v.SqrMagnitude() <= MovingSqr;
    motorPose_ = poses.AtSpeed(!motorAtRest_);
    if (visual_->sprite() != motorPose_)
        visual_->SetSprite(motorPose_);
    // The 3D rider needs the bike in pieces; if one is missing, or the bike is down, the whole 2D
    // picture stays.
    showsHumanoidMotor_ = humanoid && !overturned && poses.parked != nullptr &&
                          poses.rearWheel.sprite != nullptr && poses.frontWheel.sprite != nullptr &&
                          motorSprites_->PushTorsoSource() != nullptr;
    if (suspension_ != nullptr)
        suspension_->Render(poses, transform().localScale().y, showsHumanoidMotor_,
                            humanoidLook_ != nullptr && humanoidLook_->UsesMotorFall());
    if (showsHumanoidMotor_)
        humanoidMotorGrip_ = PushVisualFor().ShowRiding(model, poses, MotorArtTransform());
    if (overturned) {
        HideWheels();
        return;
    }
    const float travel = Travel();
    ShowWheel(rearWheel_, "Roda Belakang", poses.rearWheel, travel, *visual_, MotorArtTransform());
    ShowWheel(frontWheel_, "Roda Depan", poses.frontWheel, travel, *visual_, MotorArtTransform());
}

void PlayerLocomotion2D::ShowWheel(std::shared_ptr<MotorWheelVisual>& slot, const char* name,
                                   const PlayerMotorSprites::Wheel& pose, float travel,
                                   const engine::SpriteRenderer& motor,
                                   const engine::Transform& motorArt) {
    // A wheel without a picture hides the one shown before and creates nothing, so the object
    // appears with the first usable sprite.
    if (pose.sprite == nullptr) {
        if (slot != nullptr)
            slot->Hide();
        return;
    }
    if (slot == nullptr)
        slot = std::make_shared<MotorWheelVisual>(transform(), name);
    slot->Show(pose, travel, motor, motorArt);
}

void PlayerLocomotion2D::HideWheels() {
    if (rearWheel_ != nullptr)
        rearWheel_->Hide();
    if (frontWheel_ != nullptr)
        frontWheel_->Hide();
}

void PlayerLocomotion2D::RestoreWalkingSprite() {
    // The walking frame is put back only if the bike picture is still showing; a newer frame from
    // the animator is left alone. A dead player keeps what he shows.
    if (motorPose_ != nullptr && visual_ != nullptr && visual_->sprite() == motorPose_ &&
        animator_ != nullptr && animator_->isActiveAndEnabled() && !IsDead())
        visual_->SetSprite(onFootPose_);
    motorPose_.reset();
}

float PlayerLocomotion2D::Travel() const {
    // Distance for this drawn frame, without a sign: 6 units per second over a sixtieth of a
    // second is 0.1. The wheel takes its turning direction from the flip.
    return body_ != nullptr ? body_->velocity().Magnitude() * engine::Time::deltaTime() : 0.0f;
}

void PlayerLocomotion2D::ApplyScale() {
    if (road_ == nullptr)
        return;
    float s = road_->CharacterScaleAt(transform().position().y);
    // The extra bike factor applies on top of the road's depth scale, while he rides or pushes. On
    // foot the depth scale stands alone.
    if (PosedMotor().has_value() && (IsRidingMotor() || IsPushingMotor()))
        s *= motorScale;
    transform().SetLocalScale({s, s, s});
}

}  // namespace kv
