/*
 * Checks the timing of the death and knockdown poses without any scene. A clock is started with
 * Begin, advanced in small steps, and its PoseTime is turned into a frame number by the static
 * FrameAt. For a death the pose time runs up to the duration and stays there; for a knockdown it
 * runs up, holds while he lies, and runs back down to zero.
 */
#include "game/player/poses/DeathPoseClock.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

namespace kv {
namespace {

constexpr int kFrames = 8;
constexpr float kFps = 8.0f;

// Runs a clock to `seconds` in small steps and gives the frame shown.
int FrameAfter(DeathPoseClock& clock, float seconds, float& t) {
    // The time t is carried between calls, so seconds is a moment on the clock and not a delta.
    // The last step is cut short to land on that moment.
    while (t + 1e-6f < seconds) {
        const float step = std::min(0.005f, seconds - t);
        clock.Advance(step);
        t += step;
    }
    return DeathPoseClock::FrameAt(clock.PoseTime(), kFrames, kFps);
}

TEST(DeathPoseClock, DeathPlaysOnceInOneSecondAndHoldsTheLastFrame) {
    // 8 frames at 8 per second make 1 s.
    const float duration = DeathPoseClock::DurationOf(kFrames, kFps, 0.0f);
    EXPECT_FLOAT_EQ(duration, 1.0f);
    DeathPoseClock clock;
    clock.Begin(duration, false);
    float t = 0.0f;
    // 0.52 s * 8 = 4.16 gives frame 4, and 0.99 s * 8 = 7.92 gives frame 7. From 1 s on the
    // product is 8, which is held at the last frame, 7.
    EXPECT_EQ(FrameAfter(clock, 0.52f, t), 4);
    EXPECT_FALSE(clock.Complete());
    EXPECT_EQ(FrameAfter(clock, 0.99f, t), 7);
    EXPECT_FALSE(clock.Complete());
    FrameAfter(clock, 1.01f, t);
    EXPECT_TRUE(clock.Complete());
    EXPECT_EQ(FrameAfter(clock, 30.0f, t), 7);
    EXPECT_FLOAT_EQ(clock.PoseTime(), 1.0f);
}

TEST(DeathPoseClock, KnockdownFallsLiesAndGetsUpByTheFormula) {
    DeathPoseClock clock;
    clock.Begin(1.0f, true);
    struct Moment {
        float at;
        int frame;
    };
    // During the get-up at 2.6 s the pose time is 1 - 0.5 = 0.5, so frame 4; at 3.05 s it is 0.05,
    // so frame 0.
    float t = 0.0f;
    // Frame 7 from 0.875 s while lying (to 2.1 s) and on into the get-up: PoseTime = 1 -
    // (t - 2.1) stays at or above 0.875 until 2.225 s.
    for (const Moment m : {Moment{0.87f, 6}, Moment{0.88f, 7}, Moment{2.1f, 7}, Moment{2.2f, 7},
                           Moment{2.23f, 6}, Moment{2.6f, 4}, Moment{3.05f, 0}}) {
        EXPECT_EQ(FrameAfter(clock, m.at, t), m.frame) << m.at;
        EXPECT_TRUE(clock.Playing()) << m.at;
    }
    EXPECT_NEAR(clock.PoseTime(), 0.05f, 1e-3f);
    FrameAfter(clock, 3.1f, t);
    EXPECT_FALSE(clock.Playing());
}

TEST(DeathPoseClock, DeathDuringAKnockdownPlaysOnWhileFallingElseShowsTheLastPose) {
    struct Case {
        float at;
        float poseAfter;  // right after the death, before any step
    };
    // At 0.4 s he is still falling and the fall goes on from there. At 1.5 s he lies. At 2.6 s he
    // is half up with a pose time of 0.5, and the death jumps to the full 1.0.
    for (const Case c : {Case{0.4f, 0.4f}, Case{1.5f, 1.0f}, Case{2.6f, 1.0f}}) {
        DeathPoseClock clock;
        clock.Begin(1.0f, true);
        float t = 0.0f;
        FrameAfter(clock, c.at, t);
        clock.BecomeDeath();
        EXPECT_FALSE(clock.KnockedDown());
        EXPECT_NEAR(clock.PoseTime(), c.poseAfter, 1e-3f) << c.at;
        FrameAfter(clock, c.at + 5.0f, t);
        // Unlike a finished knockdown, a finished death still counts as playing, since the last
        // pose is held.
        EXPECT_TRUE(clock.Playing()) << c.at;
        EXPECT_FLOAT_EQ(clock.PoseTime(), 1.0f) << c.at;
    }
}

TEST(DeathPoseClock, SlowRatesCountAsOneAndBadStepsAdvanceNothing) {
    // Rates under 1 are raised to 1: 4 frames take 4 s, and 2.5 s shows frame 2. With no frames
    // the duration is the third argument.
    EXPECT_FLOAT_EQ(DeathPoseClock::DurationOf(4, 0.5f, 0.0f), 4.0f);
    EXPECT_EQ(DeathPoseClock::FrameAt(2.5f, 4, 0.2f), 2);
    EXPECT_FLOAT_EQ(DeathPoseClock::DurationOf(0, 8.0f, 1.7f), 1.7f);
    DeathPoseClock clock;
    clock.Begin(1.0f, false);
    // A single NaN or infinity added to the elapsed time could never be undone by later steps.
    for (const float bad : {0.0f, -1.0f, std::numeric_limits<float>::infinity(),
                            std::numeric_limits<float>::quiet_NaN()})
        clock.Advance(bad);
    EXPECT_FLOAT_EQ(clock.Elapsed(), 0.0f);
}

}  // namespace
}  // namespace kv
