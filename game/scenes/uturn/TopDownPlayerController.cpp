/*
 * Moves the player's body about the road seen from above. Update turns the stick or the keys into
 * a requested velocity, and FixedUpdate eases the body toward it, then trims the step to the
 * camera's view, the HUD's controls and the road's own limits. Update also lays the controls on
 * the road in worldControls_, which the trimming reads. Locking, pausing and disabling go through
 * ResetInput, so no earlier movement outlives them. The component serves as the session's motion
 * source from Start until it is destroyed.
 */
#include "game/scenes/uturn/TopDownPlayerController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/world/ExecutionOrder.h"
#include "engine/world/Rigidbody2D.h"
#include "engine/world/WorldCamera.h"
#include "game/core/session/LifeGameSession.h"
#include "game/player/controls/HorizontalJoystick.h"
#include "game/player/controls/SprintToggle.h"
#include "game/scenes/uturn/TopDownHudClearance.h"
#include "game/scenes/uturn/TopDownTrafficScene.h"
#include "game/street_jobs/uturn/TopDownCarModel.h"

namespace kv {
namespace {

using engine::Key;
using engine::Vec2;

// A squared speed, so the limit is 0.00001 units a second. Below it FixedUpdate aims for zero at
// once: the acceleration shapes starts and turns, but not the stop.
constexpr float kStoppedSqr = 1e-10f;

// Opposite keys cancel to 0, and two keys for the same direction count once.
float KeyAxis(const engine::Input& input, Key plusA, Key plusB, Key minusA, Key minusB) {
    const float plus = input.GetKey(plusA) || input.GetKey(plusB) ? 1.0f : 0.0f;
    const float minus = input.GetKey(minusA) || input.GetKey(minusB) ? 1.0f : 0.0f;
    return plus - minus;
}

Vec2 MoveToward(Vec2 current, Vec2 target, float maxStep) {
    const Vec2 d = target - current;
    const float length = d.Magnitude();
    // The zero test guards the division below. From (0, 0) toward (3, 4) with a step of 1 the
    // result is (0.6, 0.8).
    if (length <= maxStep || length == 0.0f)
        return target;
    return current + d * (maxStep / length);
}

}  // namespace

void TopDownPlayerController::Awake() {
    SetExecutionOrder(engine::ExecutionOrder::kLocomotion);
    body_ = GetComponent<engine::Rigidbody2D>();
}

void TopDownPlayerController::Start() {
    const engine::Scene* scene = gameObject().scene();
    if (scene != nullptr) {
        // Controls already given through Configure are kept; the scene is searched only for the
        // ones still null.
        if (joystick_ == nullptr)
            joystick_ = scene->FindFirstObjectOfType<HorizontalJoystick>(true);
        if (sprint_ == nullptr)
            sprint_ = scene->FindFirstObjectOfType<SprintToggle>(true);
        highway_ = scene->FindFirstObjectOfType<TopDownTrafficScene>(true);
        // Must come before PlaceAt, which already steers clear of the HUD's controls.
        hud_.Find(*scene);
    }
    BindSession(LifeGameSession::FindInScene(scene));
    // A new life or an arrival with nowhere saved for this ground: the pavement, never a lane.
    PlaceAt(BodyPosition());
    RefreshLocks();
}

void TopDownPlayerController::Configure(engine::Transform* visual, HorizontalJoystick* joystick,
                                        SprintToggle* sprint) {
    visual_ = visual;
    joystick_ = joystick;
    sprint_ = sprint;
}

LifeGameSession* TopDownPlayerController::Session() const {
    // Looks the session up again once the remembered one is gone. This only remembers it;
    // registering as the motion source is left to BindSession.
    if (LifeGameSession* known = session_.get())
        return known;
    session_ = LifeGameSession::FindInScene(gameObject().scene());
    return session_.get();
}

void TopDownPlayerController::BindSession(LifeGameSession* session) {
    if (session == nullptr)
        return;
    // The old session lets go of this source before the new one takes it; a null session leaves
    // the present binding alone.
    if (LifeGameSession* previous = session_.get(); previous != nullptr && previous != session)
        previous->ClearMotionSource(this);
    session_ = session;
    session->SetMotionSource(this);
}

void TopDownPlayerController::OnDestroy() {
    // Uses the remembered session only, so that no scene search runs during teardown.
    if (LifeGameSession* session = session_.get())
        session->ClearMotionSource(this);
}

bool TopDownPlayerController::Dead() const {
    const LifeGameSession* session = Session();
    return session != nullptr && session->State().vitals.IsDead();
}

Vec2 TopDownPlayerController::BodyPosition() const {
    if (body_ != nullptr)
        return body_->position();
    const engine::Vec3 p = transform().position();
    return {p.x, p.y};
}

PlayerMotion TopDownPlayerController::CurrentMotion() const {
    PlayerMotion motion;
    motion.view = PlayerMotion::View::TopDown;
    motion.inputSqrMagnitude = movementInput_.SqrMagnitude();
    motion.running = running_;
    motion.directingTraffic = highway_ != nullptr && highway_->IsDirectingTraffic();
    return motion;
}

// ---- input

void TopDownPlayerController::Update() {
    // Runs ahead of the early return, so the control areas stay current while the player is locked
    // or paused.
    FindHudControls();
    if (paused_ || IsControlLocked() || engine::Time::timeScale() <= 0.0f || Dead()) {
        Apply({}, false);
        return;
    }
    const Vec2 stick = joystick_ != nullptr ? joystick_->Direction() : Vec2{};
    const bool run = sprint_ != nullptr && sprint_->IsActive();
    const engine::Input& input = engine::Input::Main();
    if (!input.KeyboardPresent()) {
        Apply(stick, run);
        return;
    }
    const bool shift = input.GetKey(Key::LeftShift) || input.GetKey(Key::RightShift);
    // A held stick wins over the movement keys, though Shift still adds running to it.
    if (joystick_ != nullptr && joystick_->IsHeld()) {
        Apply(stick, run || shift);
        return;
    }
    // The keys stand in for the stick whenever the stick is not held.
    const Vec2 keys{KeyAxis(input, Key::D, Key::Right, Key::A, Key::Left),
                    KeyAxis(input, Key::W, Key::Up, Key::S, Key::Down)};
    Apply(keys, run || shift);
}

// Sets the input, the running flag and the requested velocity together, so CurrentMotion and
// FixedUpdate agree. The lock and death are checked again here because ResetInput also calls it
// directly.
void TopDownPlayerController::Apply(Vec2 axis, bool run) {
    if (IsControlLocked()) {
        axis = {};
        run = false;
    }
    float speedFactor = 1.0f;
    if (const LifeGameSession* session = Session()) {
        const PlayerVitals& vitals = session->State().vitals;
        if (vitals.IsDead())
            axis = {};
        run = run && vitals.CanRun();
        speedFactor = vitals.StaminaSpeedMultiplier() * vitals.WalkMultiplier();
    }
    // Shortens a diagonal such as (1, 1) to length 1 and leaves a partly pushed stick as it is.
    if (axis.SqrMagnitude() > 1.0f)
        axis = axis.Normalized();
    movementInput_ = axis;
    const bool moving = axis.SqrMagnitude() > PlayerMotion::MovingInputSqr;
    running_ = run && moving;
    // The direction is normalized again, so past the threshold a half-pushed stick moves at full
    // walking or running speed; only movementInput_ keeps the partial push.
    requestedVelocity_ =
        moving ? axis.Normalized() * (running_ ? runSpeed : walkSpeed) * speedFactor : Vec2{};
    // The figure's art faces up.
    if (moving && visual_ != nullptr) {
        // Up (0, 1) gives 90 - 90 = 0 degrees, right (1, 0) gives -90. With no movement the figure
        // keeps its last facing.
        const float degrees = std::atan2(axis.y, axis.x) * 57.29578f - 90.0f;
        visual_->SetLocalRotation(engine::Quat::AngleAxis(degrees, {0, 0, 1}));
    }
}

// ---- the body

// The part of the road the main camera shows, less the body's margin; none without a flat view.
std::optional<engine::Rect> TopDownPlayerController::OpenView() {
    const engine::WorldCamera* camera = engine::WorldCamera::Main();
    if (camera == nullptr || !camera->orthographic)
        return std::nullopt;
    const engine::Vec3 at = camera->transform().position();
    // Stops at 0 so that a margin larger than the view shrinks it to the camera's centre instead
    // of inverting the bounds given to clamp. A size of 5, aspect 2 and margin 0.5 give half sizes
    // 4.5 and 9.5.
    const float halfH = std::max(0.0f, camera->orthographicSize - ViewMargin);
    const float halfW = std::max(0.0f, camera->orthographicSize * camera->aspect() - ViewMargin);
    return engine::Rect::MinMax(at.x - halfW, at.y - halfH, at.x + halfW, at.y + halfH);
}

Vec2 TopDownPlayerController::ClampToView(Vec2 point) {
    const std::optional<engine::Rect> view = OpenView();
    if (!view)
        return point;
    return {std::clamp(point.x, view->xMin(), view->xMax()),
            std::clamp(point.y, view->yMin(), view->yMax())};
}

// The HUD's controls as this frame draws them, laid on the road.
void TopDownPlayerController::FindHudControls() {
    // Cleared before the camera check, so without a flat view no old areas linger.
    worldControls_.clear();
    const engine::WorldCamera* camera = engine::WorldCamera::Main();
    if (camera == nullptr || !camera->orthographic)
        return;
    hud_.Collect(screenControls_, true);
    for (const engine::Rect& control : screenControls_) {
        const engine::Vec3 low = camera->ScreenToWorldPoint({control.xMin(), control.yMin(), 0.0f});
        const engine::Vec3 high =
            camera->ScreenToWorldPoint({control.xMax(), control.yMax(), 0.0f});
        // Sorted by min and max, since a turned camera can swap the projected corners.
        worldControls_.push_back(
            engine::Rect::MinMax(std::min(low.x, high.x), std::min(low.y, high.y),
                                 std::max(low.x, high.x), std::max(low.y, high.y)));
    }
}

Vec2 TopDownPlayerController::ClampToOpenView(Vec2 point) const {
    const std::optional<engine::Rect> view = OpenView();
    if (!view)
        return point;
    // When no clear spot is found the point is still held inside the view, even if a control
    // covers it.
    return TopDownHudClearance::NearestClear(point, {Radius, Radius}, *view, worldControls_,
                                             ControlGap);
}

void TopDownPlayerController::FixedUpdate() {
    // A locked body needs no write here, because RefreshLocks has already zeroed its velocity.
    if (body_ == nullptr || IsControlLocked())
        return;
    if (paused_) {
        body_->SetVelocity({});
        return;
    }
    const float dt = engine::Time::fixedDeltaTime();
    // Guards the division by dt at the end.
    if (dt <= 0.0f)
        return;
    const Vec2 target = requestedVelocity_.SqrMagnitude() < kStoppedSqr
                            ? Vec2{}
                            : MoveToward(body_->velocity(), requestedVelocity_, acceleration * dt);
    const Vec2 from = body_->position();
    // The limits work on positions, so the velocity becomes a step and back again. At 3 units a
    // second and dt 0.02 the step is 0.06; if only 0.02 of it is allowed, the body gets a velocity
    // of 1. The road's limit comes last and is not clamped to the view again.
    Vec2 movement = ClampToOpenView(from + target * dt) - from;
    if (highway_ != nullptr)
        movement = highway_->ConstrainPlayerMovement(from, movement, Radius);
    body_->SetVelocity(movement / dt);
}

// A point on the lanes, or within a body's radius of them, moves to a pavement and keeps its x.
// Positive y goes to -PavementY, zero and negative y to PavementY.
Vec2 TopDownPlayerController::OffTheLanes(Vec2 point) {
    const float edge = TopDownCarModel::RoadEdge + Radius;
    if (std::fabs(point.y) > edge)
        return point;
    return {point.x, point.y > 0.0f ? -PavementY : PavementY};
}

void TopDownPlayerController::PlaceAt(Vec2 position) {
    // Start can get here before the first Update, so the control areas are gathered afresh.
    FindHudControls();
    Vec2 at = ClampToOpenView(OffTheLanes(position));
    if (highway_ != nullptr) {
        Vec2 safe = at;
        // The road has the last word: its recovery spot replaces the one fitted to the view and
        // the HUD.
        if (highway_->TryFindSafeRecoveryPosition(at, safe))
            at = safe;
    }
    if (body_ != nullptr) {
        body_->SetPosition(at);
        body_->SetVelocity({});
    }
    const engine::Vec3 p = transform().position();
    // The transform is set along with the body so that both agree at once; its z is kept.
    transform().SetPosition({at.x, at.y, p.z});
}

// ---- locks

void TopDownPlayerController::SetControlsLocked(bool locked) {
    // Refreshes even when the flag does not change, so a repeated call also stops the player.
    controlsLocked_ = locked;
    RefreshLocks();
}

void TopDownPlayerController::SetPhoneInputLocked(bool locked) {
    phoneInputLocked_ = locked;
    RefreshLocks();
}

void TopDownPlayerController::ResetInput() {
    if (joystick_ != nullptr)
        joystick_->ResetInput();
    if (sprint_ != nullptr)
        sprint_->SetActive(false);
    // Clears the requested velocity too; otherwise the next FixedUpdate would set the body moving
    // again.
    Apply({}, false);
    if (body_ != nullptr)
        body_->SetVelocity({});
}

void TopDownPlayerController::RefreshLocks() {
    // Runs on unlocking as well, so the player starts from rest.
    ResetInput();
    const bool locked = IsControlLocked();
    if (joystick_ != nullptr) {
        engine::GameObject& stick = joystick_->gameObject();
        auto* group = stick.GetComponent<engine::CanvasGroup>();
        if (group == nullptr)
            group = &stick.AddComponent<engine::CanvasGroup>();
        group->interactable = !locked;
        group->blocksRaycasts = !locked;
        group->alpha = locked ? LockedJoystickAlpha : 1.0f;
    }
    if (sprint_ != nullptr) {
        if (auto* button = sprint_->GetComponent<engine::Button>())
            button->SetInteractable(!locked);
    }
}

void TopDownPlayerController::OnDisable() {
    // FixedUpdate no longer runs on a disabled component, so the body would keep its last
    // velocity.
    ResetInput();
}

void TopDownPlayerController::Suspend(bool paused) {
    paused_ = paused;
    // Only pausing resets; on resuming, the next Update reads the controls afresh.
    if (paused)
        ResetInput();
}

}  // namespace kv
