// The floating button in a scene: shown only while a rewarded advert is ready, the offer card,
// the pause it holds while the advert runs and gives back, its toasts, and the popup of the aid
// for an hour away.
#include <gtest/gtest.h>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/online/AdMobAds.h"
#include "game/online/CashAidFloatingButton.h"
#include "game/online/CashAidReminderService.h"
#include "platform/NotificationStandIn.h"
#include "platform/OnlineClock.h"
#include "tests/game/online/OnlineWorld.h"

namespace kv {
namespace {

using online_test::OnlineWorld;

class FloatingButtonTest : public ::testing::Test {
protected:
    FloatingButtonTest() {
        // With an endless load delay no advert becomes ready by itself, so each test starts with
        // the button hidden and decides through Ready when that changes. It has to be set before
        // Start, which sends the first loads.
        OnlineWorld::ads().SetLoadDelay(std::numeric_limits<double>::infinity());
        button = &CashAidFloatingButton::Create(w.world.active());
        w.Start();
        w.Settle();
    }
    // The reminder service and the clock live outside the fixture, so a pinned time or a created
    // service would otherwise reach the next test.
    ~FloatingButtonTest() override {
        CashAidReminderService::Reset();
        OnlineClock::Reset();
    }
    // Makes the rewarded advert ready without moving time: the tick of 0 lets the platform act on
    // it, and Settle gives the button frames in which to notice.
    void Ready() {
        OnlineWorld::ads().MakeReady(AdvertKind::Rewarded);
        OnlineWorld::ads().Tick(0);
        w.Settle();
    }

    OnlineWorld w;
    CashAidFloatingButton* button = nullptr;
};

TEST_F(FloatingButtonTest, ShownExactlyWhileARewardedAdvertIsReady) {
    EXPECT_FALSE(button->IsVisible());
    Ready();
    EXPECT_TRUE(button->IsVisible());
    EXPECT_TRUE(button->Button()->interactable());
    // With an advert ready, a press first opens the offer card; the video is a second choice made
    // on that card.
    button->Watch();
    w.Settle();
    ASSERT_TRUE(button->CardOpen());
    // The card takes the touches now, not the button under it.
    EXPECT_FALSE(button->Button()->interactable());
    EXPECT_TRUE(button->WatchChoice()->interactable());
}

TEST_F(FloatingButtonTest, APressWithoutAnAdvertToastsAtMostEveryThreeSeconds) {
    int toasts = 0;
    for (int i = 0; i < 10; ++i) {  // a press every half second
        // The toast is cleared before each press, so a text still standing from an earlier one is
        // not counted again.
        button->Notify("");
        button->StartRewardedAd();
        if (button->ToastText() == "Video belum siap. Coba sebentar lagi.")
            ++toasts;
        w.world.Run(0.5);
    }
    // Presses fall at 0, 0.5 and so on up to 4.5 seconds. The first one toasts, the next allowed
    // is at 3.0, and the one after that would be at 6.0, past the end of the loop.
    EXPECT_EQ(toasts, 2);
    EXPECT_FALSE(button->Watching());
}

TEST_F(FloatingButtonTest, TheAdvertHoldsTheGameAndAnEarlyCloseTellsWhy) {
    Ready();
    // Sets a known starting state, so the check after the advert shows that the sound was given
    // back as it had been.
    engine::AudioSystem::Instance().SetListenerPaused(false);
    OnlineWorld::ads().CloseNextEarly(1.0);
    button->StartRewardedAd();
    EXPECT_TRUE(button->Watching());
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.0f);
    EXPECT_TRUE(engine::AudioSystem::Instance().ListenerPaused());
    // The advert closes after 1 second although the time scale is 0, so its time must not depend
    // on the game's scaled time, or the pause would never end.
    w.world.Run(1.5);
    w.Settle();
    EXPECT_FALSE(button->Watching());
    EXPECT_EQ(button->ToastText(), "Tonton video sampai selesai untuk menerima Rp50.000.");
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_FALSE(engine::AudioSystem::Instance().ListenerPaused());
    // The saved state is read as well, so an early close must leave no payment on disk either.
    EXPECT_EQ(w.world.Saved().money, RentalGameState::StartingCash);
}

TEST_F(FloatingButtonTest, AWatchedAdvertPaysOnce) {
    Ready();
    const std::int32_t before = LifeGameSession::FindInScene(&w.world.active())->State().money;
    button->StartRewardedAd();
    w.world.Run(AdvertStandIn::RewardedSeconds + 0.5);
    w.Settle();
    // The reward is earned by the time watched, but the advert stays up until it is closed; the
    // toast and balance are checked after both, so a payment at each of the two events would show
    // up as double.
    OnlineWorld::ads().CloseShowing();
    w.Settle();
    EXPECT_EQ(button->ToastText(), "Bantuan Rp50.000 masuk ke saldo!");
    EXPECT_EQ(LifeGameSession::FindInScene(&w.world.active())->State().money, before + 50000);
    EXPECT_FALSE(button->Watching());
}

TEST_F(FloatingButtonTest, TheAidForAnHourAwayOpensItsPopup) {
    OnlineClock::Pin(638'700'000'000'000'000);
    NotificationStandIn::Shared().Reset();
    CashAidReminderService::Create();
    w.world.eng().SendPause(true);
    // The first pause marks the moment of leaving and the second call the return, so the clock has
    // to move between them. 61 minutes is one more than the hour needed, and the pinned clock
    // keeps real time out of the difference.
    OnlineClock::Shift(61 * 60);
    w.world.eng().SendPause(false);
    w.world.Run(2.5);
    w.Settle();  // the claim is written on the save writer's thread
    ASSERT_TRUE(button->ReturnAidPopupOpen());
    // The popup is found by its place in the scene, so renaming one of these objects breaks the
    // lookup. Its amount is Rp100.000, twice the Rp50.000 paid for a watched advert.
    EXPECT_EQ(w.world
                  .Find(std::string(CashAidFloatingButton::TemplateName) +
                        "/Bantuan Tunai Diberikan/Panel Bantuan Tunai/Pesan")
                  ->GetComponent<engine::Text>()
                  ->text,
              "Bantuan Tunai telah diberikan Rp100.000");
}

}  // namespace
}  // namespace kv
