/*
 * Pins where a car's four sensor zones lie, what each reports and how an obstacle is coloured,
 * without drawing a scene. A test adds one car to an empty road, sets its speed, yield state or
 * sensor readings by hand, and passes it to functions that work from that car alone. The zone
 * names index the returned arrays.
 */
#include "game/scenes/uturn/TopDownSensorVisual.h"

#include <gtest/gtest.h>

#include "tests/game/street_jobs/uturn/UTurnTestSupport.h"

namespace kv {
namespace {

using Obstacle = ManeuverObstacle;

TEST(TopDownSensorVisual, ZonesGrowWithSpeedAndScaleWithTheKind) {
    TopDownTrafficSimulation sim = uturn_test::EmptyRoad();
    TopDownCar& bus = sim.Add(1, true, -20.0f, TopDownVehicleKind::Bus);
    bus.Speed = 2.0f;
    const auto zones = TopDownSensorVisual::Zones(bus);
    // The expected sizes scale by 9.2 / 4.4 = 2.09, which makes the reach at speed 2 (0.5 + 0.6) *
    // 0.5 * 2.09 = 1.15.
    const float scale = 9.2f / 4.4f;
    const float reach = (4.0f * 0.125f + 0.6f) * 0.5f * scale;
    // Edges are relative to the car, so the -20 it was placed at does not appear. The front zone
    // runs from 7.2 to 8.35 along x, and positive y is the car's left.
    EXPECT_NEAR(zones[TopDownSensorVisual::Front].min.x, 2.6f + 4.6f, 1e-5f);
    EXPECT_NEAR(zones[TopDownSensorVisual::Front].max.x, 2.6f + 4.6f + reach, 1e-5f);
    EXPECT_NEAR(zones[TopDownSensorVisual::Rear].min.x, 2.6f - 4.6f - reach, 1e-5f);
    EXPECT_NEAR(zones[TopDownSensorVisual::Left].max.y, 2.35f / 2 + scale * 0.225f, 1e-5f);
    EXPECT_NEAR(zones[TopDownSensorVisual::Right].min.y, -2.35f / 2 - scale * 0.225f, 1e-5f);
}

TEST(TopDownSensorVisual, TheZoneTowardTheYieldedLaneShowsPriorityTraffic) {
    struct Case {
        float heading;
        std::int32_t lane;
        TopDownSensorVisual::Zone zone;
    };
    // A car across the gap (heading down the screen) yields to the lane below it with its
    // front, to the lane above with its rear; one along the road with its sides.
    const Case cases[] = {
        {-1.5708f, -1, TopDownSensorVisual::Front},
        {-1.5708f, 1, TopDownSensorVisual::Rear},
        {0.0f, 1, TopDownSensorVisual::Left},
        {0.0f, -1, TopDownSensorVisual::Right},
    };
    for (const Case& c : cases) {
        TopDownTrafficSimulation sim = uturn_test::EmptyRoad();
        TopDownCar& car = sim.Add(1, true, -2.0f, TopDownVehicleKind::Hatchback);
        car.Pose = CarPose({0.0f, 0.0f}, c.heading, TopDownVehicleKind::Hatchback);
        car.YieldingForTraffic = true;
        // Lane 1 lies toward positive y and -1 toward negative y, so the zone that faces it
        // depends on the heading.
        car.YieldLaneDirection = c.lane;
        const auto hits = TopDownSensorVisual::Obstacles(car);
        for (int z = 0; z < 4; ++z) {
            const bool marked = z == c.zone;
            EXPECT_EQ(hits[z], marked ? Obstacle::PriorityTraffic : Obstacle::None)
                << "heading " << c.heading << " lane " << c.lane << " zone " << z;
        }
    }
    // Obstacles combine as flags, so a mix needs a colour too.
    EXPECT_EQ(TopDownSensorVisual::SensorColor(Obstacle::Vehicle | Obstacle::PriorityTraffic).g,
              0.75f);
    EXPECT_EQ(TopDownSensorVisual::SensorColor(Obstacle::Boundary).g, 0.15f);
}

TEST(TopDownSensorVisual, ABlockedPathWithNoZoneHitLightsTheFront) {
    TopDownTrafficSimulation sim = uturn_test::EmptyRoad();
    TopDownCar& car = sim.Add(1, true, -8.0f, TopDownVehicleKind::Minivan);
    car.Sensors.Path = Obstacle::Character;
    auto hits = TopDownSensorVisual::Obstacles(car);
    EXPECT_EQ(hits[TopDownSensorVisual::Front], Obstacle::Character);
    car.Plan = std::vector<TurnControl>{TurnControl(30.0f, 4.0f), TurnControl(-30.0f, -2.0f)};
    car.Segment = 1;
    car.Sensors.Rear = Obstacle::Boundary;
    // Path still holds the character, but the rear zone already reports the boundary, so the path
    // adds nothing to the front.
    hits = TopDownSensorVisual::Obstacles(car);
    EXPECT_EQ(hits[TopDownSensorVisual::Rear], Obstacle::Boundary);
    EXPECT_EQ(hits[TopDownSensorVisual::Front], Obstacle::None);
}

}  // namespace
}  // namespace kv
