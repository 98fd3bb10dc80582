/*
 * Checks how the bike's springs follow the road and how a bump or a collision throws the bike
 * over. While it is upright, Step takes position and velocity, updates the axle heights and
 * returns the new velocity; Tilt turns those heights into a drawn angle. Once it is overturned,
 * AdvanceOverturn slows the slide and counts the time, and the poses of rider and passenger are
 * read from that time. A lying bike refuses another collision, so tests reset the motion before a
 * new crash.
 */
#include "game/motorbike_work/derode/MotorSuspensionModel.h"

#include <gtest/gtest.h>

#include "tests/game/motorbike_work/derode/DerodeTestRoad.h"

namespace kv {
namespace {

constexpr float kTop = 10.0f;
constexpr float kDt = 0.02f;

// Rides right onto block -3's bump (centre x -70) with the front axle just at its foot.
struct MotorSuspensionModelTest : ::testing::Test {
    MotorSuspensionModelTest()
        : pattern(testing::DerodeTestRoad()), suspension(pattern, testing::DerodeTestRoad()) {
        // The suspension reads this switch as it steps, so a test can turn it off later without
        // building a new model.
        pattern.SetActive(true);
    }
    MotorSuspensionModel::StepResult Hit(float speedRatio, bool charm) {
        const engine::Vec2 point{-70.6f - 0.6f, -3.25f};
        return suspension.Step(point, {speedRatio * kTop, 0.0f}, {}, false, 1.0f, kTop, kDt, charm);
    }
    DerodeObstaclePattern pattern;
    MotorSuspensionModel suspension;
};

TEST_F(MotorSuspensionModelTest, OverturnsFrom082OfTopSpeedUnlessTheCharmProtects) {
    struct Row {
        float ratio;
        bool charm;
        bool overturns;
    };
    // The limit is inclusive: 8.2 of 10 overturns and 8.1 does not. The charm prevents the fall
    // even at full speed, but not the slowdown.
    const Row rows[] = {
        {0.81f, false, false}, {0.82f, false, true}, {0.82f, true, false}, {1.0f, true, false}};
    for (const Row& row : rows) {
        suspension.ResetMotion();
        const auto result = Hit(row.ratio, row.charm);
        EXPECT_EQ(result.overturned, row.overturns) << row.ratio << " " << row.charm;
        EXPECT_EQ(suspension.IsOverturned(), row.overturns);
        if (row.overturns) {
            EXPECT_FLOAT_EQ(result.velocity.x, row.ratio * kTop * 0.48f);
            EXPECT_FALSE(suspension.FellFacingLeft());
        } else {
            EXPECT_LT(result.velocity.x, row.ratio * kTop);  // slowed by the rough ground
            EXPECT_GT(result.velocity.x, row.ratio * kTop * 0.86f);
        }
    }
}

TEST_F(MotorSuspensionModelTest, NothingIsFeltWithoutAPassenger) {
    pattern.SetActive(false);
    // With the pattern active this speed would overturn the bike; here velocity and spring heights
    // stay untouched.
    const auto result = Hit(1.0f, false);
    EXPECT_FALSE(result.overturned);
    EXPECT_FLOAT_EQ(result.velocity.x, kTop);
    EXPECT_EQ(suspension.Height(), engine::Vec2{});
}

TEST_F(MotorSuspensionModelTest, SpringSettlesOnFlatGround) {
    for (int i = 0; i < 5; ++i)
        suspension.Step({-70.0f, -3.25f}, {}, {-0.3f, 0.3f}, false, 1.0f, kTop, kDt, false);
    EXPECT_GT(suspension.Height().x, 0.0f);
    // The first five steps stand on the bump and raise the axles. These 400 steps, 8 seconds on
    // smooth block 0, give the spring time to come to rest.
    for (int i = 0; i < 400; ++i)
        suspension.Step({0.0f, -3.25f}, {}, {}, false, 1.0f, kTop, kDt, false);
    EXPECT_LT(suspension.Height().Magnitude(), 0.001f);
}

TEST_F(MotorSuspensionModelTest, SlideStopsWhereTheStepsSayAndTheOverturnEndsAt32s) {
    const engine::Vec2 start{0.0f, -3.0f};
    // 5 u/s losing 0.28 per 0.02 s step stops after 18 steps.
    engine::Vec2 position = start;
    engine::Vec2 velocity{5.0f, 0.0f};
    int steps = 0;
    ASSERT_TRUE(suspension.BeginVehicleCollision(start, velocity, false));
    while (velocity.Magnitude() > 0.0f) {
        // The position moves before the velocity drops, so the first step covers the full 5 · 0.02
        // = 0.1. ProjectedStop has to count in the same order to match.
        position += velocity * kDt;
        velocity = suspension.AdvanceOverturn(velocity, kDt);
        ++steps;
    }
    EXPECT_EQ(steps, 18);
    const engine::Vec2 stop = suspension.ProjectedStop(start, {5.0f, 0.0f}, kDt);
    EXPECT_NEAR(stop.x, position.x, 1e-4f);
    // The sum of the 18 shrinking steps: an average speed of 5 - 0.14 · 17 = 2.62 over 0.36 s
    // gives 0.943. The continuous formula v² / (2 · 14) would give 0.893 and miss the place where
    // the bike stops.
    EXPECT_NEAR(stop.x, 18 * kDt * (5.0f - 7.0f * kDt * 17), 1e-4f);
    // A second crash while lying changes nothing; the rider lands ahead, on the road.
    EXPECT_FALSE(suspension.BeginVehicleCollision({9.0f, -3.0f}, velocity, true));
    EXPECT_FLOAT_EQ(suspension.RiderLanding().x, 4.4f);
    EXPECT_FLOAT_EQ(suspension.RiderLanding().y, -2.68f);
    suspension.ShiftWorld(-24.0f);
    EXPECT_FLOAT_EQ(suspension.ImpactPoint().x, -24.0f);
    // 18 steps are already spent, so 142 remain of the 160 that make 3.2 s. The bound keeps the
    // test from hanging if the overturn never ends.
    for (int i = 0; i < 160 && suspension.IsOverturned(); ++i)
        suspension.AdvanceOverturn({}, kDt);
    EXPECT_FALSE(suspension.IsOverturned());
    EXPECT_NEAR(suspension.OverturnTime(), 3.2f, 1e-6f);
}

TEST_F(MotorSuspensionModelTest, ProjectedStopIsClampedIntoTheRoad) {
    // Unclamped, the slide would carry y from -2.1 up by 0.943 to about -1.16, beyond the road's
    // top edge at -2.
    const engine::Vec2 stop = suspension.ProjectedStop({0.0f, -2.1f}, {0.0f, 5.0f}, kDt);
    EXPECT_FLOAT_EQ(stop.y, -2.0f);
    EXPECT_EQ(suspension.ProjectedStop({1.0f, -3.0f}, {}, kDt), (engine::Vec2{1.0f, -3.0f}));
}

TEST_F(MotorSuspensionModelTest, CrashFacingLeftThrowsTheRiderLeft) {
    // The velocity decides the side here, although the facing flag passed with it says right.
    ASSERT_TRUE(suspension.BeginVehicleCollision({0.0f, -3.0f}, {-6.0f, 0.0f}, false));
    EXPECT_TRUE(suspension.FellFacingLeft());
    EXPECT_FLOAT_EQ(suspension.RiderLanding().x, -4.4f);
    suspension.ResetMotion();
    // A near-still bike falls the way its picture faces.
    ASSERT_TRUE(suspension.BeginVehicleCollision({0.0f, -3.0f}, {0.005f, 0.0f}, true));
    EXPECT_TRUE(suspension.FellFacingLeft());
}

TEST_F(MotorSuspensionModelTest, ThrownRiderLeavesTheSeatLandsAheadAndGetsUp) {
    ASSERT_TRUE(suspension.BeginVehicleCollision({10.0f, -3.0f}, {6.0f, 0.0f}, false));
    struct Row {
        float overturnTime;
        float x, y, progress, recovery;
    };
    // Facing right the rider starts 0.18 behind the impact, 0.85 up, and lands 4.4 ahead of the
    // impact.
    const Row rows[] = {{0.0f, 10.18f, -2.15f, 0.0f, 0.0f},
                        {0.48f, 14.4f, -2.68f, 1.0f, 0.0f},
                        {2.65f, 14.4f, -2.68f, 1.0f, 0.0f},
                        {2.925f, 14.4f, -2.68f, 1.0f, 0.5f}};
    float elapsed = 0.0f;
    // The rows follow one fall in time order, without a reset. Whole steps are advanced first and
    // the rest is passed as extra: 2.65 takes 132 steps and leaves 0.01. The added 1e-4 keeps
    // float rounding from dropping a step that is due.
    for (const Row& row : rows) {
        while (elapsed + kDt <= row.overturnTime + 1e-4f) {
            suspension.AdvanceOverturn({}, kDt);
            elapsed += kDt;
        }
        const float extra = row.overturnTime - elapsed;
        const auto pose = suspension.RiderFall(1.0f, extra, kDt);
        EXPECT_NEAR(pose.Position.x, row.x, 1e-3f) << row.overturnTime;
        EXPECT_NEAR(pose.Position.y, row.y, 1e-3f) << row.overturnTime;
        EXPECT_NEAR(pose.Progress, row.progress, 1e-4f) << row.overturnTime;
        // Getting up runs from 2.65 to 3.2 s, so 2.925 is halfway: 0.275 / 0.55 = 0.5.
        EXPECT_NEAR(pose.Recovery, row.recovery, 1e-3f) << row.overturnTime;
    }
    EXPECT_EQ(suspension.RiderFall(1.0f, 0.0f, kDt).SortingOrder, 368);
    // The passenger goes the other way, behind the bike.
    EXPECT_LT(suspension.PassengerFall({-0.3f, 0.9f}, 1.0f, 0.0f, kDt).Position.x, 10.0f);
}

TEST_F(MotorSuspensionModelTest, ChassisTiltsTowardTheRaisedAxleAndHidesOnceSettled) {
    EXPECT_FALSE(suspension.Tilt({}, 0.3f, false, 1.0f, 0.0f, kDt).shown);
    // Only the front axle (right, facing right) climbs the bump.
    for (int i = 0; i < 3; ++i)
        suspension.Step({-70.6f, -3.25f}, {}, {-0.3f, 0.3f}, false, 1.0f, kTop, kDt, false);
    // With offsets of -0.3 and 0.3 the axles stand at x = -70.9 and -70.3, so the front one is
    // nearer the bump's centre at -70. An extra time of one full step asks for the latest heights.
    const auto tilt = suspension.Tilt({-0.3f, 0.3f}, 0.3f, false, 1.0f, kDt, kDt);
    ASSERT_TRUE(tilt.shown);
    EXPECT_GT(tilt.angle, 0.0f);  // nose up
    EXPECT_GT(tilt.offset.y, 0.0f);
    // Half a step later the drawn heights lie halfway between the last two steps.
    const engine::Vec2 half = suspension.InterpolatedHeight(kDt / 2.0f, kDt);
    EXPECT_NEAR(half.y, (suspension.PreviousHeight().y + suspension.Height().y) / 2.0f, 1e-6f);
    for (int i = 0; i < 400; ++i)
        suspension.Step({0.0f, -3.25f}, {}, {-0.3f, 0.3f}, false, 1.0f, kTop, kDt, false);
    EXPECT_FALSE(suspension.Tilt({-0.3f, 0.3f}, 0.3f, false, 1.0f, kDt, kDt).shown);
}

}  // namespace
}  // namespace kv
