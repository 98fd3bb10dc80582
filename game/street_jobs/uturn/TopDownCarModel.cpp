/*
 * Moves a car along straight lines or circular arcs traced by its rear axle, and tests its
 * rectangular body against other cars, a circle, the road edges and boxes. A pose is first turned
 * into a Body, whose centre, axes and half sizes the tests share. The rectangle tests then look
 * for an axis on which the two shapes stand apart, and report contact when there is none. No state
 * is kept between calls.
 */
#include "game/street_jobs/uturn/TopDownCarModel.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace kv {
namespace {

constexpr float Pi = std::numbers::pi_v<float>;
constexpr float TwoPi = 2.0f * Pi;

}  // namespace

TopDownCarModel::Body::Body(const CarPose& pose)
    : Body(pose, {std::cos(pose.Heading), std::sin(pose.Heading)}) {}

// The forward vector must have unit length and match the pose's heading, because the projections
// treat both axes as unit vectors and nothing here normalises them.
TopDownCarModel::Body::Body(const CarPose& pose, TopDownVector headingForward) {
    const TopDownVehicleDimensions& dims = pose.Dimensions();
    rear = pose.Rear;
    forward = headingForward;
    side = {-headingForward.y, headingForward.x};
    // A pose stores the rear axle, the point the motion is computed for, while the overlap tests
    // need the middle of the body.
    center = pose.Rear + forward * dims.CenterOffset;
    halfLength = dims.Length * 0.5f;
    halfWidth = dims.Width * 0.5f;
}

// The half extent of the body projected on an axis.
float TopDownCarModel::Body::Reach(TopDownVector axis) const {
    // A 4.4 by 1.8 body turned 45 degrees reaches (2.2 + 0.9) * 0.707, about 2.19 m, along x.
    return halfLength * std::fabs(engine::Dot(axis, forward)) +
           halfWidth * std::fabs(engine::Dot(axis, side));
}

float TopDownCarModel::QueueStopRear(TopDownVehicleKind kind) {
    const TopDownVehicleDimensions& dims = TopDownVehicleCatalog::Get(kind);
    const float lineClearance = QueueLineX + QueueLineWidth / 2.0f + QueueLineClearance;
    // With the reference sizes this gives 1.15 + 5.05 + 2.2 = 8.4, so the front bumper stands at
    // 5.05, which is 0.275 short of the line's near edge at 4.775.
    return dims.CenterOffset + lineClearance + dims.Length / 2.0f;
}

float TopDownCarModel::WrapHeading(float heading) {
    float shifted = heading + Pi;
    // Floor also handles negative values: a heading of 3.5 shifts to 6.642, drops one turn to
    // 0.358 and comes back as -2.783.
    shifted -= std::floor(shifted / TwoPi) * TwoPi;
    // The clamp catches rounding that would leave the value just outside one turn.
    return std::clamp(shifted, 0.0f, TwoPi) - Pi;
}

CarPose TopDownCarModel::Move(const CarPose& pose, float distance, float steerDegrees) {
    return MoveAlong(pose, distance, Curvature(steerDegrees, pose.Kind));
}

float TopDownCarModel::Curvature(float steerDegrees, TopDownVehicleKind kind) {
    // At 34 degrees and a 2.5 m wheelbase the curvature is about 0.27 per metre, a turning radius
    // of about 3.7 m.
    return std::tan(steerDegrees * Pi / 180.0f) / TopDownVehicleCatalog::Get(kind).Wheelbase;
}

CarPose TopDownCarModel::MoveAlong(const CarPose& pose, float distance, float k) {
    CarPose moved = pose;
    // The arc formula divides by the curvature, so a curvature near zero has to take the straight
    // branch.
    if (std::fabs(k) < StraightCurvature) {
        // Left unwrapped: a straight drive must not change a heading the caller compares.
        moved.Rear += pose.Forward() * distance;
        return moved;
    }
    const float h = pose.Heading;
    const float turned = h + k * distance;
    // This is the exact arc, not a small-step estimate, so long moves stay accurate, and a
    // negative distance backs along the same circle. From heading 0 with k 0.25 and distance 2,
    // the heading becomes 0.5 and the axle moves about 1.92 in x and 0.49 in y.
    moved.Rear.x += (std::sin(turned) - std::sin(h)) / k;
    moved.Rear.y += (std::cos(h) - std::cos(turned)) / k;
    moved.Heading = WrapHeading(turned);
    return moved;
}

bool TopDownCarModel::Axis(TopDownVector axis, TopDownVector d, const Body& a, const Body& b,
                           float margin) {
    return std::fabs(engine::Dot(axis, d)) < a.Reach(axis) + b.Reach(axis) + margin;
}

bool TopDownCarModel::Overlaps(const CarPose& a, const CarPose& b, float margin) {
    // A cheap rejection before any sine or cosine is needed. It relies on a body reaching no
    // further from its rear axle than its own length; the reference car's furthest corner is about
    // 3.47 m away against a length of 4.4 m.
    const float far = a.Dimensions().Length + b.Dimensions().Length + margin;
    if (std::fabs(b.Rear.x - a.Rear.x) > far || std::fabs(b.Rear.y - a.Rear.y) > far)
        return false;
    return Overlaps(Body(a), Body(b), margin);
}

bool TopDownCarModel::Overlaps(const Body& a, const Body& b, float margin) {
    const float far = 2.0f * (a.halfLength + b.halfLength) + margin;
    if (std::fabs(b.rear.x - a.rear.x) > far || std::fabs(b.rear.y - a.rear.y) > far)
        return false;
    const TopDownVector d = b.center - a.center;
    // For two rectangles the edge directions of both are the only axes that can separate them, so
    // four checks settle it, and the first separating axis ends the test.
    return Axis(a.forward, d, a, b, margin) && Axis(a.side, d, a, b, margin) &&
           Axis(b.forward, d, a, b, margin) && Axis(b.side, d, a, b, margin);
}

bool TopDownCarModel::HitsPedestrian(const CarPose& pose, TopDownVector point, float radius) {
    return HitsPedestrian(Body(pose), point, radius);
}

bool TopDownCarModel::HitsPedestrian(const Body& body, TopDownVector point, float radius) {
    const TopDownVector r = point - body.center;
    // Beyond the half extents these are the offsets to the nearest point of the body; inside they
    // are 0, so a point within the body hits for any radius above 0.
    const float along = std::max(0.0f, std::fabs(engine::Dot(body.forward, r)) - body.halfLength);
    const float across = std::max(0.0f, std::fabs(engine::Dot(body.side, r)) - body.halfWidth);
    return along * along + across * across < radius * radius;
}

bool TopDownCarModel::HitsRoad(const CarPose& pose, float margin) {
    return HitsRoad(Body(pose), margin);
}

bool TopDownCarModel::HitsRoad(const Body& body, float margin) {
    return HitsRoadEdge(body, margin) || HitsBox(body, LeftMedian, margin) ||
           HitsBox(body, RightMedian, margin);
}

bool TopDownCarModel::HitsRoadEdge(const Body& body, float margin) {
    // Half extent across the road; the side axis has forward.x as its y part. A reference car
    // driving straight at y 6.6 reaches 7.5, well inside the edge at 8.6.
    const float spread =
        std::fabs(body.forward.y) * body.halfLength + std::fabs(body.forward.x) * body.halfWidth;
    return std::fabs(body.center.y) + spread + margin > RoadEdge;
}

bool TopDownCarModel::RectAxis(TopDownVector axis, TopDownVector c, TopDownVector half,
                               const Body& body, float margin) {
    const float boxReach = half.x * std::fabs(axis.x) + half.y * std::fabs(axis.y);
    return std::fabs(engine::Dot(axis, c)) < boxReach + body.Reach(axis) + margin;
}

bool TopDownCarModel::HitsBox(const Body& body, const Box& box, float margin) {
    const TopDownVector half{box.Width / 2.0f, box.Height / 2.0f};
    // Measured from the body's centre, so the axis tests need only the projection of this one
    // vector.
    const TopDownVector c = box.Min + half - body.center;
    return RectAxis({1.0f, 0.0f}, c, half, body, margin) &&
           RectAxis({0.0f, 1.0f}, c, half, body, margin) &&
           RectAxis(body.forward, c, half, body, margin) &&
           RectAxis(body.side, c, half, body, margin);
}

bool TopDownCarModel::HitsRect(const CarPose& pose, const Box& box, float margin) {
    return HitsBox(Body(pose), box, margin);
}

}  // namespace kv
