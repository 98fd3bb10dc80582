// The advert service keeps one fresh advert of each kind, backs off after failures, refuses
// shows with the reasons the callers tell the player, and pays a reward only for a show that
// did not fail.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <stdexcept>
#include <vector>

#include "engine/core/Log.h"
#include "game/online/AdMobAds.h"
#include "tests/game/online/OnlineWorld.h"

namespace kv {
namespace {

using online_test::g_now;
using online_test::OnlineWorld;

// Records callbacks in the order they arrive, so one comparison checks both which came and in what
// order. The functions it hands out hold a pointer to it, so it must outlive any show that may
// still call them.
struct ShowLog {
    std::vector<std::string> events;
    std::function<void()> Note(std::string e) {
        return [this, e] { events.push_back(e); };
    }
    AdMobAds::Unavailable Reason() {
        return [this](const std::string& r) { events.push_back("unavailable:" + r); };
    }
};

TEST(AdMobServiceTest, BothKindsAreReadyAfterConsentAndInitialisation) {
    OnlineWorld w;
    AdMobService& s = w.Start();
    EXPECT_TRUE(s.Initialized());
    EXPECT_TRUE(AdMobAds::IsInterstitialReady());
    EXPECT_TRUE(AdMobAds::IsRewardedReady());
}

TEST(AdMobServiceTest, AnAdvertAtItsLifetimeIsStaleAndReplacedOnTheNextFrame) {
    OnlineWorld w;
    w.Start();
    // Counted as a difference, so the test does not depend on how many loads the start itself
    // made.
    const int before = OnlineWorld::ads().LoadRequests(AdvertKind::Interstitial);
    g_now += AdMobService::Lifetime - 0.5;
    EXPECT_TRUE(AdMobAds::IsInterstitialReady());
    // Half a second earlier the advert was still ready; at exactly Lifetime it is not, so an age
    // equal to the limit already counts as too old. The answer changes at once with the clock,
    // while the new load waits for the frames run by Settle.
    g_now += 0.5;
    EXPECT_FALSE(AdMobAds::IsInterstitialReady());
    w.Settle();
    EXPECT_EQ(OnlineWorld::ads().LoadRequests(AdvertKind::Interstitial), before + 1);
    EXPECT_TRUE(AdMobAds::IsInterstitialReady());
}

TEST(AdMobServiceTest, FailedLoadsRetryAfterTenTwentyFortySecondsThenStop) {
    OnlineWorld w;
    // Four failures are needed to use up the first load and its three retries; a load after them
    // has no failure planned and succeeds.
    for (int i = 0; i < 4; ++i)
        OnlineWorld::ads().PlanLoad(AdvertKind::Rewarded, {false, 0.0, "Tidak ada iklan."});
    AdMobService& s = w.Start();
    const double waits[] = {10, 20, 40};
    for (double wait : waits) {
        // The retry time is a moment on the g_now clock, not a remaining wait. Passing wait - 1
        // and then 1 lands exactly on it, and the failure there sets the next wait, twice as long:
        // 10, 20, then 40.
        EXPECT_DOUBLE_EQ(s.RetryAt(AdvertKind::Rewarded), g_now + wait);
        w.Pass(wait - 1);
        EXPECT_FALSE(AdMobAds::IsRewardedReady()) << "retried early, wait " << wait;
        w.Pass(1);
    }
    EXPECT_EQ(s.Failures(AdvertKind::Rewarded), 4);
    // Infinity means that no retry is planned, so a plain comparison with the clock never comes
    // true, however long the game runs.
    EXPECT_EQ(s.RetryAt(AdvertKind::Rewarded), std::numeric_limits<double>::infinity());
    w.Pass(1000);
    EXPECT_FALSE(AdMobAds::IsRewardedReady());

    // An explicit load starts again, and a success clears the count.
    AdMobAds::LoadRewarded();
    w.Settle();
    EXPECT_TRUE(AdMobAds::IsRewardedReady());
    EXPECT_EQ(s.Failures(AdvertKind::Rewarded), 0);
}

TEST(AdMobServiceTest, ShowsAreRefusedWithTheirReasons) {
    OnlineWorld w;
    // Only the interstitial fails to load. The rewarded advert is ready, so the refusal for the
    // missing reward callback cannot be mistaken for one about readiness.
    OnlineWorld::ads().PlanLoad(AdvertKind::Interstitial, {false, 0.0, "x"});
    w.Start();
    ShowLog log;
    EXPECT_FALSE(AdMobAds::ShowInterstitial(log.Note("closed"), log.Reason()));
    EXPECT_FALSE(AdMobAds::ShowRewarded({}, log.Note("closed"), log.Reason()));
    // This show is accepted and stays up, which is what makes the next call fail because another
    // advert is showing.
    ASSERT_TRUE(AdMobAds::ShowRewarded(log.Note("reward"), log.Note("closed"), log.Reason()));
    EXPECT_FALSE(AdMobAds::ShowInterstitial(log.Note("closed"), log.Reason()));
    // A refused show calls nothing but its reason callback: neither "closed" nor "reward" appears,
    // so a caller must not wait for a close after being refused.
    EXPECT_EQ(log.events, (std::vector<std::string>{"unavailable:Interstisial belum siap.",
                                                    "unavailable:Callback hadiah wajib diisi.",
                                                    "unavailable:Iklan lain sedang tampil."}));
    // The first refusal asked for an interstitial again at once (its earlier load had failed).
    EXPECT_EQ(OnlineWorld::ads().LoadRequests(AdvertKind::Interstitial), 2);
}

TEST(AdMobServiceTest, TheEventsOfAShowReachTheCallerInTheirRules) {
    struct Case {
        const char* name;
        std::function<void(StandInAdvert&)> raise;
        std::vector<std::string> events;
    };
    // Closing or failing ends a show, but not in the same way. After a failure, reward and close
    // are both dropped; after a close, the first reward is still passed on and a second one is
    // not. An opening counts only while the show has not ended.
    const Case cases[] = {
        {"watched",
         [](StandInAdvert& a) {
             a.RaiseOpened();
             a.RaiseReward();
             a.RaiseClosed();
         },
         {"opened", "reward", "closed"}},
        {"failed to show first never pays",
         [](StandInAdvert& a) {
             a.RaiseFailedToShow("Layar terkunci.");
             a.RaiseReward();
             a.RaiseClosed();
         },
         {"unavailable:Layar terkunci."}},
        {"opened after the finish is not told",
         [](StandInAdvert& a) {
             a.RaiseClosed();
             a.RaiseOpened();
         },
         {"closed"}},
        {"a reward after the close is still paid, once",
         [](StandInAdvert& a) {
             a.RaiseClosed();
             a.RaiseReward();
             a.RaiseReward();
         },
         {"closed", "reward"}},
    };
    for (const Case& c : cases) {
        OnlineWorld w;
        w.Start();
        ShowLog log;
        ASSERT_TRUE(AdMobAds::ShowRewarded(log.Note("reward"), log.Note("closed"), log.Reason(),
                                           log.Note("opened")));
        // Holding the advert here keeps it alive after the service has let go of it, so events can
        // still be raised on it once the show has ended.
        std::shared_ptr<StandInAdvert> shown = OnlineWorld::ads().Showing();
        ASSERT_TRUE(shown);
        w.Settle();
        // Showing the advert may already have reported an opening. It is removed so that only the
        // events raised by the case are compared; the "watched" case raises its own opening and
        // expects to see it.
        log.events.erase(std::remove(log.events.begin(), log.events.end(), "opened"),
                         log.events.end());
        c.raise(*shown);
        w.Settle();
        EXPECT_EQ(log.events, c.events) << c.name;
        EXPECT_FALSE(AdMobAds::IsShowing()) << c.name;
    }
}

TEST(AdMobServiceTest, ACallbackThatThrowsIsLoggedAndTheServiceGoesOn) {
    OnlineWorld w;
    w.Start();
    // The capture must exist before the callback throws, or the error line would be missed.
    engine::LogCapture logs;
    ASSERT_TRUE(AdMobAds::ShowInterstitial([] { throw std::runtime_error("rusak"); }, {}));
    OnlineWorld::ads().CloseShowing();
    w.Settle();
    EXPECT_TRUE(logs.Contains(engine::LogLevel::Error, "rusak"));
    EXPECT_FALSE(AdMobAds::IsShowing());
    // The exception comes from the closed callback, yet the show has ended and the next
    // interstitial has been loaded, so the service's own clean-up does not depend on the caller's
    // code succeeding.
    EXPECT_TRUE(AdMobAds::IsInterstitialReady());
}

TEST(AdMobServiceTest, ConsentDecidesWhetherAnythingIsReady) {
    OnlineWorld w;
    OnlineWorld::ads().SetConsentRequired(true);
    // Both answers are set before Start, because the consent step runs there and decides whether
    // any load is made.
    OnlineWorld::ads().SetFormAnswer(false);
    AdMobService& s = w.Start();
    EXPECT_FALSE(s.CanRequestAds());
    EXPECT_FALSE(AdMobAds::IsRewardedReady());
    // Without consent no request goes out at all, which is stricter than having a request that
    // fails.
    EXPECT_EQ(OnlineWorld::ads().LoadRequests(AdvertKind::Rewarded), 0);

    OnlineWorld::ads().SetFormAnswer(true);
    OnlineWorld::ads().SetConsentRequired(true);
    OnlineWorld::ads().LoadAndShowConsentFormIfRequired([](const std::string&) {});
    // The form was answered directly on the advert platform, not through the service, so the
    // service has to be told to look again before it starts loading.
    s.RefreshConsent();
    w.Settle();
    EXPECT_TRUE(AdMobAds::IsRewardedReady());

    // Withdrawn in the privacy form: both held adverts go.
    OnlineWorld::ads().SetPrivacyAnswer(true);
    std::string told = "-";
    AdMobAds::ShowPrivacyOptions([&](const std::string& e) { told = e; });
    w.Settle();
    EXPECT_EQ(told, "");
    // Adverts loaded while consent held are not used up afterwards: a change in the privacy form
    // makes both kinds unavailable at once.
    EXPECT_FALSE(AdMobAds::IsRewardedReady());
    EXPECT_FALSE(AdMobAds::IsInterstitialReady());
}

TEST(AdMobServiceTest, ADisposedServiceIgnoresLateAnswers) {
    OnlineWorld w;
    // The loads take 1 second and the service quits while they are still on their way. Running 2
    // seconds then brings their answers to a service that is already disposed, where they must not
    // make an advert ready.
    OnlineWorld::ads().SetLoadDelay(1.0);
    AdMobService& s = w.Start();
    s.OnApplicationQuit();
    w.world.Run(2.0);
    w.Settle();
    EXPECT_TRUE(s.Disposed());
    EXPECT_FALSE(AdMobAds::IsRewardedReady());
    AdMobService::ResetStatics();
}

}  // namespace
}  // namespace kv
