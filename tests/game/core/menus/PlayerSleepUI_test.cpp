#include "game/core/menus/PlayerSleepUI.h"

#include <gtest/gtest.h>

#include "game/core/session/LifeGameSession.h"
#include "tests/game/core/menus/MenuTestSupport.h"

namespace kv {
namespace {

using menus_test::ScratchData;
using menus_test::World;

TEST(SleepRulesTest, NoGameTimePassesWhileLyingDownOrGettingUp) {
    struct Case {
        float elapsed;
        double goal;  // of 28,800 game seconds
        float pose;
    } cases[] = {
        {0.0f, 0.0, 0.0f},      {0.5f, 0.0, 0.5f / 0.75f}, {0.75f, 0.0, 1.0f},
        {5.0f, 14400.0, 1.0f},  {9.25f, 28800.0, 1.0f},    {9.625f, 28800.0, 0.5f},
        {10.0f, 28800.0, 0.0f},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(PlayerSleepUI::Goal(28800.0, c.elapsed), c.goal, 1e-6) << c.elapsed;
        EXPECT_NEAR(PlayerSleepUI::PoseProgress(c.elapsed), c.pose, 1e-6) << c.elapsed;
    }
}

TEST(SleepRulesTest, TheCalendarMustHoldTheChosenHours) {
    RentalGameState s;
    const double left = engine::DateTime::MaxValue().SecondsSince(RentalGameState::StartDate());
    s.gameSeconds = left - 8 * 3600.0 - 1.0;
    EXPECT_TRUE(PlayerSleepUI::CalendarHolds(s, 8));
    EXPECT_FALSE(PlayerSleepUI::CalendarHolds(s, 9));
}

TEST(SleepRulesTest, TheStatusLineNamesThePlaceTheTimeAndTheStamina) {
    RentalGameState s;
    s.vitals.stamina = 62.5;
    EXPECT_EQ(PlayerSleepUI::StatusText(s, true),
              "Sedang tidur \u00B7 Kontrakan\n01/11/2026 08:00 \u00B7 Stamina 62 / 100");
    s.vitals.stamina = 63.5;
    EXPECT_EQ(PlayerSleepUI::StatusText(s, false),
              "Sedang tidur \u00B7 Di luar kontrakan\n01/11/2026 08:00 \u00B7 Stamina 64 / 100");
}

// A street scene with its life controller and the sleep popup on the controller's object.
class SleepTest : public ::testing::Test {
public:
    void Start(RentalGameState life = {}) {
        World::Store(life);
        world.Register("GamePlay", [this](engine::Scene&) {
            engine::GameObject& root = engine::GameObject::Create("Life Session");
            session = &root.AddComponent<LifeGameSession>();
            sleep = &PlayerSleepUI::Install(root);
        });
        world.Open("GamePlay");
        ASSERT_TRUE(sleep->enabled());
    }
    void Press(engine::Button* b) {
        world.Do([b] { b->Press(); });
    }
    engine::Button* PanelButton(const char* name) const {
        return sleep->popup->FindChild("Panel")->FindChild(name)->GetComponent<engine::Button>();
    }
    RentalGameState& State() { return session->State(); }

    ScratchData data;
    World world;
    LifeGameSession* session = nullptr;
    PlayerSleepUI* sleep = nullptr;
};

TEST_F(SleepTest, HoursStayBetweenOneAndSixteenAndAreKeptForTheNextNight) {
    Start();
    Press(sleep->sleepButton.get());
    ASSERT_TRUE(sleep->IsOpen());
    EXPECT_EQ(sleep->hoursText->text, "8 jam");
    EXPECT_EQ(sleep->Prediction(), PlayerSleepUI::PredictionText);
    for (int i = 0; i < 9; ++i)
        Press(PanelButton("Less"));
    EXPECT_EQ(sleep->Hours(), 1);
    EXPECT_EQ(sleep->hoursText->text, "1 jam");
    for (int i = 0; i < 20; ++i)
        Press(PanelButton("More"));
    EXPECT_EQ(sleep->Hours(), 16);
    Press(PanelButton("Less"));
    Press(sleep->closeButton.get());
    EXPECT_FALSE(sleep->IsOpen());
    Press(sleep->sleepButton.get());
    EXPECT_EQ(sleep->Hours(), 15);
}

TEST_F(SleepTest, EightHoursOutsidePassInTenRealSecondsAtTheOutsideRate) {
    RentalGameState life;
    life.vitals.stamina = 40;
    Start(life);
    engine::Time::SetTimeScale(0.8f);
    Press(sleep->sleepButton.get());
    Press(sleep->confirm.get());
    ASSERT_TRUE(sleep->IsSleeping());
    // Two frames of the sequence ran: he is still lying down, no game time passed yet.
    const double start = State().gameSeconds;
    RentalGameState expected = State().Copy();
    expected.AdvanceLife(8 * 3600.0, LifeActivity::Sleeping, false);
    EXPECT_EQ(engine::Time::timeScale(), 5.0f);
    EXPECT_TRUE(session->SleepInProgress());
    EXPECT_TRUE(sleep->sleepOverlay->activeSelf());
    EXPECT_FALSE(sleep->IsOpen());
    world.Frames(40);  // 0.7 s
    EXPECT_EQ(State().gameSeconds, start);
    world.Frames(500);  // 9.03 s in all
    EXPECT_GT(State().gameSeconds, start);
    EXPECT_LT(State().gameSeconds, start + 8 * 3600.0);
    world.Frames(15);  // 9.28 s: the hours have passed, he gets up
    EXPECT_NEAR(State().gameSeconds, start + 8 * 3600.0, 1e-6);
    EXPECT_TRUE(sleep->IsSleeping());
    EXPECT_NEAR(State().vitals.stamina, expected.vitals.stamina, 1e-6);
    EXPECT_NEAR(State().vitals.energy, expected.vitals.energy, 1e-6);
    EXPECT_NEAR(State().vitals.hunger, expected.vitals.hunger, 1e-6);
    world.Frames(50);
    EXPECT_FALSE(sleep->IsSleeping());
    EXPECT_NEAR(sleep->AdvancedSeconds(), 8 * 3600.0, 1e-6);
    EXPECT_EQ(engine::Time::timeScale(), 0.8f) << "the scale it found comes back";
    EXPECT_FALSE(session->SleepInProgress());
    EXPECT_FALSE(sleep->sleepOverlay->activeSelf());
    EXPECT_GE(World::Stored().gameSeconds, start + 8 * 3600.0 - 1e-6) << "saved after the night";
}

TEST_F(SleepTest, LosingFocusHaltsTheSequenceWithoutEndingIt) {
    Start();
    Press(sleep->sleepButton.get());
    Press(sleep->confirm.get());
    world.Frames(120);
    const float elapsed = sleep->RealElapsed();
    const double clock = State().gameSeconds;
    world.eng().SendFocus(false);
    world.Frames(120);
    EXPECT_EQ(sleep->RealElapsed(), elapsed);
    EXPECT_EQ(State().gameSeconds, clock);
    EXPECT_TRUE(sleep->IsSleeping());
    world.eng().SendFocus(true);
    world.Frames(30);
    EXPECT_GT(sleep->RealElapsed(), elapsed);
    EXPECT_GT(State().gameSeconds, clock);
}

TEST_F(SleepTest, ADeathInTheNightEndsItWithOnlyTheTimeLived) {
    RentalGameState life;
    life.vitals.hydration = 0;
    life.vitals.hunger = 0;
    life.vitals.stamina = 20;
    life.vitals.hp = 10;  // 12.5 HP an hour: dead after 48 minutes
    Start(life);
    const double start = State().gameSeconds;
    world.Do([this] { sleep->SelectHours(16); });
    Press(sleep->sleepButton.get());
    Press(sleep->confirm.get());
    world.Frames(600);
    EXPECT_FALSE(sleep->IsSleeping());
    EXPECT_TRUE(State().vitals.IsDead());
    EXPECT_NEAR(State().gameSeconds - start, 0.8 * 3600.0, 1.0);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST_F(SleepTest, TheRoomNeedsItsDoorOpenAndTheStoppedGameSleepsNobody) {
    Start();
    Press(sleep->sleepButton.get());
    Press(sleep->closeButton.get());
    world.Do([this] { sleep->Open(true); });
    EXPECT_FALSE(sleep->IsOpen()) << "no lease: the door is shut";
    State().phase = RentalPhase::WeekGrace;  // an odd phase below 6 leaves it open
    world.Do([this] { sleep->Open(true); });
    EXPECT_TRUE(sleep->IsOpen());
    EXPECT_TRUE(sleep->Sheltered());
    EXPECT_TRUE(sleep->confirm->interactable());
    State().phase = RentalPhase::Unrented;  // the lease ended while choosing
    world.Frame();
    EXPECT_TRUE(sleep->IsOpen());
    EXPECT_FALSE(sleep->confirm->interactable());
    world.Do([this] { sleep->BeginSleep(); });
    EXPECT_FALSE(sleep->IsSleeping());
    world.Do([this] { sleep->Close(); });

    engine::Time::SetTimeScale(0.0f);
    Press(sleep->sleepButton.get());
    EXPECT_FALSE(sleep->IsOpen());
    engine::Time::SetTimeScale(1.0f);
    State().vitals.hp = 0;
    Press(sleep->sleepButton.get());
    EXPECT_FALSE(sleep->IsOpen());
}

TEST_F(SleepTest, EscapeOrDeathClosesTheOpenPopup) {
    Start();
    Press(sleep->sleepButton.get());
    ASSERT_TRUE(sleep->IsOpen());
    world.Key(engine::Key::Escape);
    EXPECT_FALSE(sleep->IsOpen());
    Press(sleep->sleepButton.get());
    State().vitals.hp = 0;
    world.Frame();
    EXPECT_FALSE(sleep->IsOpen());
}

TEST_F(SleepTest, ConfirmWaitsWhileTheCalendarCannotHoldTheHours) {
    RentalGameState life;
    life.gameSeconds = engine::DateTime::MaxValue().SecondsSince(RentalGameState::StartDate()) -
                       3 * 3600.0 - 600.0;
    Start(life);
    Press(sleep->sleepButton.get());
    EXPECT_FALSE(sleep->confirm->interactable());
    world.Do([this] { sleep->SelectHours(3); });
    EXPECT_TRUE(sleep->confirm->interactable());
}

}  // namespace
}  // namespace kv
