#include "game/street_jobs/uturn/TopDownCarModel.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace kv {
namespace {

constexpr float Pi = std::numbers::pi_v<float>;
constexpr float TwoPi = 2.0f * Pi;
constexpr float StraightCurvature = 0.00001f;

// The half extents of a body projected on an axis.
float Reach(TopDownVector axis, const CarPose& pose) {
    const TopDownVehicleDimensions& dims = pose.Dimensions();
    return dims.Length * 0.5f * std::fabs(axis.Dot(pose.Forward())) +
           dims.Width * 0.5f * std::fabs(axis.Dot(pose.Side()));
}

}  // namespace

float TopDownCarModel::QueueStopRear(TopDownVehicleKind kind) {
    const TopDownVehicleDimensions& dims = TopDownVehicleCatalog::Get(kind);
    const float lineClearance = QueueLineX + QueueLineWidth / 2.0f + QueueLineClearance;
    return dims.CenterOffset + lineClearance + dims.Length / 2.0f;
}

float TopDownCarModel::WrapHeading(float heading) {
    float shifted = heading + Pi;
    shifted -= std::floor(shifted / TwoPi) * TwoPi;
    return std::clamp(shifted, 0.0f, TwoPi) - Pi;
}

CarPose TopDownCarModel::Move(const CarPose& pose, float distance, float steerDegrees) {
    const float k = std::tan(steerDegrees * Pi / 180.0f) / pose.Dimensions().Wheelbase;
    CarPose moved = pose;
    if (std::fabs(k) < StraightCurvature) {
        // Left unwrapped: a straight drive must not change a heading the caller compares.
        moved.Rear += pose.Forward() * distance;
        return moved;
    }
    const float h = pose.Heading;
    const float turned = h + k * distance;
    moved.Rear.x += (std::sin(turned) - std::sin(h)) / k;
    moved.Rear.y += (std::cos(h) - std::cos(turned)) / k;
    moved.Heading = WrapHeading(turned);
    return moved;
}

bool TopDownCarModel::Axis(TopDownVector axis, TopDownVector d, const CarPose& a, const CarPose& b,
                           float margin) {
    return std::fabs(axis.Dot(d)) < Reach(axis, a) + Reach(axis, b) + margin;
}

bool TopDownCarModel::Overlaps(const CarPose& a, const CarPose& b, float margin) {
    const float far = a.Dimensions().Length + b.Dimensions().Length + margin;
    if (std::fabs(b.Rear.x - a.Rear.x) > far || std::fabs(b.Rear.y - a.Rear.y) > far)
        return false;
    const TopDownVector d = b.Center() - a.Center();
    return Axis(a.Forward(), d, a, b, margin) && Axis(a.Side(), d, a, b, margin) &&
           Axis(b.Forward(), d, a, b, margin) && Axis(b.Side(), d, a, b, margin);
}

bool TopDownCarModel::HitsPedestrian(const CarPose& pose, TopDownVector point, float radius) {
    const TopDownVehicleDimensions& dims = pose.Dimensions();
    const TopDownVector r = point - pose.Center();
    const float along = std::max(0.0f, std::fabs(pose.Forward().Dot(r)) - dims.Length / 2.0f);
    const float across = std::max(0.0f, std::fabs(pose.Side().Dot(r)) - dims.Width / 2.0f);
    return along * along + across * across < radius * radius;
}

bool TopDownCarModel::HitsRoad(const CarPose& pose, float margin) {
    const TopDownVehicleDimensions& dims = pose.Dimensions();
    const float spread = std::fabs(std::sin(pose.Heading)) * dims.Length / 2.0f +
                         std::fabs(std::cos(pose.Heading)) * dims.Width / 2.0f;
    if (std::fabs(pose.Center().y) + spread + margin > RoadEdge)
        return true;
    return HitsRect(pose, LeftMedian, margin) || HitsRect(pose, RightMedian, margin);
}

bool TopDownCarModel::RectAxis(TopDownVector axis, TopDownVector c, TopDownVector half,
                               const CarPose& pose, float margin) {
    const float boxReach = half.x * std::fabs(axis.x) + half.y * std::fabs(axis.y);
    return std::fabs(axis.Dot(c)) < boxReach + Reach(axis, pose) + margin;
}

bool TopDownCarModel::HitsRect(const CarPose& pose, const Box& box, float margin) {
    const TopDownVector half{box.Width / 2.0f, box.Height / 2.0f};
    const TopDownVector c = box.Min + half - pose.Center();
    return RectAxis({1.0f, 0.0f}, c, half, pose, margin) &&
           RectAxis({0.0f, 1.0f}, c, half, pose, margin) &&
           RectAxis(pose.Forward(), c, half, pose, margin) &&
           RectAxis(pose.Side(), c, half, pose, margin);
}

}  // namespace kv
