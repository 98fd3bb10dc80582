// The clock's counted pause: windows that stop the clock at once must all let go before it runs
// again, and it comes back at the speed it had, not at a speed someone guessed.
#include "game/core/session/ClockPause.h"

#include <gtest/gtest.h>

#include "engine/core/Time.h"

namespace kv {
namespace {

// Each case starts from a clock at `found` and leaves it at 1 for the next test.
class ClockPauseTest : public ::testing::Test {
protected:
    void TearDown() override { engine::Time::SetTimeScale(1.0f); }
    ClockPause pause;
    const int profile = 0, settings = 0, sleep = 0;
};

TEST_F(ClockPauseTest, TwoOwnersPausingAndOneResumingKeepsTheClockStill) {
    engine::Time::SetTimeScale(1.0f);
    pause.Pause(&profile);
    pause.Pause(&settings);
    pause.Resume(&profile);
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    EXPECT_TRUE(pause.Paused());
    pause.Resume(&settings);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_FALSE(pause.Paused());
}

TEST_F(ClockPauseTest, AnOwnerHoldsOnceAndAResumeWithoutAHoldChangesNothing) {
    engine::Time::SetTimeScale(1.0f);
    pause.Pause(&profile);
    pause.Pause(&profile);
    pause.Resume(&settings);
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    pause.Resume(&profile);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    pause.Resume(&profile);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

// The last resume gives back what the first pause found, as the engine clock's rule asks.
TEST_F(ClockPauseTest, TheLastResumeGivesBackTheSpeedTheFirstPauseFound) {
    engine::Time::SetTimeScale(0.5f);
    pause.Pause(&profile);
    engine::Time::SetTimeScale(0.0f);  // what a window of old left behind
    pause.Pause(&settings);
    pause.Resume(&settings);
    pause.Resume(&profile);
    EXPECT_EQ(engine::Time::timeScale(), 0.5f);
}

TEST_F(ClockPauseTest, APauseStopsASleepsFastClockAndItRunsFastAgainAfter) {
    engine::Time::SetTimeScale(1.0f);
    pause.SpeedUp(&sleep, 5.0f);
    EXPECT_EQ(engine::Time::timeScale(), 5.0f);
    pause.Pause(&profile);
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    pause.Resume(&profile);
    EXPECT_EQ(engine::Time::timeScale(), 5.0f);
    pause.Normal(&settings);  // not the one that asked
    EXPECT_EQ(engine::Time::timeScale(), 5.0f);
    pause.Normal(&sleep);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST_F(ClockPauseTest, ASpeedOfOneOrLessIsNoSpeedUp) {
    engine::Time::SetTimeScale(1.0f);
    for (float scale : {1.0f, 0.0f, -3.0f}) {
        pause.SpeedUp(&sleep, 5.0f);
        pause.SpeedUp(&sleep, scale);
        EXPECT_EQ(engine::Time::timeScale(), 1.0f) << scale;
    }
}

}  // namespace
}  // namespace kv
