// The advertising stand-in answers on its own thread, after the planned delay, and its viewer's
// countdown decides whether a rewarded advert pays.
#include <gtest/gtest.h>

#include <mutex>
#include <thread>
#include <vector>

#include "platform/AdvertStandIn.h"

namespace kv {
namespace {

// Collects the callbacks' names in the order they arrive, with the thread of the latest one. Add
// takes the lock because callbacks come from another thread; the tests read the fields without it,
// and only after Quiesce.
struct Recorder {
    std::mutex mutex;
    std::vector<std::string> events;
    std::thread::id thread;
    void Add(std::string e) {
        std::lock_guard lock(mutex);
        events.push_back(std::move(e));
        thread = std::this_thread::get_id();
    }
};

// Loads one advert and waits for the answer. The callback writes to a local variable by reference,
// so Quiesce must come before the return. The error text is dropped, and a failed load shows up as
// a null pointer.
std::shared_ptr<StandInAdvert> LoadNow(AdvertStandIn& ads, AdvertKind kind) {
    std::shared_ptr<StandInAdvert> got;
    ads.MakeReady(kind);
    ads.Load(kind, "unit", [&](std::shared_ptr<StandInAdvert> a, const std::string&) { got = a; });
    ads.Quiesce();
    return got;
}

// The callbacks keep a reference to the recorder, so it must still exist when any of them fires.
void Hook(StandInAdvert& ad, Recorder& r) {
    ad.opened = [&] { r.Add("opened"); };
    ad.closed = [&] { r.Add("closed"); };
    ad.failedToShow = [&](const std::string& e) { r.Add("failed:" + e); };
}

TEST(AdvertStandInTest, LoadsAnswerAfterTheirDelayOnAnotherThread) {
    AdvertStandIn ads;
    ads.PlanLoad(AdvertKind::Interstitial, {false, 1.0, "Jaringan putus."});
    Recorder r;
    ads.Load(AdvertKind::Interstitial, "unit", [&](auto advert, const std::string& error) {
        r.Add(advert ? "advert" : "error:" + error);
    });
    // The two ticks add up to 0.6 and then 1.2 seconds around the planned 1.0. Quiesce before the
    // first check matters: without it an answer sent too early could still be on its way and go
    // unnoticed.
    ads.Tick(0.6);
    ads.Quiesce();
    EXPECT_TRUE(r.events.empty());
    ads.Tick(0.6);
    ads.Quiesce();
    EXPECT_EQ(r.events, std::vector<std::string>{"error:Jaringan putus."});
    EXPECT_NE(r.thread, std::this_thread::get_id());
    EXPECT_EQ(ads.LoadRequests(AdvertKind::Interstitial), 1);
}

TEST(AdvertStandInTest, ARewardedAdvertPaysOnlyWhenWatchedToTheEnd) {
    struct Case {
        double closeEarlyAfter;  // < 0: watched through
        std::vector<std::string> events;
    };
    const Case cases[] = {
        {-1.0, {"opened", "reward", "closed"}},
        {3.0, {"opened", "closed"}},
    };
    for (const Case& c : cases) {
        AdvertStandIn ads;
        auto ad = LoadNow(ads, AdvertKind::Rewarded);
        ASSERT_TRUE(ad);
        Recorder r;
        Hook(*ad, r);
        if (c.closeEarlyAfter >= 0)
            ads.CloseNextEarly(c.closeEarlyAfter);
        ad->Show([&] { r.Add("reward"); });
        // The advert is used up as soon as Show is called, before any time has passed.
        EXPECT_FALSE(ad->CanShow());
        // The limit of 20 one-second ticks keeps the test from hanging if the advert never stops
        // showing.
        for (int i = 0; i < 20 && ads.Showing(); ++i)
            ads.Tick(1.0);
        ads.CloseShowing();
        ads.Quiesce();
        EXPECT_EQ(r.events, c.events) << c.closeEarlyAfter;
    }
}

TEST(AdvertStandInTest, AShowThatFailsRaisesOnlyFailedToShow) {
    AdvertStandIn ads;
    auto ad = LoadNow(ads, AdvertKind::Interstitial);
    Recorder r;
    Hook(*ad, r);
    ads.FailNextShow("Layar tidak siap.");
    ad->Show({});
    ads.Quiesce();
    // Comparing the whole list also proves that neither opened nor closed was raised.
    EXPECT_EQ(r.events, std::vector<std::string>{"failed:Layar tidak siap."});
    EXPECT_EQ(ads.Showing(), nullptr);
}

TEST(AdvertStandInTest, ConsentRequiredWaitsForTheFormAndCanBeWithdrawn) {
    AdvertStandIn ads;
    ads.SetConsentRequired(true);
    ads.UpdateConsentInfo([](const std::string&) {});
    // Updating the consent information is not enough when consent is required; the form has to be
    // shown first.
    EXPECT_FALSE(ads.CanRequestAds());
    ads.LoadAndShowConsentFormIfRequired([](const std::string&) {});
    EXPECT_TRUE(ads.CanRequestAds());
    EXPECT_EQ(ads.FormsShown(), 1);
    // True is the answer that withdraws consent here: requests are allowed before the privacy form
    // and refused after it.
    ads.SetPrivacyAnswer(true);
    ads.ShowPrivacyOptionsForm([](const std::string&) {});
    ads.Quiesce();
    EXPECT_FALSE(ads.CanRequestAds());
}

}  // namespace
}  // namespace kv
