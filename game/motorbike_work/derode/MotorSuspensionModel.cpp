/*
 * Models the bike's springing over uneven road and the rider's fall after an overturn. Step
 * follows the road height under both wheels, slows the bike on bumps and may start a fall, as a
 * vehicle collision can. AdvanceOverturn then runs the fall's clock and slide until recovery. The
 * drawing queries read the same heights, impact point and clock and add the time since the last
 * physics step, so motion stays smooth between steps.
 */
#include "game/motorbike_work/derode/MotorSuspensionModel.h"

#include <algorithm>
#include <cmath>

namespace kv {

MotorSuspensionModel::StepResult MotorSuspensionModel::Step(engine::Vec2 point,
                                                            engine::Vec2 velocity, Axles axles,
                                                            bool spriteFlipped, float scale,
                                                            float maximumSpeed, float dt,
                                                            bool preventOverturn) {
    if (!road_->Active()) {
        ResetMotion();
        return {velocity, false};
    }
    // Below 0.01 the direction of travel is unreliable, so the sprite's facing decides.
    const bool facingLeft = std::fabs(velocity.x) > 0.01f ? velocity.x < 0.0f : spriteFlipped;
    // Facing left swaps and negates the axle offsets, keeping left below right: rear -0.6 and
    // front 0.7 become -0.7 and 0.6. Height vectors here hold the left wheel in x and the right
    // wheel in y.
    const float left = (facingLeft ? -axles.front : axles.rear) * scale;
    const float right = (facingLeft ? -axles.rear : axles.front) * scale;
    const engine::Vec2 ahead = point + velocity * dt;
    const engine::Vec2 g{road_->HeightAt({point.x + left, point.y}),
                         road_->HeightAt({point.x + right, point.y})};
    const engine::Vec2 next{road_->HeightAt({ahead.x + left, ahead.y}),
                            road_->HeightAt({ahead.x + right, ahead.y})};
    // The old height is kept for interpolation before the spring moves. Updating the velocity
    // first and using it for the height damps better than the reverse order.
    previousHeight_ = height_;
    springVelocity_ += ((g - height_) * Spring - springVelocity_ * Damping) * dt;
    height_ += springVelocity_ * dt;

    const float change = std::max(std::fabs(next.x - g.x), std::fabs(next.y - g.y));
    const float rise = std::max({0.0f, next.x - g.x, next.y - g.y});
    const float speed = velocity.Magnitude();
    if (change >= 0.025f && !preventOverturn && speed >= OverturnSpeedRatio * maximumSpeed) {
        StartOverturn(point, facingLeft);
        return {velocity * KeptSpeed, true};
    }
    // Climbing costs more than dropping, since a rise counts in both terms: 0.1 up gives 0.087,
    // 0.1 down gives 0.022. The loss starts above speed 1 and reaches its full share at 7.
    const float roughness = std::min(0.13f, 0.22f * change + 0.65f * rise);
    return {velocity * (1.0f - engine::Clamp01((speed - 1.0f) / 6.0f) * roughness), false};
}

engine::Vec2 MotorSuspensionModel::AdvanceOverturn(engine::Vec2 velocity, float dt) {
    overturnTime_ += dt;
    if (overturnTime_ >= RecoveryEnd)
        ResetMotion();
    const float speed = velocity.Magnitude();
    const float slowed = std::max(0.0f, speed - SlideDeceleration * dt);
    return speed > 0.0f ? velocity * (slowed / speed) : velocity;
}

bool MotorSuspensionModel::BeginVehicleCollision(engine::Vec2 point, engine::Vec2 velocity,
                                                 bool spriteFlipped) {
    // A second hit during a fall leaves the impact point and the clock alone, so the fall does not
    // start over.
    if (IsOverturned())
        return false;
    StartOverturn(point, std::fabs(velocity.x) > 0.01f ? velocity.x < 0.0f : spriteFlipped);
    return true;
}

engine::Vec2 MotorSuspensionModel::ProjectedStop(engine::Vec2 point, engine::Vec2 slide,
                                                 float dt) const {
    const float v = slide.Magnitude();
    if (!(v > 0.0f) || !(dt > 0.0f))
        return bounds_.Clamp(point);
    // The slide loses 14 u/s each physics step, so sum the steps it still moves.
    const float n = std::ceil(v / (SlideDeceleration * dt));
    // Sums a falling series that includes the first step at full speed. At speed 5 losing 2 per
    // step, three steps move at 5, 3 and 1, and the formula gives the same 9 times dt.
    const float distance = n * dt * (v - 0.5f * SlideDeceleration * dt * (n - 1.0f));
    return bounds_.Clamp(point + slide * (distance / v));
}

engine::Vec2 MotorSuspensionModel::LandingPoint(float forward, float side) const {
    // The direction is 1 when facing left, so subtracting it throws the rider forward, the way the
    // bike was facing.
    return bounds_.Clamp({impactPoint_.x - overturnDirection_ * forward, impactPoint_.y + side});
}

float MotorSuspensionModel::RenderElapsed(float sincePhysics, float physicsStep) const {
    // At most one physics step is added, so the drawn fall cannot run far ahead if physics stalls.
    return overturnTime_ + std::clamp(sincePhysics, 0.0f, std::max(0.0f, physicsStep));
}

MotorSuspensionModel::FallPose MotorSuspensionModel::FallFrom(engine::Vec2 seat, float forward,
                                                              float side, float spriteScaleY,
                                                              float sincePhysics,
                                                              float physicsStep) const {
    const float e = RenderElapsed(sincePhysics, physicsStep);
    const float p = engine::Clamp01(e / FlipDuration);
    // Fast at first and slow at the end: halfway through the flip, three quarters of the ground
    // distance is covered.
    const float ease = 1.0f - (1.0f - p) * (1.0f - p);
    const engine::Vec2 start{impactPoint_.x - overturnDirection_ * seat.x * spriteScaleY,
                             impactPoint_.y};
    const engine::Vec2 ground = start + (LandingPoint(forward, side) - start) * ease;
    FallPose pose;
    // The seat's height fades out while a small arc rises and falls, so the figure starts at the
    // seat and ends on the ground.
    pose.Position = {ground.x, ground.y + 0.14f * std::sin(engine::kPi * p) +
                                   (1.0f - p * p) * seat.y * spriteScaleY};
    // Sorting uses the ground point without the height, so being in the air does not move the
    // figure behind things. A ground y of -3.5 gives 450.
    pose.SortingOrder = 100 - static_cast<int>(engine::RoundHalfEven(ground.y * 100.0f));
    pose.Progress = p;
    pose.Recovery = engine::Clamp01((e - RecoveryStart) / (RecoveryEnd - RecoveryStart));
    return pose;
}

engine::Vec2 MotorSuspensionModel::InterpolatedHeight(float sincePhysics, float physicsStep) const {
    const float t = physicsStep > 0.0f ? engine::Clamp01(sincePhysics / physicsStep) : 1.0f;
    return previousHeight_ + (height_ - previousHeight_) * t;
}

MotorSuspensionModel::ChassisTilt MotorSuspensionModel::Tilt(Axles axles, float axleY, bool flipped,
                                                             float scale, float sincePhysics,
                                                             float physicsStep) const {
    const engine::Vec2 h = InterpolatedHeight(sincePhysics, physicsStep);
    if (!road_->Active() || h.SqrMagnitude() < 1e-6f || !(scale > 0.0f))
        return {};
    const float left = flipped ? -axles.front : axles.rear;
    const float right = flipped ? -axles.rear : axles.front;
    const engine::Vec2 mid{(left + right) / 2.0f, axleY};
    const float angle = std::atan2(h.y - h.x, (right - left) * scale);
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    const engine::Vec2 rotated{c * mid.x - s * mid.y, s * mid.x + c * mid.y};
    // The offset keeps the midpoint between the axles in place under the rotation, then lifts it
    // by the mean wheel height. Dividing by the scale turns that height into the picture's local
    // units.
    return {true, angle, mid - rotated + engine::Vec2{0.0f, (h.x + h.y) / 2.0f / scale}};
}

void MotorSuspensionModel::ResetMotion() {
    // The end time stands for no fall; zero would be the start of one.
    overturnTime_ = RecoveryEnd;
    springVelocity_ = {};
    height_ = {};
    previousHeight_ = {};
}

void MotorSuspensionModel::ShiftWorld(float deltaX) {
    // The impact point matters during a fall and is set anew when the next one starts.
    if (IsOverturned())
        impactPoint_.x += deltaX;
}

void MotorSuspensionModel::StartOverturn(engine::Vec2 point, bool facingLeft) {
    impactPoint_ = point;
    overturnTime_ = 0.0f;
    overturnDirection_ = facingLeft ? 1.0f : -1.0f;
}

}  // namespace kv
