#pragma once
// RoadCameraFollow2D: on the orthographic camera of a side-view street. It follows the player
// along x after the frame's other updates, never shows beyond the scenery, leads ahead of a
// moving motorbike, and can be held still to frame a street duel.

#include "engine/core/Component.h"

namespace engine {
class Transform;
class WorldCamera;
}  // namespace engine

namespace kv {

class PlayerLocomotion2D;
class RoadBounds2D;

class RoadCameraFollow2D : public engine::Component {
public:
    static constexpr float LeadShare = 0.15f;  // of the view width, at full motorbike speed

    engine::Transform* target = nullptr;
    RoadBounds2D* road = nullptr;
    float smoothTime = 0.16f;
    PlayerLocomotion2D* motorRider = nullptr;

    // The camera x that keeps the view inside the scenery: its centre when the scenery is
    // narrower than the view, else x clamped by half the view's width from each end.
    static float ClampX(float x, float halfWidth, float sceneryMin, float sceneryMax);
    // How far ahead of a rider the camera aims: the smoothing lag plus a share of the view.
    static float LookAhead(float riderVelocityX, float motorSpeed, float smoothTime,
                           float viewWidth);

    float ClampX(float x) const;
    void Configure(engine::Transform* player, RoadBounds2D* bounds);
    void EnableMotorLookAhead(PlayerLocomotion2D* rider) { motorRider = rider; }
    void SnapToTarget();
    void HoldDuelFrame(float center);
    void ReleaseDuelFrame() { duelFrameHeld_ = false; }
    void ShiftWorld(float deltaX);
    bool DuelFrameHeld() const { return duelFrameHeld_; }

    void Awake() override;
    void Start() override;
    void LateUpdate() override;

private:
    float HalfWidth() const;
    void SetX(float x);

    engine::WorldCamera* camera_ = nullptr;
    float velocity_ = 0.0f;
    bool duelFrameHeld_ = false;
};

}  // namespace kv
