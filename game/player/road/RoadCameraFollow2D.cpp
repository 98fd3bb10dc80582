/*
 * Moves the camera along x toward a target, keeping the view within the road's scenery. Configure
 * or Start supplies the target and road and snaps to them; LateUpdate then smooths toward the
 * target plus any motorbike lead. Holding a duel frame suspends the following until it is
 * released. Snapping and holding clear velocity_, the smoothing's memory between frames.
 */
#include "game/player/road/RoadCameraFollow2D.h"

#include <algorithm>

#include "engine/base/Math.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/world/Rigidbody2D.h"
#include "engine/world/WorldCamera.h"
#include "game/player/locomotion/PlayerLocomotion2D.h"
#include "game/player/road/RoadBounds2D.h"

namespace kv {

float RoadCameraFollow2D::ClampX(float x, float halfWidth, float sceneryMin, float sceneryMax) {
    // This test also keeps the clamp's bounds in order. Scenery from -15 to 75 with a half width
    // of 8 allows -7 to 67.
    if (sceneryMax - sceneryMin < 2.0f * halfWidth)
        return (sceneryMin + sceneryMax) * 0.5f;
    return std::clamp(x, sceneryMin + halfWidth, sceneryMax - halfWidth);
}

float RoadCameraFollow2D::LookAhead(float riderVelocityX, float motorSpeed, float smooth,
                                    float viewWidth) {
    const float share =
        motorSpeed > 0.0f ? std::clamp(riderVelocityX / motorSpeed, -1.0f, 1.0f) : 0.0f;
    // A rider at full speed 6 with smoothing 0.16 and a view 20 wide gives 0.96 + 3 = 3.96. The
    // share is limited to full speed, the lag term is not.
    return riderVelocityX * smooth + share * viewWidth * LeadShare;
}

float RoadCameraFollow2D::HalfWidth() const {
    // Without a camera the half width is 0, so only the camera's centre is kept inside the
    // scenery.
    return camera_ != nullptr ? camera_->orthographicSize * camera_->aspect() : 0.0f;
}

float RoadCameraFollow2D::ClampX(float x) const {
    if (road == nullptr)
        return x;
    const engine::Vec2 scenery = road->EnvironmentX();
    return ClampX(x, HalfWidth(), scenery.x, scenery.y);
}

void RoadCameraFollow2D::SetX(float x) {
    const engine::Vec3 p = transform().position();
    transform().SetPosition({x, p.y, p.z});
}

void RoadCameraFollow2D::Configure(engine::Transform* player, RoadBounds2D* bounds) {
    target = player;
    road = bounds;
    SnapToTarget();
}

void RoadCameraFollow2D::SnapToTarget() {
    if (target != nullptr && !duelFrameHeld_)
        SetX(ClampX(target->position().x));
    // Cleared even during a held frame, so old speed does not carry into the next smoothing.
    velocity_ = 0.0f;
}

void RoadCameraFollow2D::HoldDuelFrame(float center) {
    duelFrameHeld_ = true;
    velocity_ = 0.0f;
    SetX(ClampX(center));
}

// Neither clamps nor resets the velocity, so the smoothing goes on as before after the shift.
void RoadCameraFollow2D::ShiftWorld(float deltaX) {
    SetX(transform().position().x + deltaX);
}

void RoadCameraFollow2D::Awake() {
    camera_ = GetComponent<engine::WorldCamera>();
}

void RoadCameraFollow2D::Start() {
    const engine::Scene* scene = gameObject().scene();
    // Only what Configure has not already set is searched for.
    if (scene != nullptr && target == nullptr) {
        if (auto* player = scene->FindFirstObjectOfType<PlayerLocomotion2D>(true))
            target = &player->transform();
    }
    if (scene != nullptr && road == nullptr)
        road = scene->FindFirstObjectOfType<RoadBounds2D>(true);
    SnapToTarget();
}

void RoadCameraFollow2D::LateUpdate() {
    if (target == nullptr || duelFrameHeld_)
        return;
    float ahead = 0.0f;
    if (motorRider != nullptr && motorRider->IsRidingMotor() && motorRider->Body() != nullptr)
        ahead = LookAhead(motorRider->Body()->velocity().x, motorRider->MotorSpeed(), smoothTime,
                          2.0f * HalfWidth());
    const float desired = ClampX(target->position().x + ahead);
    const float x = engine::SmoothDamp(transform().position().x, desired, velocity_, smoothTime,
                                       engine::Time::deltaTime());
    // The smoothed position is clamped as well: the camera may have started outside the scenery,
    // where a smoothed step would still show beyond its end.
    SetX(ClampX(x));
}

}  // namespace kv
