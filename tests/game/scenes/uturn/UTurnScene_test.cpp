// The U-turn road as the game builds it, on an in-memory disk: the tutorial's freeze, the
// whistle's refusals, the player's activity and the tip pop-ups' stacking.
#include "game/scenes/uturn/UTurnScene.h"

#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/scenes/CityAreaScenes.h"
#include "game/scenes/uturn/PakOgahTutorial.h"
#include "game/scenes/uturn/TopDownPlayerController.h"
#include "game/scenes/uturn/TopDownRewardFeedback.h"
#include "game/scenes/uturn/TopDownTrafficScene.h"
#include "game/scenes/uturn/TopDownWhistle.h"
#include "tests/game/core/session/SessionWorld.h"

namespace kv {
namespace {

using session_test::SessionWorld;

// A test calls Start to save a life and load the road, then reaches the components through Find.
class UTurnSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The name must match the one Start loads.
        world.Register("HighwayUTurnTopDown", [](engine::Scene& s) {
            CityAreaScenes::BuildArea(s);
            CityAreaScenes::BuildPlaces(s);
        });
    }

    // The preference has to be stored before the load, because the tutorial decides whether to
    // open as the scene starts. The short run afterwards gives it the frames to do so.
    LifeGameSession& Start(bool hideTutorial = false) {
        world.SaveLife(RentalGameState());
        if (hideTutorial)
            world.Store().UpdatePreferences(
                [](LifeSaveStore::Preferences& p) { p.hidePakOgahTutorial = true; });
        LifeGameSession& session = world.Load("HighwayUTurnTopDown");
        world.Run(0.2);
        return session;
    }
    // Looks in the active scene, so Start has to run first.
    template <class T>
    T& Find() {
        T* found = world.eng().scenes().activeScene()->FindFirstObjectOfType<T>(true);
        EXPECT_NE(found, nullptr);
        return *found;
    }
    // Plays the tutorial away, when it showed.
    void Play() {
        // The open window holds the time scale at 0, so traffic would stand still without this.
        // After Start(true) it comes down to one step.
        auto& tutorial = Find<PakOgahTutorial>();
        if (tutorial.IsOpen())
            tutorial.BeginPlaying();
        world.Step();
    }

    SessionWorld world;
    // Declared after world because it is built from world's engine. Members are destroyed in
    // reverse order, so it also goes before the engine does.
    engine::UiSystem ui{world.eng()};
};

TEST_F(UTurnSceneTest, TheTutorialFreezesTheRoadUntilHePlaysOn) {
    Start();
    auto& tutorial = Find<PakOgahTutorial>();
    auto& player = Find<TopDownPlayerController>();
    ASSERT_TRUE(tutorial.IsOpen());
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    EXPECT_TRUE(player.HasControlLock());
    const float elapsed = Find<TopDownTrafficScene>().Elapsed();
    world.Run(0.5);
    // Compared without a tolerance: at time scale 0, half a second of frames must add nothing at
    // all.
    EXPECT_EQ(Find<TopDownTrafficScene>().Elapsed(), elapsed);

    tutorial.BeginPlaying();
    EXPECT_FALSE(tutorial.IsOpen());
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_FALSE(player.IsControlLocked());
    // Not ticked: the preference stays unset and the window comes back next visit.
    EXPECT_FALSE(world.Store().ReadPreferences().hidePakOgahTutorial);
}

TEST_F(UTurnSceneTest, WithThePreferenceSetTheTutorialNeverOpens) {
    Start(true);
    world.Run(1.0);
    EXPECT_FALSE(Find<PakOgahTutorial>().IsOpen());
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_FALSE(Find<TopDownPlayerController>().IsControlLocked());
}

TEST_F(UTurnSceneTest, ClosingKeepsALockHeldBeforeTheWindowOpened) {
    Start(true);
    auto& tutorial = Find<PakOgahTutorial>();
    auto& player = Find<TopDownPlayerController>();
    player.SetControlsLocked(true);  // the bag is open
    tutorial.Show();
    ASSERT_TRUE(tutorial.IsOpen());
    // Closing puts the lock back as Show found it instead of clearing it.
    tutorial.BeginPlaying();
    EXPECT_TRUE(player.HasControlLock());
    player.SetControlsLocked(false);
    // This round starts unlocked, so closing must release the controls. A lock remembered from the
    // first round would leave him stuck.
    tutorial.Show();
    tutorial.BeginPlaying();
    EXPECT_FALSE(player.HasControlLock());
}

TEST_F(UTurnSceneTest, TheWhistleRestartsAtFiveAndIsRefusedWhileHeldFrozenOrDead) {
    LifeGameSession& session = Start(true);
    auto& whistle = Find<TopDownWhistle>();
    auto& road = Find<TopDownTrafficScene>();
    auto& player = Find<TopDownPlayerController>();
    whistle.Blow();
    world.Run(3.0);
    // 5 - 3 = 2, with a margin for the length of a frame.
    EXPECT_NEAR(whistle.Remaining(), 2.0f, 0.05f);
    whistle.Blow();
    // A second blow starts the five seconds over; adding them would give 7.
    EXPECT_FLOAT_EQ(whistle.Remaining(), 5.0f);
    EXPECT_EQ(TopDownWhistle::CaptionFor(true, whistle.Remaining()), "5,0s");
    EXPECT_EQ(TopDownWhistle::CaptionFor(false, 0.0f), "Peluit");
    EXPECT_TRUE(road.IsDirectingTraffic());

    // The running whistle has to end first, or IsActive below would be true whether or not the
    // blow was refused.
    road.Simulation()->CancelWhistle();
    player.SetPhoneInputLocked(true);
    EXPECT_FALSE(whistle.CanBlow());
    whistle.Blow();
    EXPECT_FALSE(whistle.IsActive());
    // Blowing on the simulation goes past the whistle's own refusal, which shows that
    // IsDirectingTraffic checks the hold for itself.
    road.Simulation()->BlowWhistle();
    EXPECT_FALSE(road.IsDirectingTraffic());  // held by the phone, he directs nothing
    road.Simulation()->CancelWhistle();
    player.SetPhoneInputLocked(false);

    // The time scale is global, so it goes back to 1 before the later checks. Otherwise the
    // refusal of a dead player would prove nothing.
    engine::Time::SetTimeScale(0.0f);
    EXPECT_FALSE(whistle.CanBlow());
    engine::Time::SetTimeScale(1.0f);
    EXPECT_TRUE(whistle.CanBlow());

    // The phone is put away, time runs and no whistle is active by now, so zero health is the
    // reason left to refuse.
    session.State().vitals.hp = 0.0;
    EXPECT_FALSE(whistle.CanBlow());
    whistle.Blow();
    EXPECT_FALSE(whistle.IsActive());
}

TEST_F(UTurnSceneTest, ThreeTipsStackTheirLabelsSixtySixApart) {
    Start(true);
    Play();
    auto& feedback = Find<TopDownRewardFeedback>();
    auto& road = Find<TopDownTrafficScene>();
    auto& player = Find<TopDownPlayerController>();
    // Above the road's middle, so that no label meets the top of the screen.
    player.PlaceAt({0.0f, -9.7f});
    world.Step();
    const TopDownCar& car = road.Simulation()->Add(1, true, -30.0f, TopDownVehicleKind::Minivan);
    // The three tips come from the same car, so the stacking alone sets their labels apart.
    for (int i = 0; i < 3; ++i)
        feedback.Show(car, 5000, &player.transform());
    EXPECT_EQ(feedback.ActiveCount(), 3);
    feedback.RefreshPositions();
    const auto& slots = feedback.Slots();
    // Heights are measured from the first label, which keeps the check free of where the car is on
    // the screen: one step is 66 and two are 132.
    const float first = slots[0].received->anchoredPosition().y;
    EXPECT_NEAR(slots[1].received->anchoredPosition().y - first, 66.0f, 0.01f);
    EXPECT_NEAR(slots[2].received->anchoredPosition().y - first, 132.0f, 0.01f);
    EXPECT_EQ(slots[0].message->text, "Makasih, Bang!\nIni Rp5.000 buat bantuannya.");
    // A label lives less than 3.3 seconds, so all three have gone by then.
    world.Run(3.3);
    EXPECT_EQ(feedback.ActiveCount(), 0);
}

}  // namespace
}  // namespace kv
