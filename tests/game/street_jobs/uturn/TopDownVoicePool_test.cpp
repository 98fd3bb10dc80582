/*
 * Checks how a fixed number of voices is shared among cars. Refresh gives voices to the listed
 * wishes in order, a car missing from the next list starts to fade, and Fade moves that fade on by
 * the seconds given. A voice passes to a waiting car only after both steps: the fade must end and
 * Refresh must run again.
 */
#include "game/street_jobs/uturn/TopDownVoicePool.h"

#include <gtest/gtest.h>

#include <vector>

namespace kv {
namespace {

using Wish = TopDownVoicePool::Wish;

TEST(TopDownVoicePool, MoreCarsThanVoicesLeavesTheLaterOnesSilent) {
    TopDownVoicePool pool(2);
    const std::vector<Wish> cars = {{4, 0.3f}, {7, 0.4f}, {9, 0.5f}};
    pool.Refresh(cars);
    EXPECT_EQ(pool.VoiceOf(4), 0);
    EXPECT_EQ(pool.VoiceOf(7), 1);
    EXPECT_EQ(pool.VoiceOf(9), -1);
    // Car 4 drives off: once its voice has faded, the waiting car takes it.
    const std::vector<Wish> later = {{7, 0.4f}, {9, 0.5f}};
    pool.Refresh(later);
    EXPECT_EQ(pool.VoiceOf(9), -1);
    pool.Fade(TopDownVoicePool::FadeSeconds);
    pool.Refresh(later);
    EXPECT_EQ(pool.VoiceOf(9), 0);
    // Car 7 is now first in the list but keeps index 1, so a sounding car is not moved to another
    // voice.
    EXPECT_EQ(pool.VoiceOf(7), 1);
}

TEST(TopDownVoicePool, ACarLeavingTheScreenFadesOutOverSixTenths) {
    TopDownVoicePool pool(3);
    const std::vector<Wish> on = {{5, 0.5f}};
    pool.Refresh(on);
    pool.Refresh({});
    ASSERT_TRUE(pool.Voices()[0].Fading());
    pool.Fade(0.3f);
    EXPECT_NEAR(pool.Voices()[0].volume, 0.25f, 1e-5f);  // smoothstep(0.5) of 0.5
    EXPECT_EQ(pool.VoiceOf(5), 0);
    pool.Fade(0.299f);
    EXPECT_EQ(pool.VoiceOf(5), 0);
    // The fade has run 0.599 s before this step and 0.601 s after it, either side of the 0.6 s
    // end, so float rounding at the end itself cannot decide the result.
    pool.Fade(0.002f);
    EXPECT_EQ(pool.VoiceOf(5), -1);
    EXPECT_EQ(pool.Sounding(), 0);
}

TEST(TopDownVoicePool, ComingBackDuringTheFadeTakesTheVoiceBack) {
    TopDownVoicePool pool(2);
    const std::vector<Wish> on = {{3, 0.4f}};
    pool.Refresh(on);
    pool.Refresh({});
    pool.Fade(0.2f);
    pool.Refresh(on);
    EXPECT_FALSE(pool.Voices()[0].Fading());
    EXPECT_EQ(pool.Voices()[0].volume, 0.4f);
    // One second outlasts the whole fade, so a fade still running underneath would have freed the
    // voice by now.
    pool.Fade(1.0f);
    EXPECT_EQ(pool.VoiceOf(3), 0);
}

TEST(TopDownVoicePool, ASilentVoiceIsFreedAtOnce) {
    TopDownVoicePool pool(1);
    const std::vector<Wish> edge = {{8, 0.0f}};
    pool.Refresh(edge);
    pool.Refresh({});
    EXPECT_EQ(pool.Sounding(), 0);
}

}  // namespace
}  // namespace kv
