#pragma once
// Potholes and speed bumps of the taxi street: one per block from an eight-block pattern, felt
// only while a passenger rides (the street sets `active`). Heights are world units above (>0)
// or below (<0) the road.

#include <cstdint>

#include "engine/base/Math.h"
#include "game/motorbike_work/derode/DerodeRoadRect.h"

namespace kv {

class DerodeObstaclePattern {
public:
    struct Surface {
        engine::Vec2 Center;  // x from the block's centre, y in world units
        engine::Vec2 Size;
        float Height = 0.0f;  // > 0 bump, < 0 pothole, 0 none
    };

    explicit DerodeObstaclePattern(const DerodeRoadRect& road) : road_(road) {}

    Surface SurfaceFor(std::int64_t block) const;
    // Ground height under a local point, with the street's current origin block.
    float HeightAt(engine::Vec2 point) const;
    // The most a vehicle may drive here so it crosses the next obstacle at 1.4 units/s.
    float TrafficSpeedLimit(engine::Vec2 center, float halfWidth, float cruiseSpeed) const;

    void SetOriginBlock(std::int64_t origin) { origin_ = origin; }
    std::int64_t OriginBlock() const { return origin_; }
    void SetActive(bool active) { active_ = active; }
    bool Active() const { return active_; }
    const DerodeRoadRect& Road() const { return road_; }

private:
    DerodeRoadRect road_;
    std::int64_t origin_ = 0;
    bool active_ = false;
};

}  // namespace kv
