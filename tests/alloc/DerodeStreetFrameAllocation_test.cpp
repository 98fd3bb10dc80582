// The taxi street's rules run every frame and every physics step: traffic with vehicles coming
// and going, the player swept against them, the bike's spring over a bump. None may allocate
// once the street is set up.
#include <gtest/gtest.h>

#include <algorithm>

#include "CountingNew.h"
#include "engine/base/Random.h"
#include "game/motorbike_work/derode/DerodeObstaclePattern.h"
#include "game/motorbike_work/derode/DerodeTrafficModel.h"
#include "game/motorbike_work/derode/MotorSuspensionModel.h"

namespace {

TEST(DerodeStreetFrameAllocation, BusyStreetFramesDoNotAllocate) {
    kv::DerodeRoadRect road;
    road.bottom = -4.5f;
    road.height = 2.5f;
    kv::DerodeObstaclePattern pattern(road);
    pattern.SetActive(true);
    engine::SubtractiveRandom random(20261228);
    kv::DerodeTrafficModel traffic(pattern, random, [](float y) { return 1.0f - 0.1f * y; },
                                   {180, 200, 90, 96, 210});
    kv::MotorSuspensionModel suspension(pattern, road);
    const kv::RoadBox stopped[] = {
        {-40.0f, -3.9f, 2.0f, 0.42f}, {-20.0f, -3.9f, 2.0f, 0.42f}, {60.0f, -2.9f, 2.0f, 0.42f}};
    kv::DerodeTrafficModel::Frame frame;
    frame.hasPassenger = true;
    frame.motorSpeed = 12.0f;
    frame.stoppedMotors = stopped;
    engine::Vec2 player{-100.0f, -3.3f};
    engine::Vec2 velocity{10.0f, 0.0f};
    const kv::RoadBox feet{-0.6f, -0.1f, 1.2f, 0.3f};
    long allocations = 0;
    std::size_t mostVehicles = 0;
    for (int i = 0; i < 3000; ++i) {
        const kv_alloc::CountAllocations count;
        frame.seconds = 1.0f / 60.0f;
        frame.gameSeconds += 0.4;
        frame.cameraX = player.x;
        frame.playerBox = feet.Moved(player);
        traffic.Tick(frame);
        bool crash = false;
        player += traffic.ConstrainPlayerMovement(player, velocity / 60.0f, velocity, true, feet,
                                                  12, frame.motorSpeed, crash);
        suspension.Step(player, velocity, {}, false, 1.0f, frame.motorSpeed, 0.02f, true);
        allocations += count.Count();
        mostVehicles = std::max(mostVehicles, traffic.Vehicles().size());
    }
    EXPECT_EQ(allocations, 0);
    EXPECT_EQ(mostVehicles, 2u);  // the street really was busy
}

}  // namespace
