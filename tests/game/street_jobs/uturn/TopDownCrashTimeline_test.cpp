/*
 * Steps a thrown player through flight, lying and a short protected time after getting up. Begin
 * accepts a hit, Slide moves the clock and returns the movement of that step, Check says whether
 * the player may get up, and Finish ends the crash. Slide has to come before Check in each step,
 * and it goes on being called after Finish because it also runs down the protection.
 */
#include "game/street_jobs/uturn/TopDownCrashTimeline.h"

#include <gtest/gtest.h>

#include <limits>

namespace kv {
namespace {

constexpr float kStep = 0.02f;

// Steps the crash until it asks to settle otherwise than lying; returns the whole slide.
TopDownVector RunToSettle(TopDownCrashTimeline& crash, bool safe,
                          TopDownCrashTimeline::Settle& settled) {
    // Adds up the steps so the sum can be compared with ThrowDistance. The bound is 1000 steps, or
    // 20 s; if it runs out, settled still says Lying and the caller's check fails.
    TopDownVector slid;
    for (int i = 0; i < 1000; ++i) {
        slid = slid + crash.Slide(kStep);
        settled = crash.Check(kStep, safe);
        if (settled != TopDownCrashTimeline::Settle::Lying)
            return slid;
    }
    return slid;
}

TEST(TopDownCrashTimeline, AnEightMetreHitThrowsSixMetresASecondForOnePointEight) {
    TopDownCrashTimeline crash;
    // The direction has length 2 on purpose: the slide must come out as 1.8 m and not 3.6, so only
    // the direction may count.
    ASSERT_TRUE(crash.Begin(8.0f, {0.0f, -2.0f}));
    EXPECT_FLOAT_EQ(crash.LaunchSpeed(), 6.0f);
    EXPECT_FLOAT_EQ(crash.FlightDuration(), 0.65f);
    EXPECT_FLOAT_EQ(TopDownCrashTimeline::ThrowDistance(8.0f), 1.8f);
    TopDownCrashTimeline::Settle settled{};
    const TopDownVector slid = RunToSettle(crash, true, settled);
    EXPECT_NEAR(slid.x, 0.0f, 1e-5f);
    EXPECT_NEAR(slid.y, -1.8f, 1e-3f);
    // Down for the flight, 0.75 s more, then 0.45 s quiet on a safe spot.
    EXPECT_EQ(settled, TopDownCrashTimeline::Settle::Finish);
    EXPECT_NEAR(crash.Elapsed(), 0.65f + 0.75f + 0.45f, 2 * kStep);
}

TEST(TopDownCrashTimeline, AnUnsafeSpotIsLeftForASafeOneAfterThreeSeconds) {
    TopDownCrashTimeline crash;
    ASSERT_TRUE(crash.Begin(20.0f, {1.0f, 0.0f}));
    EXPECT_FLOAT_EQ(crash.FlightDuration(), 1.5f);  // a fast throw flies longer than 0.65 s
    TopDownCrashTimeline::Settle settled{};
    RunToSettle(crash, false, settled);
    EXPECT_EQ(settled, TopDownCrashTimeline::Settle::RelocateAndFinish);
    // The 3 s count from the end of the flight. Without this limit a player on the roadway could
    // lie there for good.
    EXPECT_NEAR(crash.Elapsed(), 1.5f + 3.0f, kStep);
}

TEST(TopDownCrashTimeline, NoSecondCrashWhileThrownLyingOrProtected) {
    TopDownCrashTimeline crash;
    EXPECT_FALSE(crash.Begin(0.05f, {1, 0}));
    // NaN is false in every ordering comparison, so a plain test for too low a speed would let it
    // through.
    EXPECT_FALSE(crash.Begin(std::numeric_limits<float>::quiet_NaN(), {1, 0}));
    ASSERT_TRUE(crash.Begin(8.0f, {1, 0}));
    crash.Slide(0.1f);
    EXPECT_TRUE(crash.IsFlying());
    EXPECT_FALSE(crash.Begin(12.0f, {0, 1}));  // flying
    // 0.9 s in all, past the 0.65 s flight, but the crash stays active until Finish.
    crash.Slide(0.8f);
    EXPECT_FALSE(crash.IsFlying());
    EXPECT_FALSE(crash.Begin(12.0f, {0, 1}));  // lying
    crash.Finish(false);
    EXPECT_FALSE(crash.CanBeHit());
    EXPECT_FALSE(crash.Begin(12.0f, {0, 1}));  // protected
    // Protection outlasts 1.2 s and is gone by 1.26 s.
    crash.Slide(1.2f);
    EXPECT_FALSE(crash.CanBeHit());
    crash.Slide(0.06f);
    EXPECT_TRUE(crash.CanBeHit());
    EXPECT_TRUE(crash.Begin(12.0f, {0, 1}));
    EXPECT_EQ(crash.ImpactSpeed(), 12.0f);
}

TEST(TopDownCrashTimeline, AHitThatKillsLeavesNoProtection) {
    TopDownCrashTimeline crash;
    ASSERT_TRUE(crash.Begin(25.0f, {1, 0}));
    // true marks the hit as deadly. It clears the crash at once and skips the protection that
    // false would start.
    crash.Finish(true);
    EXPECT_FALSE(crash.IsActive());
    EXPECT_EQ(crash.ProtectionLeft(), 0.0f);
    EXPECT_TRUE(crash.CanBeHit());
}

}  // namespace
}  // namespace kv
