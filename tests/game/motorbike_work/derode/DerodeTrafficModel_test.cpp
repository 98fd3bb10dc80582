/*
 * Drives the street's traffic tick by tick and checks how it treats the player, parked bikes and
 * the time of day. A test places vehicles directly or lets the model spawn them, fills in the
 * shared frame and calls Run, which ticks the model and moves the game clock. The random source is
 * fixed, so drawn phases, lanes and speeds have exact expected values. The player's own movement
 * goes through ConstrainPlayerMovement, which returns the allowed step and reports a crash.
 */
#include "game/motorbike_work/derode/DerodeTrafficModel.h"

#include <gtest/gtest.h>

#include <vector>

#include "game/motorbike_work/derode/HighwayTrafficSimulation.h"
#include "tests/game/motorbike_work/derode/DerodeTestRoad.h"
#include "tests/support/FixedRandom.h"

namespace kv {
namespace {

using kv_test::FixedRandom;

// The model is built from pattern and random, so both are declared before it: members are
// initialised in the order of declaration. The widths are a parameter so that the spawn tests can
// derive from this fixture and pass non-zero ones.
struct DerodeTrafficModelTest : ::testing::Test {
    explicit DerodeTrafficModelTest(std::vector<float> widths = {0, 0, 0, 0})
        : pattern(testing::DerodeTestRoad()),
          traffic(
              pattern, random, [](float) { return 1.0f; }, std::move(widths)) {
        frame.playerBox = {50.0f, -10.0f, 1.0f, 0.3f};  // out of every lane
    }
    DerodeTrafficModel::Vehicle& Add(float x, int lane, float speed) {
        DerodeTrafficModel::Vehicle v;
        v.X = x;
        v.Lane = lane;
        v.Y = traffic.LaneY(lane);
        v.Speed = v.CruiseSpeed = speed;
        traffic.MutableVehicles().push_back(v);
        return traffic.MutableVehicles().back();
    }
    void Run(float seconds, int frames) {
        for (int i = 0; i < frames; ++i) {
            frame.seconds = seconds;
            traffic.Tick(frame);
            // Game time runs 24 times faster than frame time and advances after the tick, so the
            // model sees exactly the value a test has just set.
            frame.gameSeconds += seconds * 24.0;
        }
    }
    // The middle of every range: picture 2 (a motorcycle), lane 1 and a busy phase.
    FixedRandom random{0.5};
    DerodeObstaclePattern pattern;
    DerodeTrafficModel traffic;
    DerodeTrafficModel::Frame frame;
};

TEST(HighwayTrafficSweepTest, EntryTimeAndFace) {
    const RoadBox box{1.0f, 0.0f, 2.0f, 1.0f};
    struct Row {
        engine::Vec2 from, step;
        bool hit;
        float time;
        engine::Vec2 normal;
    };
    // The time is the fraction of the step at which the point meets the box. Moving 2 units from x
    // = 0 meets the left face at x = 1 halfway, so 0.5, and the normal points back against the
    // motion.
    const Row rows[] = {
        {{0.0f, 0.5f}, {2.0f, 0.0f}, true, 0.5f, {-1.0f, 0.0f}},
        {{4.0f, 0.5f}, {-2.0f, 0.0f}, true, 0.5f, {1.0f, 0.0f}},
        {{2.0f, 2.0f}, {0.0f, -2.0f}, true, 0.5f, {0.0f, 1.0f}},
        {{0.0f, 0.5f}, {0.5f, 0.0f}, false, 0.0f, {}},  // stops short
        {{0.0f, 1.5f}, {4.0f, 0.0f}, false, 0.0f, {}},  // passes above
        {{2.0f, 0.5f}, {1.0f, 0.0f}, false, 0.0f, {}},  // starts inside: may walk out
    };
    for (const Row& row : rows) {
        float time = 0.0f;
        engine::Vec2 normal;
        ASSERT_EQ(HighwayTrafficSimulation::Sweep(row.from, row.step, box, time, normal), row.hit)
            << row.from.x << "," << row.from.y;
        if (row.hit) {
            EXPECT_FLOAT_EQ(time, row.time);
            EXPECT_EQ(normal, row.normal);
        }
    }
}

TEST_F(DerodeTrafficModelTest, CrashNeedsClosingSpeedAbove12AtThreeQuartersOfTopSpeed) {
    struct Row {
        float velocity, vehicleSpeed, motorSpeed;
        bool riding, crash;
    };
    // A crash needs both conditions, and a rider. With a top speed of 1.6, a velocity of 1.2
    // reaches three quarters but closes at no more than 1.2; 1.25 passes both. With 6.0 the first
    // threshold is 4.5: a car at 2.5 leaves a closing speed of 2.0 and crashes, one at 3.5 leaves
    // 1.0 and does not.
    const Row rows[] = {
        {1.2f, 0.0f, 1.6f, true, false}, {1.25f, 0.0f, 1.6f, true, true},
        {4.5f, 2.5f, 6.0f, true, true},  {4.5f, 3.5f, 6.0f, true, false},
        {4.4f, 0.0f, 6.0f, true, false}, {4.5f, 0.0f, 6.0f, false, false},
    };
    const RoadBox feet{-0.5f, -0.1f, 1.0f, 0.3f};
    for (const Row& row : rows) {
        traffic.Clear();
        Add(2.0f, 0, row.vehicleSpeed);
        const engine::Vec2 start{0.0f, traffic.LaneY(0)};
        // Starts as true so that the rows without a crash fail if the call leaves the flag
        // unwritten.
        bool crash = true;
        const engine::Vec2 moved = traffic.ConstrainPlayerMovement(
            start, {1.0f, 0.2f}, {row.velocity, 0.0f}, row.riding, feet, 12, row.motorSpeed, crash);
        EXPECT_EQ(crash, row.crash) << row.velocity << " vs " << row.vehicleSpeed;
        // Held at the car's rear, sliding along it.
        EXPECT_NEAR(moved.x, 0.497f, 1e-4f);
        EXPECT_NEAR(moved.y, 0.2f, 1e-4f);
    }
}

TEST_F(DerodeTrafficModelTest, ClosedStreetLetsThePlayerThrough) {
    // The car stands ahead in the player's lane as in the crash test, but the hour passed below is
    // 22, so the whole step comes back.
    Add(2.0f, 0, 0.0f);
    bool crash = true;
    const engine::Vec2 moved =
        traffic.ConstrainPlayerMovement({0.0f, traffic.LaneY(0)}, {1.0f, 0.0f}, {6.0f, 0.0f}, true,
                                        {-0.5f, -0.1f, 1.0f, 0.3f}, 22, 6.0f, crash);
    EXPECT_FALSE(crash);
    EXPECT_EQ(moved, (engine::Vec2{1.0f, 0.0f}));
}

TEST_F(DerodeTrafficModelTest, NeverPassesThePlayerAndStops004Short) {
    struct Row {
        float startX;
        float finalGapAtMost;
    };
    // Too close to brake: held 0.04 short. From afar: it settles near the 0.7 it keeps.
    const Row rows[] = {{-2.0f, 0.0401f}, {-14.0f, 0.71f}};
    for (const Row& row : rows) {
        traffic.Clear();
        frame.playerBox = {0.0f, traffic.LaneY(0) - 0.1f, 1.0f, 0.3f};
        Add(row.startX, 0, 5.0f);
        float smallestGap = 1e9f;
        // The frames add up to 10 seconds. The gap is taken after each one, so a brief overlap
        // that later corrects itself would still fail.
        for (int i = 0; i < 200; ++i) {
            Run(0.05f, 1);
            ASSERT_EQ(traffic.Vehicles().size(), 1u);
            const auto& car = traffic.Vehicles().front();
            smallestGap = std::min(smallestGap, 0.0f - (car.X + car.HalfWidth));
        }
        EXPECT_GE(smallestGap, 0.04f - 1e-5f) << row.startX;
        const auto& car = traffic.Vehicles().front();
        EXPECT_LE(0.0f - (car.X + car.HalfWidth), row.finalGapAtMost) << row.startX;
        EXPECT_NEAR(car.Speed, 0.0f, 1e-3f);
    }
}

TEST_F(DerodeTrafficModelTest, BypassesAParkedBikeOnlyAfter600GameSecondsWithTheWayClear) {
    const RoadBox parked{1.5f, traffic.LaneY(0) - 0.18f, 2.0f, 0.42f};
    frame.stoppedMotors = {&parked, 1};
    frame.gameSeconds = 1000.0;
    Add(0.0f, 0, 3.0f);
    Run(0.05f, 4);
    auto& car = traffic.MutableVehicles().front();
    // A number here instead of NaN shows that the wait has begun; the clock is then set relative
    // to it.
    ASSERT_FALSE(std::isnan(car.BlockedSince));
    // One second short of the limit. Run then adds 0.05 · 24 = 1.2 game seconds, so the clock is
    // set again before each further check instead of carrying on.
    frame.gameSeconds = car.BlockedSince + 599.0;
    Run(0.05f, 1);
    EXPECT_EQ(car.BypassLane, -1);
    // The player stands in the passing box: it keeps waiting.
    frame.gameSeconds = car.BlockedSince + 600.0;
    frame.playerBox = {3.0f, traffic.LaneY(1) - 0.1f, 1.0f, 0.3f};
    Run(0.05f, 1);
    EXPECT_EQ(car.BypassLane, -1);
    frame.playerBox = {50.0f, -10.0f, 1.0f, 0.3f};
    frame.gameSeconds = car.BlockedSince + 600.0;
    Run(0.05f, 1);
    EXPECT_EQ(car.BypassLane, 1);
    // These two seconds are enough to finish the lane change, after which Lane holds the new lane
    // and BypassLane is back at -1.
    Run(0.25f, 8);
    EXPECT_EQ(car.Lane, 1);
    EXPECT_EQ(car.BypassLane, -1);
    EXPECT_FLOAT_EQ(car.Y, traffic.LaneY(1));
    EXPECT_GT(car.X, 0.0f);  // and drives on past the bike
}

TEST_F(DerodeTrafficModelTest, AOneSecondFrameSimulatesAQuarterSecond) {
    struct Row {
        float seconds, travelled;
    };
    // A frame counts for at most 0.25 s, so at speed 4 both 1.0 and 0.25 travel 1 unit, and 0.1
    // travels 0.4. A long pause therefore cannot make a vehicle jump far ahead.
    const Row rows[] = {{1.0f, 1.0f}, {0.25f, 1.0f}, {0.1f, 0.4f}, {0.0f, 0.0f}};
    for (const Row& row : rows) {
        traffic.Clear();
        Add(0.0f, 0, 4.0f);
        Run(row.seconds, 1);
        EXPECT_NEAR(traffic.Vehicles().front().X, row.travelled, 1e-4f) << row.seconds;
    }
}

struct DerodeTrafficSpawnTest : DerodeTrafficModelTest {
    DerodeTrafficSpawnTest() : DerodeTrafficModelTest({90, 90, 100, 100}) {}
};

TEST_F(DerodeTrafficSpawnTest, TwentyTwoEmptiesTheRoadUntilSix) {
    Add(0.0f, 0, 3.0f);
    Add(5.0f, 1, 3.0f);
    frame.hour = 22;
    Run(0.1f, 1);
    EXPECT_TRUE(traffic.Vehicles().empty());
    frame.hour = 5;
    Run(0.5f, 20);
    EXPECT_TRUE(traffic.Vehicles().empty());
    // The new day's phase waits its spawn delay (2.8 s when busy) before the first vehicle.
    frame.hour = 6;
    // 27 ticks make 2.7 s, just under the delay, and two more make 2.9, so rounding in the sum
    // cannot decide the result.
    Run(0.1f, 27);
    EXPECT_TRUE(traffic.Vehicles().empty());
    Run(0.1f, 2);
    EXPECT_EQ(traffic.Vehicles().size(), 1u);
}

TEST_F(DerodeTrafficSpawnTest, EntersBehindAloneAndAheadWithAPassenger) {
    struct Row {
        bool passenger;
        float edge;
        int lane;
    };
    const Row rows[] = {{false, -10.0f, 0}, {true, 10.0f, 1}};
    for (const Row& row : rows) {
        traffic.Clear();
        frame.hasPassenger = row.passenger;
        ASSERT_TRUE(traffic.Spawn(row.edge, frame));
        const auto& v = traffic.Vehicles().front();
        EXPECT_TRUE(v.Motorcycle());
        EXPECT_EQ(v.Lane, row.lane);
        EXPECT_FLOAT_EQ(v.HalfWidth, 2.5f * DerodeTrafficModel::VehicleSizeMultiplier / 2.0f);
        // Adding the half width keeps the whole vehicle, not just its centre, 2 units outside the
        // edge.
        const float offset = 2.0f + v.HalfWidth;
        EXPECT_FLOAT_EQ(v.X, row.passenger ? row.edge + offset : row.edge - offset);
        EXPECT_FLOAT_EQ(v.CruiseSpeed, frame.motorSpeed * 0.575f);
    }
    // No third vehicle, and none on top of a stopped bike.
    traffic.Clear();
    frame.hasPassenger = false;
    // The new vehicle's front would be at -10 - 2 = -12, and this box reaches from -14 to -12 in
    // the same lane, so the spawn is refused.
    const RoadBox parked{-14.0f, traffic.LaneY(0) - 0.18f, 2.0f, 0.42f};
    frame.stoppedMotors = {&parked, 1};
    EXPECT_FALSE(traffic.Spawn(-10.0f, frame));
}

TEST_F(DerodeTrafficModelTest, ReCentringShiftsEveryVehicle) {
    Add(150.1f, 0, 0.0f);
    Add(160.0f, 1, 0.0f);
    traffic.ShiftWorld(-144.0f);
    EXPECT_NEAR(traffic.Vehicles()[0].X, 6.1f, 1e-4f);
    EXPECT_NEAR(traffic.Vehicles()[1].X, 16.0f, 1e-4f);
}

TEST_F(DerodeTrafficModelTest, PhasesAlternateBusyAndQuietExceptWithAPassenger) {
    struct Row {
        double draw;
        bool passenger, busy;
        float remaining, spawnIn;
    };
    // A phase starts on the first tick: its length and its first spawn delay drawn together.
    const Row rows[] = {{0.5, false, true, 17.0f, 2.8f - 0.1f},
                        {0.6, false, false, 25.2f, 14.4f - 0.1f},
                        {0.5, true, false, 0.0f, 0.4f + 0.25f}};
    for (const Row& row : rows) {
        // Each row needs a new model because the first tick is what starts a phase. The random
        // value can still be set after construction, since the draw happens in Tick.
        DerodeTrafficModel fresh(pattern, random, [](float) { return 1.0f; }, {0, 0, 0, 0});
        random.value = row.draw;
        frame.hasPassenger = row.passenger;
        frame.seconds = 0.1f;
        fresh.Tick(frame);
        EXPECT_EQ(fresh.AmbientBusy(), row.busy) << row.draw << " " << row.passenger;
        EXPECT_NEAR(fresh.AmbientPhaseRemaining(), row.remaining, 1e-4f);
        EXPECT_NEAR(fresh.SpawnIn(), row.spawnIn, 1e-4f);
        // Behind an open window the traffic holds still.
        frame.frozen = true;
        fresh.Tick(frame);
        EXPECT_NEAR(fresh.AmbientPhaseRemaining(), row.remaining, 1e-4f);
        frame.frozen = false;
    }
}

TEST_F(DerodeTrafficModelTest, NoVehicleOutrunsMostOfTheBikesTopSpeed) {
    frame.motorSpeed = 4.0f;
    Add(0.0f, 0, 9.0f);
    Run(0.1f, 5);
    // The cruise speed of 9 is cut to 0.85 · 4 = 3.4, and half a second is enough to get there.
    EXPECT_NEAR(traffic.Vehicles().front().Speed, 0.85f * 4.0f, 1e-4f);
}

TEST(DerodeTrafficBoxesTest, ParkedBikeBoxMirrorsWithItsPicture) {
    struct Row {
        bool facingLeft;
        float left;
    };
    // Picture bounds centred 0.2 right of the feet, 1 unit half wide, drawn at 1.5 size.
    const Row rows[] = {{false, 10.0f + 1.5f * (0.2f - 1.0f)}, {true, 10.0f - 1.5f * 1.2f}};
    for (const Row& row : rows) {
        const RoadBox box =
            DerodeTrafficModel::ParkedMotorBox({10.0f, -3.0f}, row.facingLeft, 0.2f, 1.0f, 1.5f);
        EXPECT_FLOAT_EQ(box.x, row.left) << row.facingLeft;
        EXPECT_FLOAT_EQ(box.width, 3.0f);
        EXPECT_FLOAT_EQ(box.y, -3.18f);
        EXPECT_FLOAT_EQ(box.height, 0.42f);
    }
    const RoadBox car = DerodeTrafficModel::FootprintAt(0.0f, -3.0f, 2.0f, 1.2f);
    // SharesDepth compares the y ranges alone, so a box 100 units along the road still counts.
    EXPECT_TRUE(car.SharesDepth(RoadBox{100.0f, -3.1f, 1.0f, 0.1f}));
    EXPECT_FALSE(car.SharesDepth(RoadBox{0.0f, car.Top(), 1.0f, 0.1f}));  // touching is apart
}

}  // namespace
}  // namespace kv
