/*
 * Checks the car picture's static rules for headlights, steering angles and brake lamps with plain
 * numbers, so no scene or car object is needed.
 */
#include "game/scenes/uturn/TopDownCarVisual.h"

#include <gtest/gtest.h>

#include <cmath>

namespace kv {
namespace {

TEST(TopDownCarVisual, AHeldCarFlashesItsLightsByDayAndNight) {
    struct Case {
        double held;
        float darkness, intensity;
    };
    // Up to 25 s held the lights follow the darkness. After that they flash, 0.3 s on and 0.3 s
    // off, and the dark half wins even at full night: 25.59 s at darkness 1 gives 0.
    const Case cases[] = {
        {0.0, 0.0f, 0.0f},   {24.9, 0.0f, 0.0f},  {24.9, 0.8f, 0.8f},  {25.0, 0.0f, 1.0f},
        {25.29, 0.0f, 1.0f}, {25.31, 0.0f, 0.0f}, {25.59, 1.0f, 0.0f}, {25.61, 0.0f, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.held << " s held, darkness " << c.darkness);
        EXPECT_FLOAT_EQ(TopDownCarVisual::HeadlightIntensity(c.held, c.darkness), c.intensity);
    }
    EXPECT_FALSE(TopDownCarVisual::WarningFlashing(24.99));
    // A hair under 25 s already counts, so a sum of frame times that falls just short still starts
    // the flashing.
    EXPECT_TRUE(TopDownCarVisual::WarningFlashing(24.9999995));
}

TEST(TopDownCarVisual, TheInnerFrontWheelTurnsMoreAboutOneCentre) {
    const auto [left, right] = TopDownCarVisual::AckermannAngles(2.5f, 1.8f, 30.0f);
    EXPECT_GT(left, right);
    // Both wheels point at the same turning centre, on the line of the rear axle.
    const float radius = 2.5f / std::tan(30.0f / 57.29578f);
    const float track = 0.45f * 1.8f;
    EXPECT_NEAR(2.5f / std::tan(left), radius - track, 1e-3f);
    EXPECT_NEAR(2.5f / std::tan(right), radius + track, 1e-3f);
    // 0.01 degrees is 0.00017 rad, more than the tolerance, so such small steering must be treated
    // as straight.
    const auto [straightL, straightR] = TopDownCarVisual::AckermannAngles(2.5f, 1.8f, 0.01f);
    EXPECT_NEAR(straightL, 0.0f, 1e-4f);
    EXPECT_NEAR(straightR, 0.0f, 1e-4f);
}

TEST(TopDownCarVisual, AStandingOrSlowingCarShowsItsBrakeLamps) {
    EXPECT_TRUE(TopDownCarVisual::Braking(0.0f, 0.0f));
    EXPECT_TRUE(TopDownCarVisual::Braking(10.0f, 10.5f));
    EXPECT_FALSE(TopDownCarVisual::Braking(10.0f, 10.0f));
    EXPECT_FALSE(TopDownCarVisual::Braking(10.5f, 10.0f));
    EXPECT_FLOAT_EQ(TopDownCarVisual::BeamLength(3), 7.0f);
    EXPECT_FLOAT_EQ(TopDownCarVisual::BeamLength(0), 6.0f);
}

}  // namespace
}  // namespace kv
