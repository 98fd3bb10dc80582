#pragma once
// TopDownSensorVisual: the turning car's four sensor zones (front, rear, left, right) drawn
// round it while something is in them: red for an obstacle, amber for through traffic that has
// the right of way. The zone toward the lane the car yields to is marked as that traffic.

#include <array>

#include "engine/base/Math.h"
#include "engine/core/Component.h"
#include "engine/render/Color.h"
#include "game/street_jobs/uturn/ManeuverObstacle.h"

namespace engine {
class LineRenderer;
}

namespace kv {

class TopDownCar;

class TopDownSensorVisual : public engine::Component {
public:
    enum Zone { Front = 0, Rear = 1, Left = 2, Right = 3 };

    // A zone in the car's own frame (origin at the rear axle, x along its heading).
    struct Box {
        engine::Vec2 min, max;
    };

    static engine::Color SensorColor(ManeuverObstacle obstacle);
    static std::array<Box, 4> Zones(const TopDownCar& car);
    static std::array<ManeuverObstacle, 4> Obstacles(const TopDownCar& car);

    void Configure(const std::array<engine::LineRenderer*, 4>& zones);
    void Refresh(const TopDownCar& car, bool active);
    void Hide();
    const std::array<ManeuverObstacle, 4>& ActiveHits() const { return activeHits_; }

private:
    std::array<engine::LineRenderer*, 4> zones_{};
    std::array<ManeuverObstacle, 4> activeHits_{};
    std::array<engine::Vec3, 5> outline_{};
};

}  // namespace kv
