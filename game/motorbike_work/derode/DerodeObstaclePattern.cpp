/*
 * Derives the street's bumps and holes from block numbers alone, storing no obstacle list.
 * HeightAt and TrafficSpeedLimit turn a local block into an absolute one through origin_ before
 * asking SurfaceFor, so origin_ must follow each recentring or the obstacles jump.
 */
#include "game/motorbike_work/derode/DerodeObstaclePattern.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "game/motorbike_work/derode/DerodeStreetLayout.h"

namespace kv {
namespace {

constexpr float kEdgeHoleInset = 0.24f;
constexpr float kBumpRoadEdge = 0.94f;

float Smooth(float t) {
    return t * t * (3.0f - 2.0f * t);
}

}  // namespace

DerodeObstaclePattern::Surface DerodeObstaclePattern::SurfaceFor(std::int64_t block) const {
    // The remainder keeps the sign in C++, so 8 is added and reduced again: block -3 gives 5.
    const std::int64_t mod = ((block % 8) + 8) % 8;
    switch (mod) {
        case 0:
            if (block == 0)
                return {};
            return {{-2.0f, road_.Top() - kEdgeHoleInset}, {1.75f, 0.94f}, -0.34f};
        case 1:
        case 5:
            // Dividing by 0.94 stretches the bump past the road, so v is 0.94 at the kerb and the
            // final fade in HeightAt falls outside it.
            return {{2.0f, road_.bottom + road_.height / 2.0f},
                    {1.55f, road_.height / kBumpRoadEdge},
                    0.3f};
        case 2:
        case 6:
            return {{-3.0f, -3.3f}, {1.9f, 1.12f}, -0.34f};
        case 3:
        case 7:
            return {{4.0f, -3.87f}, {1.68f, 1.09f}, -0.32f};
        default:
            return {{3.0f, road_.bottom + kEdgeHoleInset}, {1.75f, 0.94f}, -0.34f};
    }
}

float DerodeObstaclePattern::HeightAt(engine::Vec2 point) const {
    const std::int32_t k = DerodeStreetLayout::BlockAt(point.x);
    const Surface s = SurfaceFor(DerodeStreetLayout::AbsoluteBlock(origin_, k));
    if (s.Height == 0.0f)
        return 0.0f;
    const float blockX = static_cast<float>(k) * DerodeStreetLayout::BlockWidth;
    const float u = 2.0f * std::fabs(point.x - blockX - s.Center.x) / s.Size.x;
    const float v = 2.0f * std::fabs(point.y - s.Center.y) / s.Size.y;
    // Written as a negation so that a NaN also counts as outside.
    if (!(u < 1.0f && v < 1.0f))
        return 0.0f;
    // 0.7056 is 0.84 squared: the hole is deepest at its centre and level with the road at 84% of
    // its half size.
    if (s.Height < 0.0f)
        return s.Height * Smooth(engine::Clamp01(1.0f - (u * u + v * v) / 0.7056f));
    const float w = (point.y - s.Center.y) / s.Size.y;
    const float c = engine::Clamp01((v - 0.71f) * 4.0f);
    // The bump narrows from 0.88 of its half width at the low-y end to 0.66 at the other, before
    // the ends taper further from v = 0.71.
    const float q = u / ((0.77f - 0.22f * w) * (1.0f - 0.55f * c * c));
    return s.Height * (1.0f - Smooth(engine::Clamp01(q))) *
           (1.0f - Smooth(engine::Clamp01((v - 0.94f) / 0.06f)));
}

float DerodeObstaclePattern::TrafficSpeedLimit(engine::Vec2 center, float halfWidth,
                                               float cruiseSpeed) const {
    const std::int32_t first = DerodeStreetLayout::BlockAt(center.x - halfWidth - 2.0f);
    const std::int32_t last = DerodeStreetLayout::BlockAt(center.x + halfWidth + 16.0f);
    if (first == std::numeric_limits<std::int32_t>::min())
        return cruiseSpeed;
    // A 64-bit counter cannot overflow when last is the largest int32.
    for (std::int64_t k = first; k <= last; ++k) {
        const Surface s = SurfaceFor(DerodeStreetLayout::AbsoluteBlock(origin_, k));
        if (s.Height == 0.0f || std::fabs(center.y - s.Center.y) > s.Size.y / 2.0f + 0.2f)
            continue;
        const float obstacleLeft =
            static_cast<float>(k) * DerodeStreetLayout::BlockWidth + s.Center.x - s.Size.x / 2.0f;
        if (center.x - halfWidth > obstacleLeft + s.Size.x + 0.6f)
            continue;
        const float d = obstacleLeft - (center.x + halfWidth) - 0.7f;
        // Braking at 5 units/s² down to 1.4: 2.1 units ahead allows about 4.79, and zero or less
        // gives 1.4.
        cruiseSpeed = std::min(cruiseSpeed, std::sqrt(10.0f * std::max(0.0f, d) + 1.96f));
    }
    return cruiseSpeed;
}

}  // namespace kv
