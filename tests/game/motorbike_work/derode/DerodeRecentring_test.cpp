/*
 * Checks that moving the player back towards x = 0 moves the order, parked bike, traffic and
 * fallen bike by the same whole-block distance, and that the origin block takes up the blocks
 * removed. Each row places everything behind the player, applies the shift and expects the same
 * 10-unit gap afterwards. An order in another scene has its own coordinates and must stay put.
 */
#include "game/motorbike_work/derode/DerodeRecentring.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "engine/base/Random.h"
#include "game/core/life/RentalGameState.h"
#include "game/motorbike_work/derode/DerodeTrafficModel.h"
#include "game/motorbike_work/derode/MotorSuspensionModel.h"
#include "tests/game/motorbike_work/derode/DerodeTestRoad.h"
#include "tests/support/FixedRandom.h"

namespace kv {
namespace {

using kv_test::FixedRandom;

// The player at x; order, parked bike, traffic and the fallen bike all 10 units behind him.
struct DerodeRecentringTest : ::testing::Test {
    DerodeRecentringTest()
        : pattern(testing::DerodeTestRoad()),
          traffic(pattern, random, [](float) { return 1.0f; }, {}),
          suspension(pattern, testing::DerodeTestRoad()) {}
    void PlaceAllBehind(float x) {
        life.ojolOrder = OjolOrder(OjolOrder::DerodeScene, {x - 10.0f, -2.05f}, 3, 0);
        life.showroom.ParkMotor(OjolOrder::DerodeScene, {x - 10.0f, -3.0f}, false, false);
        traffic.Clear();
        DerodeTrafficModel::Vehicle v;
        v.X = x - 10.0f;
        traffic.MutableVehicles().push_back(v);
        // A bike already lying refuses a new collision, so without this reset the impact point of
        // the previous row would remain.
        suspension.ResetMotion();
        suspension.BeginVehicleCollision({x - 10.0f, -3.0f}, {1.0f, 0.0f}, false);
    }
    void ExpectAllAt(float x) {
        EXPECT_NEAR(life.ojolOrder.pickup.x, x, 1e-3f);
        EXPECT_NEAR(life.showroom.ParkedMotorPosition().x, x, 1e-3f);
        EXPECT_NEAR(traffic.Vehicles().front().X, x, 1e-3f);
        EXPECT_NEAR(suspension.ImpactPoint().x, x, 1e-3f);
    }
    FixedRandom random{0.5};
    DerodeObstaclePattern pattern;
    DerodeTrafficModel traffic;
    MotorSuspensionModel suspension;
    RentalGameState life;
};

TEST_F(DerodeRecentringTest, EverythingOnTheStreetMovesAlike) {
    struct Row {
        float playerX;
        std::int64_t origin, originAfter;
        float landsAt;
    };
    // The distance is rounded to whole 24-unit blocks once it exceeds 150. For the last row 160 /
    // 24 = 6.67 gives 7 blocks, so x lands at 160 - 168 = -8, and the origin wraps from the
    // largest value past the smallest to min + 6.
    const Row rows[] = {{150.0f, 0, 0, 150.0f},
                        {150.1f, 0, 6, 6.1f},
                        {-156.0f, 10, 4, -12.0f},
                        {160.0f, std::numeric_limits<std::int64_t>::max(),
                         std::numeric_limits<std::int64_t>::min() + 6, -8.0f}};
    for (const Row& row : rows) {
        life.derodeOriginBlock = row.origin;
        PlaceAllBehind(row.playerX);
        const auto shift = DerodeRecentring::Apply(life, row.playerX, &traffic, &suspension);
        EXPECT_EQ(life.derodeOriginBlock, row.originAfter) << row.playerX;
        EXPECT_NEAR(row.playerX + shift.delta, row.landsAt, 1e-4f);
        ExpectAllAt(row.landsAt - 10.0f);
    }
}

TEST_F(DerodeRecentringTest, OtherScenesKeepTheirPositions) {
    life.ojolOrder = OjolOrder("HighwaySilver", {140.0f, -2.0f}, 3, 0);
    // Traffic and suspension may be null. The origin still advances by 200 / 24 = 8.33, rounded to
    // 8 blocks.
    DerodeRecentring::Apply(life, 200.0f, nullptr, nullptr);
    EXPECT_FLOAT_EQ(life.ojolOrder.pickup.x, 140.0f);
    EXPECT_EQ(life.derodeOriginBlock, 8);
}

}  // namespace
}  // namespace kv
