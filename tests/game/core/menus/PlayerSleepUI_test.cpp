/*
 * Exercises the sleep popup and the night it runs, then the motorbike controls that the same
 * component adds to the HUD. The sleep tests open the popup, choose hours, confirm and step
 * frames, comparing the game clock with the ten real seconds a night takes. The motorbike tests
 * drive a player with injected keys and press the HUD buttons, checking position, fuel and the
 * saved life together. In both halves the live session state is the shared ground: tests write to
 * it, and the HUD has to follow.
 */
#include "game/core/menus/PlayerSleepUI.h"

#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/UiSystem.h"
#include "engine/world/Animator.h"
#include "engine/world/Rigidbody2D.h"
#include "engine/world/SpriteRenderer.h"
#include "game/core/session/LifeGameSession.h"
#include "game/player/MotorFuelTank.h"
#include "game/player/locomotion/PlayerLocomotion2D.h"
#include "game/player/parking/PlayerMotorParking.h"
#include "game/player/road/RoadBounds2D.h"
#include "tests/game/core/life/LifeTestSupport.h"
#include "tests/game/core/menus/MenuTestSupport.h"
#include "tests/game/core/session/SessionWorld.h"
#include "tests/game/player/motor/FakeMotorSprites.h"

namespace kv {
namespace {

using engine::Vec2;
using menus_test::ScratchData;
using menus_test::World;

// A night is ten real seconds: 0.75 to lie down, 8.5 asleep, 0.75 to get up. Game time runs only
// in the middle part, so at 5.0 s the goal is (5 - 0.75) / 8.5 = half of 28,800, which is 14,400.
// The pose climbs from 0 to 1 at the start and falls back at the end: at 9.625 s half of the
// getting up is left, giving 0.5.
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
    // Leaves room for eight hours and one second before the last date the calendar can hold, so
    // eight hours fit and nine do not.
    s.gameSeconds = left - 8 * 3600.0 - 1.0;
    EXPECT_TRUE(PlayerSleepUI::CalendarHolds(s, 8));
    EXPECT_FALSE(PlayerSleepUI::CalendarHolds(s, 9));
}

// The two stamina values are both ties and go to the even neighbour: 62.5 reads 62 and 63.5 reads
// 64. This differs from the info card, whose meters round up.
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
    // The popup is installed on the same object as the session. Both pointers are filled while the
    // scene opens, so they may be used only after this call.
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
    // Looks the button up by its object name under the popup's "Panel" child; renaming either in
    // the popup breaks the tests that use it.
    engine::Button* PanelButton(const char* name) const {
        return sleep->popup->FindChild("Panel")->FindChild(name)->GetComponent<engine::Button>();
    }
    // A reference to the live state, not a copy: writing through it changes what the popup sees on
    // its next frame.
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
    // From 8, seven presses reach 1 and the last two must do nothing. In the same way fifteen of
    // the twenty presses below reach 16 and five are ignored.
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
    // The choice of 15 was never confirmed, yet it has to survive closing and reopening the popup.
    Press(sleep->sleepButton.get());
    EXPECT_EQ(sleep->Hours(), 15);
}

TEST_F(SleepTest, EightHoursOutsidePassInTenRealSecondsAtTheOutsideRate) {
    RentalGameState life;
    life.vitals.stamina = 40;
    Start(life);
    // An unusual scale, so the end of the test can tell restoring the old value from resetting it
    // to 1.
    engine::Time::SetTimeScale(0.8f);
    Press(sleep->sleepButton.get());
    Press(sleep->confirm.get());
    ASSERT_TRUE(sleep->IsSleeping());
    // Two frames of the sequence ran: he is still lying down, no game time passed yet.
    const double start = State().gameSeconds;
    // The expected result is worked out on a copy, in one step of eight hours with the outside
    // rate. The night itself advances in many small steps, so the comparison also shows that the
    // step size does not change the outcome.
    RentalGameState expected = State().Copy();
    expected.AdvanceLife(8 * 3600.0, LifeActivity::Sleeping, false);
    // Time runs at five times the normal speed during the night, but the sequence is timed in real
    // seconds: the frame counts below are sixtieths of a second whatever the scale.
    EXPECT_EQ(engine::Time::timeScale(), 5.0f);
    EXPECT_TRUE(session->SleepInProgress());
    EXPECT_TRUE(sleep->sleepOverlay->activeSelf());
    EXPECT_FALSE(sleep->IsOpen());
    // With the two frames already run this makes 42, or 0.7 s, just short of the 0.75 s at which
    // the clock may start.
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
    // Brings the count to 607 frames, about 10.1 s, so the getting up is finished as well.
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
    // Two seconds in, he is past lying down and the game clock is moving, so a halt can be seen in
    // both values.
    world.Frames(120);
    const float elapsed = sleep->RealElapsed();
    const double clock = State().gameSeconds;
    world.eng().SendFocus(false);
    world.Frames(120);
    // Exact equality: without focus not even one frame's worth of time may be added.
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
    // Of the sixteen hours chosen, 0.8 are lived: 10 / 12.5 of an hour is 2880 game seconds.
    life.vitals.hp = 10;  // 12.5 HP an hour: dead after 48 minutes
    Start(life);
    const double start = State().gameSeconds;
    // Hours can be chosen before the popup is open, and the choice still holds when it opens.
    world.Do([this] { sleep->SelectHours(16); });
    Press(sleep->sleepButton.get());
    Press(sleep->confirm.get());
    world.Frames(600);
    EXPECT_FALSE(sleep->IsSleeping());
    EXPECT_TRUE(State().vitals.IsDead());
    // Sixteen hours in 8.5 s is about 113 game seconds a frame. A tolerance of one second
    // therefore demands that the clock stops at the moment of death inside a step, not at the end
    // of that frame.
    EXPECT_NEAR(State().gameSeconds - start, 0.8 * 3600.0, 1.0);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST_F(SleepTest, TheRoomNeedsItsDoorOpenAndTheStoppedGameSleepsNobody) {
    Start();
    Press(sleep->sleepButton.get());
    Press(sleep->closeButton.get());
    // Passing true asks for sleep inside the room, which depends on the lease, while the sleep
    // button just used works without one.
    world.Do([this] { sleep->Open(true); });
    EXPECT_FALSE(sleep->IsOpen()) << "no lease: the door is shut";
    State().phase = RentalPhase::WeekGrace;  // an odd phase below 6 leaves it open
    world.Do([this] { sleep->Open(true); });
    EXPECT_TRUE(sleep->IsOpen());
    EXPECT_TRUE(sleep->Sheltered());
    EXPECT_TRUE(sleep->confirm->interactable());
    // The popup stays open so that the player can see it, but confirming is blocked from the next
    // frame.
    State().phase = RentalPhase::Unrented;  // the lease ended while choosing
    world.Frame();
    EXPECT_TRUE(sleep->IsOpen());
    EXPECT_FALSE(sleep->confirm->interactable());
    // Calls the method directly, past the disabled button, to show that BeginSleep checks the door
    // for itself.
    world.Do([this] { sleep->BeginSleep(); });
    EXPECT_FALSE(sleep->IsSleeping());
    world.Do([this] { sleep->Close(); });

    // A scale of 0 means the game is paused, perhaps by another window, and the popup must not
    // open over it.
    engine::Time::SetTimeScale(0.0f);
    Press(sleep->sleepButton.get());
    EXPECT_FALSE(sleep->IsOpen());
    // Time has to run again before the death check; otherwise the pause would refuse the popup and
    // hide whether death does.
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
    // Nobody presses anything here: the popup has to notice the death on its own in the following
    // frame.
    State().vitals.hp = 0;
    world.Frame();
    EXPECT_FALSE(sleep->IsOpen());
}

TEST_F(SleepTest, ConfirmWaitsWhileTheCalendarCannotHoldTheHours) {
    RentalGameState life;
    // Leaves three hours and ten minutes of calendar. The default of eight hours does not fit, but
    // three do, so choosing fewer hours enables the button again.
    life.gameSeconds = engine::DateTime::MaxValue().SecondsSince(RentalGameState::StartDate()) -
                       3 * 3600.0 - 600.0;
    Start(life);
    Press(sleep->sleepButton.get());
    EXPECT_FALSE(sleep->confirm->interactable());
    world.Do([this] { sleep->SelectHours(3); });
    EXPECT_TRUE(sleep->confirm->interactable());
}

// ---- the motorbike half

TEST(FuelGaugeTest, TheGaugeRoundsUpToHundredthsAndNamesABrokenOrDryBike) {
    struct Case {
        double liters;
        bool damaged;
        const char* text;
        int shown;
    } cases[] = {
        {0.004, false, "Bensin 0,01 / 4 L", 1},  // never 0,00 while fuel remains
        {1.0, false, "Bensin 1,00 / 4 L", 100},        {0.07, false, "Bensin 0,07 / 4 L", 7},
        {3.991, false, "Bensin 4,00 / 4 L", 400},      {0.0, false, "Bensin habis", 0},
        {2.5, true, "Motor rusak \u00B7 Dorong", 250}, {0.0, true, "Motor rusak \u00B7 Dorong", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.liters);
        EXPECT_EQ(PlayerSleepUI::FuelText(c.liters, c.damaged), c.text);
        EXPECT_EQ(PlayerSleepUI::FuelShown(c.liters), c.shown);
    }
}

// Half a litre itself already counts as low for the fill. The text colour follows other
// conditions: it warns for a broken bike at any level, or for an empty tank.
TEST(FuelGaugeTest, TheFillTurnsLowAtHalfALitreAndTheTextWarnsWhenBrokenOrDry) {
    EXPECT_EQ(PlayerSleepUI::FuelFillColor(0.51), PlayerSleepUI::FuelFull);
    EXPECT_EQ(PlayerSleepUI::FuelFillColor(0.5), PlayerSleepUI::FuelLow);
    EXPECT_EQ(PlayerSleepUI::FuelTextColor(2.0, false), PlayerSleepUI::Paper);
    EXPECT_EQ(PlayerSleepUI::FuelTextColor(2.0, true), PlayerSleepUI::FuelWarningText);
    EXPECT_EQ(PlayerSleepUI::FuelTextColor(0.0, false), PlayerSleepUI::FuelWarningText);
}

// A street with the player, his road and the HUD's sleep button on the life controller.
class MotorHudTest : public ::testing::Test {
protected:
    // Equal to the fixed time step, so one frame carries one physics step and frame counts convert
    // straight into seconds: 50 frames are one.
    static constexpr float Step = 0.02f;

    void SetUp() override {
        engine::Time::SetFixedDeltaTime(Step);
        world.Register("Perumahan", [](engine::Scene&) {
            engine::GameObject& life = engine::GameObject::Create("Life Session");
            life.AddComponent<LifeGameSession>();
            PlayerSleepUI::Install(life);
            engine::GameObject::Create("Road").AddComponent<RoadBounds2D>();
            engine::GameObject& player = engine::GameObject::Create("Player");
            player.transform().SetPosition({0, -3, 0});
            player.AddComponent<engine::Rigidbody2D>();
            player.AddComponent<engine::SpriteRenderer>();
            player.AddComponent<engine::Animator>();
            player.AddComponent<PlayerLocomotion2D>().SetMotorSprites(motor_test::MaticOnly());
        });
    }
    void TearDown() override {
        // The input object is shared between tests. A key still held here would make the player of
        // the next test walk, and the extra step lets the release take effect.
        engine::Input::Main().InjectReleaseAll();
        world.Step();
    }
    // A life that bought a Matic with `liters` in its tank.
    void Load(double liters) {
        RentalGameState life;
        test::GiveActiveBike(life);
        // Burns off the fuel the new bike comes with, at one litre per 2000 units, so that the
        // refill leaves just the amount asked for.
        life.showroom.motorTank.Consume(2000.0, 0.0);
        life.showroom.motorTank.Refill(liters);
        world.SaveLife(life);
        // Loading builds the scene anew, so every pointer is fetched again after it. The two
        // frames at the end let the HUD take up the state before a test reads it.
        session = &world.Load("Perumahan");
        hud = world.Find("Life Session")->GetComponent<PlayerSleepUI>();
        player = world.Find("Player")->GetComponent<PlayerLocomotion2D>();
        body = world.Find("Player")->GetComponent<engine::Rigidbody2D>();
        Frames(2);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            world.Step(Step);
    }
    void Hold(engine::Key key) { engine::Input::Main().InjectKey(key, true); }
    void Lift(engine::Key key) { engine::Input::Main().InjectKey(key, false); }
    double Tank() {
        // Settles the fuel used so far before reading, because the level in the state may lag
        // behind the distance ridden.
        player->SettleMotorFuel();
        return session->State().showroom.MotorTank().Liters();
    }
    std::string Caption() const {
        return hud->sleepButton->gameObject().GetComponentInChildren<engine::Text>(true)->text;
    }
    bool Active(const engine::Button* b) const { return b->gameObject().activeSelf(); }

    session_test::SessionWorld world;
    // Built on the engine inside world, so it has to be declared after it.
    engine::UiSystem ui{world.eng()};
    LifeGameSession* session = nullptr;
    PlayerSleepUI* hud = nullptr;
    PlayerLocomotion2D* player = nullptr;
    engine::Rigidbody2D* body = nullptr;
};

// Follows one bike through a whole round: ride, park, walk off, come back, mount. The order
// matters, since each stage starts from the position and the saved state the previous one left.
TEST_F(MotorHudTest, HeRidesParksWalksAwayWithOneWarningAndGetsOnAgain) {
    Load(2.0);
    ASSERT_TRUE(player->IsRidingMotor());
    // The sleep button doubles as the parking button: it parks while he has the bike with him and
    // offers sleep once the bike is parked.
    EXPECT_EQ(Caption(), "Parkir");
    EXPECT_TRUE(hud->ShowingParkingStyle());
    EXPECT_TRUE(hud->FuelGaugeVisible());
    EXPECT_TRUE(Active(hud->pushButton.get()));
    EXPECT_FALSE(Active(hud->mountButton.get()));

    const double before = Tank();
    const float startX = body->position().x;
    Hold(engine::Key::D);
    Frames(150);
    Lift(engine::Key::D);
    Frames(30);
    const double travelled = body->position().x - startX;
    EXPECT_GT(travelled, 15.0);
    // The road charges one litre per 2000 units, and each standing step (the braking's last
    // and the 30 frames after) 0.25 litres a game hour.
    const double idleStep = 0.02 * 24.0 * 0.25 / 3600.0;
    EXPECT_GE(before - Tank(), travelled / 2000.0);
    EXPECT_LE(before - Tank(), travelled / 2000.0 + 30 * idleStep);
    EXPECT_EQ(hud->fuelLabel->text,
              PlayerSleepUI::FuelText(session->State().showroom.MotorTank().Liters(), false));

    const Vec2 parkedAt = body->position();
    hud->sleepButton->Press();
    Frames(1);
    // Read from the save and not the live state: parking must be stored at once, together with the
    // exact spot.
    EXPECT_TRUE(world.Saved().showroom.IsMotorParked());
    EXPECT_EQ(world.Saved().showroom.ParkedMotorPosition(), parkedAt);
    EXPECT_EQ(Caption(), "Tidur");
    EXPECT_FALSE(hud->FuelGaugeVisible());
    EXPECT_TRUE(Active(hud->mountButton.get()));
    EXPECT_EQ(hud->mountLabel->text, "Naik Motor");

    Hold(engine::Key::A);  // walks away along the road
    // Three seconds at the walking speed of 2.3 is nearly 7 units, enough to lose the mount button
    // and bring up the warning.
    Frames(150);
    Lift(engine::Key::A);
    EXPECT_GT(parkedAt.x - body->position().x, 5.0f);
    EXPECT_FALSE(Active(hud->mountButton.get()));
    ASSERT_TRUE(hud->ParkingWarningShown());
    EXPECT_EQ(hud->parkingWarning->GetComponentInChildren<engine::Text>(true)->text,
              "Hati-hati, jangan parkir sembarangan karena banyak curanmor.");
    world.Run(5.1);
    EXPECT_FALSE(hud->ParkingWarningShown());

    Hold(engine::Key::D);  // back to the bike, past it and away again: no second warning
    // Six seconds cover almost 14 units, from about 7 on one side of the bike to about 7 on the
    // other. He leaves its range a second time, and the warning must stay away.
    Frames(300);
    Lift(engine::Key::D);
    Frames(10);
    EXPECT_GT(body->position().x - parkedAt.x, 5.0f);
    EXPECT_FALSE(hud->ParkingWarningShown());

    Hold(engine::Key::A);
    // Steps frame by frame until he is within 2 units, where the bike can be mounted; a fixed
    // count might carry him past it.
    while (body->position().x - parkedAt.x > 2.0f)
        Frames(1);
    Lift(engine::Key::A);
    Frames(2);
    ASSERT_TRUE(Active(hud->mountButton.get()));
    hud->mountButton->Press();
    Frames(1);
    EXPECT_TRUE(player->IsRidingMotor());
    // Mounting puts him exactly on the parked spot, even though he pressed the button from up to 2
    // units away.
    EXPECT_EQ(body->position(), parkedAt);
    EXPECT_FALSE(world.Saved().showroom.IsMotorParked());
    EXPECT_EQ(Caption(), "Parkir");
}

TEST_F(MotorHudTest, RidingUntilTheTankIsEmptyStopsTheBikeAndTheGaugeSaysSo) {
    Load(0.002);  // four road units
    const float startX = body->position().x;
    Hold(engine::Key::D);
    Frames(120);
    EXPECT_TRUE(player->MotorOutOfFuel());
    EXPECT_EQ(body->velocity(), Vec2(0, 0));
    // The tank is worth four units of road, and standing frames use some of it too, so he must
    // stop short of that distance.
    EXPECT_LT(body->position().x - startX, 4.0f);
    EXPECT_TRUE(hud->FuelGaugeVisible());
    EXPECT_EQ(hud->fuelLabel->text, "Bensin habis");
    EXPECT_EQ(hud->fuelLabel->color, PlayerSleepUI::FuelWarningText);
    EXPECT_EQ(world.Saved().showroom.MotorTank().Liters(), 0.0);  // saved when it ran dry
}

TEST_F(MotorHudTest, WithTheCharmWornBothGaugesSitSideBySide) {
    Load(2.0);
    RentalGameState& life = session->State();
    ASSERT_TRUE(life.inventory.Add(RentalGameState::CharmItemId, "Batu Bacan", "Jimat", 1,
                                   std::string_view("Batu")));
    ASSERT_TRUE(life.TryUseBatuBacan({}));
    Frames(2);
    ASSERT_TRUE(hud->FuelGaugeVisible());
    // With both gauges showing, they share a height of 44 and move 155 to either side of the
    // centre. The other half of the pair is checked at the end of this test.
    EXPECT_EQ(hud->fuelGauge->GetComponent<engine::RectTransform>()->anchoredPosition(),
              Vec2(-155, 44));
    const engine::GameObject* charm = world.Find("Life Session/Batu Bacan HUD");
    ASSERT_NE(charm, nullptr);
    const engine::GameObject* box = nullptr;
    // Searches the whole charm HUD by object name, so the test does not depend on how deep the box
    // is nested.
    for (const engine::RectTransform* r :
         charm->GetComponentsInChildren<engine::RectTransform>(true))
        if (r->gameObject().name() == "Batu Bacan Durability")
            box = &r->gameObject();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->GetComponent<engine::RectTransform>()->anchoredPosition(), Vec2(155, 44));
}

TEST_F(MotorHudTest, ThePushButtonWalksTheBikeAtThreeQuartersOfTheWalk) {
    Load(2.0);
    hud->pushButton->Press();
    Frames(1);
    ASSERT_TRUE(player->IsPushingMotor());
    // The push button is a toggle: while he pushes, its label offers to ride again, and the second
    // press below does so.
    EXPECT_EQ(hud->pushLabel->text, "Naik Motor");
    EXPECT_FALSE(hud->FuelGaugeVisible());  // neither riding, nor broken, nor dry
    EXPECT_EQ(Caption(), "Parkir");
    Hold(engine::Key::D);
    Frames(40);
    // The walk is 2.3 units a second, so pushing settles at 1.725. The 40 frames give him time to
    // reach that speed.
    EXPECT_NEAR(body->velocity().x, 2.3f * 0.75f, 1e-4f);
    hud->pushButton->Press();
    Frames(1);
    EXPECT_TRUE(player->IsRidingMotor());
}

TEST_F(MotorHudTest, ADamagedBikeIsPushedAndTheGaugeSaysSoWhateverTheLevel) {
    Load(3.0);
    // The damage happens while he is riding. He has to end up pushing without a button press, and
    // the three litres in the tank must not show in the text.
    session->State().showroom.motorDamaged = true;
    Frames(2);
    EXPECT_TRUE(player->IsPushingMotor());
    EXPECT_FALSE(Active(hud->pushButton.get()));  // no riding a broken bike
    EXPECT_TRUE(hud->FuelGaugeVisible());
    EXPECT_EQ(hud->fuelLabel->text, "Motor rusak \u00B7 Dorong");
    EXPECT_EQ(hud->fuelLabel->color, PlayerSleepUI::FuelWarningText);
}

}  // namespace
}  // namespace kv
