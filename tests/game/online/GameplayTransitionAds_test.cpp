// The advert on the way into "GamePlay": which trips show one, and that the trip waits for it
// with the clock and the sound held, and gets both back however the wait ends.
#include <gtest/gtest.h>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Time.h"
#include "game/online/AdMobAds.h"
#include "tests/game/online/OnlineWorld.h"

namespace kv {
namespace {

using online_test::OnlineWorld;

TEST(GameplayTransitionAdsTest, OnlyTripsIntoTheOutskirtsFromAStreetShowOne) {
    struct Case {
        const char* source;
        const char* destination;
        bool shows;
    };
    // Both ends decide. The destination must be GamePlay, and the source must be a street: the
    // menu and a house interior lead there too but show nothing, and neither does leaving GamePlay
    // or going from street to street.
    const Case cases[] = {
        {"Perumahan", "GamePlay", true},
        {"HighwaySilver", "GamePlay", true},
        {"Derode", "GamePlay", true},
        {"MainMenu", "GamePlay", false},
        {"KontrakanInterior", "GamePlay", false},
        {"GamePlay", "Perumahan", false},
        {"Perumahan", "HighwaySilver", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GameplayTransitionAds::ShouldShow(c.source, c.destination), c.shows)
            << c.source << " -> " << c.destination;
    }
}

class TransitionTest : public ::testing::Test {
protected:
    // The routine runs up to its first wait inside StartRoutine, so tests can check its effect
    // straight away without stepping a frame.
    engine::RoutineHandle Begin(const char* source = "Perumahan") {
        return w.world.eng().StartRoutine(GameplayTransitionAds::BeforeLoading(source, "GamePlay"));
    }
    bool Running(engine::RoutineHandle h) { return w.world.eng().routines().IsRunning(h); }
    void ExpectGivenBack() {
        EXPECT_FALSE(GameplayTransitionAds::IsWaiting());
        EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
        EXPECT_FALSE(engine::AudioSystem::Instance().ListenerPaused());
    }
    OnlineWorld w;
};

TEST_F(TransitionTest, WithoutAReadyAdvertTheTripGoesOnAndOneIsAskedFor) {
    // Planned before Start, because the service asks for its first adverts there and this one has
    // to fail.
    OnlineWorld::ads().PlanLoad(AdvertKind::Interstitial, {false, 0.0, "Tidak ada iklan."});
    w.Start();
    // Taken after the start-up loads, so the one extra request below belongs to the trip.
    const int asked = OnlineWorld::ads().LoadRequests(AdvertKind::Interstitial);
    const engine::RoutineHandle trip = Begin();
    EXPECT_FALSE(Running(trip));
    EXPECT_EQ(OnlineWorld::ads().LoadRequests(AdvertKind::Interstitial), asked + 1);
    ExpectGivenBack();
}

TEST_F(TransitionTest, AShownAdvertHoldsTheClockAndSoundUntilItCloses) {
    w.Start();
    const engine::RoutineHandle trip = Begin();
    EXPECT_TRUE(GameplayTransitionAds::IsWaiting());
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.0f);
    EXPECT_TRUE(engine::AudioSystem::Instance().ListenerPaused());
    // A second trip's advert while the first waits ends at once and shows nothing.
    const engine::RoutineHandle second = Begin("Derode");
    EXPECT_FALSE(Running(second));
    // Game time stands still while the advert shows, yet frames go on. The trip must outlast them,
    // since closing the advert is what ends its wait.
    w.world.Run(2.0);
    EXPECT_TRUE(Running(trip));
    OnlineWorld::ads().CloseShowing();
    w.Settle();
    EXPECT_FALSE(Running(trip));
    ExpectGivenBack();
}

TEST_F(TransitionTest, AnAdvertThatFailsToShowEndsTheWait) {
    w.Start();
    // Set after Start, so an advert is loaded and ready and the failure comes at showing it. The
    // trip must go on as if the advert had closed, or the game would stay frozen and silent.
    OnlineWorld::ads().FailNextShow("Layar tidak siap.");
    const engine::RoutineHandle trip = Begin("HighwaySilver");
    w.Settle();
    EXPECT_FALSE(Running(trip));
    ExpectGivenBack();
}

TEST_F(TransitionTest, AnAbandonedWaitStillGivesTheClockAndSoundBack) {
    w.Start();
    engine::AudioSystem::Instance().SetListenerPaused(false);
    const engine::RoutineHandle trip = Begin();
    ASSERT_TRUE(GameplayTransitionAds::IsWaiting());
    // A stopped routine does not resume after its wait, so the clock and sound have to be given
    // back as it is torn down, not by the steps that would have followed.
    w.world.eng().StopRoutine(trip);
    ExpectGivenBack();
    // The advert is still up although its trip is gone, so its closing now arrives with nobody
    // waiting for it.
    OnlineWorld::ads().CloseShowing();
    w.Settle();
}

}  // namespace
}  // namespace kv
