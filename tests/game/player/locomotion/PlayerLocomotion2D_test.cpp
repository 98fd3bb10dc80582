/*
 * Walks, runs, rides and pushes a motorcycle through the real scene loop and checks speed, fuel
 * and what is drawn. A test saves a life state, loads the street, injects keys and steps frames of
 * one fixed step each. In such a frame the fixed step runs before input is read, so a key takes
 * effect one frame late, and the exact sums allow for that. The session's life state is shared:
 * tests write energy, fuel or parking into it and the player reacts in later frames. The later
 * fixtures build on the first, adding a fuelled bike and then its pictures.
 */
#include "game/player/locomotion/PlayerLocomotion2D.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/ui/UiSystem.h"
#include "engine/world/Animator.h"
#include "engine/world/Rigidbody2D.h"
#include "engine/world/SpriteRenderer.h"
#include "game/player/MotorFuelTank.h"
#include "game/player/controls/HorizontalJoystick.h"
#include "game/player/controls/SprintToggle.h"
#include "game/player/locomotion/MotorWheelVisual.h"
#include "game/player/locomotion/PlayerHitState.h"
#include "game/player/motor/PlayerMotorPushVisual.h"
#include "game/player/road/RoadBounds2D.h"
#include "tests/game/core/life/LifeTestSupport.h"
#include "tests/game/core/session/SessionWorld.h"
#include "tests/game/player/motor/FakeMotorSprites.h"

namespace kv {
namespace {

using engine::Key;
using engine::Vec2;
using session_test::SessionWorld;

// A hit pose that the test switches on and off.
class FakeHit : public engine::Component, public PlayerHitState {
public:
    bool reacting = false;
    bool IsTakingHit() const override { return reacting; }
};

// SetUp only registers the street. Each test calls Load itself, so it can choose the saved life
// before the scene starts.
class StreetTest : public ::testing::Test {
protected:
    static constexpr float Step = 0.02f;  // the engine's fixed step

    void SetUp() override {
        // Must agree with the time passed to each frame, otherwise a frame would hold no fixed
        // step or several.
        engine::Time::SetFixedDeltaTime(Step);
        world.Register("Street", [](engine::Scene&) {
            engine::GameObject::Create("Life Session").AddComponent<LifeGameSession>();
            engine::GameObject::Create("Road").AddComponent<RoadBounds2D>();
            engine::GameObject& player = engine::GameObject::Create("Player");
            player.transform().SetPosition({0, -3, 0});
            player.AddComponent<engine::Rigidbody2D>();
            player.AddComponent<engine::SpriteRenderer>();
            player.AddComponent<engine::Animator>();
            player.AddComponent<FakeHit>();
            // Added last, when the body, renderer, animator and hit state are already on the
            // object.
            player.AddComponent<PlayerLocomotion2D>();
            engine::GameObject& run = engine::GameObject::Create("Run");
            run.AddComponent<SprintToggle>();
        });
    }
    // The input object is reached through a static call and outlasts a test, so held keys are
    // released and one more step is run to let that be read.
    void TearDown() override {
        engine::Input::Main().InjectReleaseAll();
        world.Step();
    }

    void Load(RentalGameState life = RentalGameState()) {
        // The life is saved before the scene is loaded, because the session takes its state from
        // the save.
        world.SaveLife(std::move(life));
        session = &world.Load("Street");
        player = world.Find("Player")->GetComponent<PlayerLocomotion2D>();
        body = world.Find("Player")->GetComponent<engine::Rigidbody2D>();
        hit = world.Find("Player")->GetComponent<FakeHit>();
        sprint = world.Find("Run")->GetComponent<SprintToggle>();
    }
    // The key stays down over all following frames until Lift, or the release in TearDown.
    void Hold(Key key) { engine::Input::Main().InjectKey(key, true); }
    void Lift(Key key) { engine::Input::Main().InjectKey(key, false); }
    // Frames of exactly one fixed step each.
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            world.Step(Step);
    }
    // A reference to the live state: what a test writes here is what the player reads in the next
    // frame.
    RentalGameState& Life() { return session->State(); }

    SessionWorld world;
    // Declared after the world it is built on, so it is destroyed before it.
    engine::UiSystem ui{world.eng()};
    LifeGameSession* session = nullptr;
    PlayerLocomotion2D* player = nullptr;
    engine::Rigidbody2D* body = nullptr;
    FakeHit* hit = nullptr;
    SprintToggle* sprint = nullptr;
};

TEST_F(StreetTest, KeysWalkAtTheWalkingSpeedInAnyDirection) {
    Load();
    for (Key second : {Key::None, Key::W}) {
        Hold(Key::D);
        if (second != Key::None)
            Hold(second);
        Frames(15);  // up to speed in 0.1 s, short of the road's far edge
        // The magnitude is checked so that D and W together are no faster than D alone; adding the
        // two full speeds would give about 3.25. In 0.3 s the diagonal climbs at most 0.49, and
        // the far edge is 0.85 above the start.
        EXPECT_NEAR(body->velocity().Magnitude(), 2.3f, 1e-4f);
        EXPECT_EQ(player->CurrentMotion().Activity(), LifeActivity::Walking);
        Lift(Key::D);
        if (second != Key::None)
            Lift(second);
        // The frame that reads the lifted keys comes after its fixed step; the next fixed step
        // stops the body at once, with no slide.
        Frames(2);
        EXPECT_EQ(body->velocity(), Vec2(0, 0));
        EXPECT_EQ(player->CurrentMotion().Activity(), LifeActivity::Idle);
    }
}

TEST_F(StreetTest, ShiftRunsUntilTheBodyCannotAndStaminaSlowsBoth) {
    Load();
    Hold(Key::D);
    Hold(Key::LeftShift);
    Frames(30);
    EXPECT_TRUE(player->IsRunning());
    EXPECT_NEAR(body->velocity().x, 4.7f, 1e-4f);
    EXPECT_EQ(player->CurrentMotion().Activity(), LifeActivity::Running);

    // Shift is still held, so it is the empty energy that ends the run. Half of 2.3 is 1.15.
    Life().vitals.energy = 0;  // no running, and walking at half speed
    Frames(30);
    EXPECT_FALSE(player->IsRunning());
    EXPECT_NEAR(body->velocity().x, 1.15f, 1e-4f);

    // Energy is restored to take its slowdown away, which leaves low stamina as the one thing that
    // reduces the speed.
    Life().vitals.energy = 50;
    Life().vitals.stamina = 30;
    Lift(Key::LeftShift);
    Frames(30);
    // The multiplier is read after the frames, as stamina may have changed while walking.
    EXPECT_NEAR(body->velocity().x, 2.3f * Life().vitals.StaminaSpeedMultiplier(), 1e-4f);
    // Guards the line above: a multiplier of 1 would make it pass without any slowdown.
    EXPECT_LT(Life().vitals.StaminaSpeedMultiplier(), 1.0f);
}

TEST_F(StreetTest, TheRunToggleSwitchesItselfOffWithoutEnergyButCrowdFightsAlwaysRun) {
    Load();
    sprint->SetActive(true);
    Life().vitals.energy = 0;
    Hold(Key::A);
    Frames(2);
    EXPECT_FALSE(sprint->IsActive());
    EXPECT_FALSE(player->IsRunning());

    // Energy is still zero and the toggle is off, so the full running speed to the left can come
    // from the crowd fight alone.
    player->SetCrowdCombat(true, false);
    Frames(30);
    EXPECT_TRUE(player->IsRunning());
    EXPECT_NEAR(body->velocity().x, -4.7f, 1e-4f);
}

TEST_F(StreetTest, LocksStopAtOnceAndKeepTheRunToggle) {
    Load();
    sprint->SetActive(true);
    Hold(Key::D);
    Frames(10);
    ASSERT_GT(body->velocity().x, 0.0f);
    player->SetInteractionLocked(true);
    EXPECT_EQ(body->velocity(), Vec2(0, 0));  // in the same call
    // The lock holds the player but leaves his choice to run in place; ResetInput below is what
    // clears it.
    EXPECT_TRUE(sprint->IsActive());
    // D is still down, so ten still frames show that the lock keeps refusing the key and does not
    // just brake once.
    Frames(10);
    EXPECT_EQ(body->velocity(), Vec2(0, 0));
    EXPECT_TRUE(player->InteractionLocked());

    player->SetInteractionLocked(false);
    player->ResetInput();
    EXPECT_FALSE(sprint->IsActive());

    hit->reacting = true;  // a hit holds him but is no interaction lock
    Frames(5);
    EXPECT_EQ(body->velocity(), Vec2(0, 0));
    EXPECT_FALSE(player->InteractionLocked());
}

TEST_F(StreetTest, TheLifeGoesOnStandingStillWhenThePlayerIsGone) {
    Load();
    Hold(Key::D);
    Frames(5);
    engine::Destroy(&player->gameObject());
    // The object is gone, so the fixture's pointer is dropped with it.
    player = nullptr;
    const double before = Life().gameSeconds;
    Frames(5);  // the controller must not ask a destroyed player how it moves
    EXPECT_GT(Life().gameSeconds, before);
}

TEST_F(StreetTest, APlayerPlacedOffTheRoadIsPutBackAndSlidesAlongTheEdge) {
    Load();
    // Beyond the right end and above the far edge at once, so both axes have to be corrected in
    // the same step.
    body->SetPosition({100, 0});
    Frames(1);
    EXPECT_NEAR(body->position().x, 74.4f, 1e-3f);
    EXPECT_NEAR(body->position().y, -2.15f, 1e-3f);

    Hold(Key::W);
    Hold(Key::A);
    Frames(20);
    // Up is blocked by the far edge, so only the leftward part of the walk remains.
    EXPECT_NEAR(body->position().y, -2.15f, 1e-3f);
    // The leftward share of a diagonal walk is about 2.3 * 0.707 = 1.63 a second. If the edge
    // stopped the whole move, he would stay at 74.4.
    EXPECT_LT(body->position().x, 74.0f);
}

class MotorTest : public StreetTest {
protected:
    static RentalGameState WithMatic(double liters) {
        RentalGameState life = RentalGameState();
        test::GiveActiveBike(life);
        life.showroom.motorTank = MotorFuelTank{};
        // Emptying first makes the refill the exact starting amount, whatever a new tank holds.
        // The fuel sums below depend on it.
        life.showroom.motorTank.Consume(2000.0, 0.0);  // empty, then filled as asked
        life.showroom.motorTank.Refill(liters);
        return life;
    }
    void LoadRiding(double liters) {
        Load(WithMatic(liters));
        // Owning a fuelled bike is not enough to ride: the poses have to be reported ready as
        // well. Tests without pictures do that by hand.
        player->SetMotorPosesReady(true);
        ASSERT_TRUE(player->IsRidingMotor());
    }
};

// What standing mounted burns in one fixed step: 0.25 litres a game hour.
constexpr double IdleLitersPerStep = 0.02 * 24.0 * 0.25 / 3600.0;

TEST_F(MotorTest, RidingAcceleratesToTheMotorSpeedAndChargesEveryStepOnce) {
    LoadRiding(4.0);
    Hold(Key::D);
    Frames(1);  // this frame's fixed step came before the key was read: one idle step
    // Use is gathered while driving and taken from the tank later, so it is settled before each
    // exact reading.
    player->SettleMotorFuel();
    const double before = Life().showroom.MotorTank().Liters();
    // One idle step burns 0.12 / 3600, about 0.0000333 litres.
    EXPECT_NEAR(before, 4.0 - IdleLitersPerStep, 1e-12);
    const float startX = body->position().x;
    Frames(100);
    EXPECT_NEAR(body->velocity().x, 6.2f, 1e-4f);
    EXPECT_EQ(player->CurrentMotion().Activity(), LifeActivity::Idle);  // the bike carries him
    player->SettleMotorFuel();
    const double travelled = body->position().x - startX;
    // A moving step is charged by distance at 2000 road units a litre, with no idle use on top.
    // Two seconds at up to 6.2 units a second therefore cost about 0.006 litres.
    EXPECT_NEAR(before - Life().showroom.MotorTank().Liters(), travelled / 2000.0, 1e-9);
    player->SettleMotorFuel();  // a second settle charges nothing more
    EXPECT_NEAR(before - Life().showroom.MotorTank().Liters(), travelled / 2000.0, 1e-9);

    Lift(Key::D);
    Frames(20);  // the stick released: braking at 24 units/s^2 stops it within 0.26 s
    EXPECT_EQ(body->velocity(), Vec2(0, 0));
    player->SettleMotorFuel();
    const double stopped = Life().showroom.MotorTank().Liters();
    Frames(500);  // ten seconds standing mounted
    player->SettleMotorFuel();
    // 500 idle steps come to about 0.0167 litres.
    EXPECT_NEAR(stopped - Life().showroom.MotorTank().Liters(), 500 * IdleLitersPerStep, 1e-9);
}

TEST_F(MotorTest, TheLastDropsShortenTheStepAndStopTheBike) {
    LoadRiding(0.0005);  // one road unit left
    const float startX = body->position().x;
    Hold(Key::D);
    Frames(60);
    EXPECT_TRUE(player->MotorOutOfFuel());
    EXPECT_EQ(body->velocity(), Vec2(0, 0));
    // One road unit, less what the first, idle step burnt before the key was read.
    EXPECT_NEAR(body->position().x - startX, 1.0 - 2000.0 * IdleLitersPerStep, 1e-3);
    EXPECT_EQ(Life().showroom.MotorTank().Liters(), 0.0);
    EXPECT_FALSE(player->CanDriveMotor());
}

TEST_F(MotorTest, PushingWalksAtThreeQuartersAndNeverRuns) {
    LoadRiding(2.0);
    player->ToggleMotorPush();
    ASSERT_TRUE(player->IsPushingMotor());
    Hold(Key::D);
    Hold(Key::LeftShift);
    Frames(40);
    EXPECT_FALSE(player->IsRunning());
    // Shift is held too, yet the speed is 2.3 * 0.75 = 1.725, neither a run nor a full walk.
    EXPECT_NEAR(body->velocity().x, 2.3f * 0.75f, 1e-4f);
    const double liters = Life().showroom.MotorTank().Liters();
    Frames(40);
    // Compared exactly, since no fuel at all may go while he pushes.
    EXPECT_EQ(Life().showroom.MotorTank().Liters(), liters);  // pushing burns nothing
}

TEST_F(MotorTest, AReplacedRecordIsNotCharged) {
    LoadRiding(3.0);
    Hold(Key::D);
    Frames(20);
    // A fixed step has begun on the live record; a trip then puts a copy in its place.
    const double liters = Life().showroom.MotorTank().Liters();
    ASSERT_TRUE(session->Run(LifeAction::Replace(Life(), LifeAction::Saving::RollBack)).Done());
    // The use still waiting belongs to the old record, so settling reports false and leaves the
    // new tank as it was.
    EXPECT_FALSE(player->SettleMotorFuel());
    EXPECT_EQ(Life().showroom.MotorTank().Liters(), liters);
}

// ---- the bike on screen

class MotorVisualTest : public MotorTest {
protected:
    void LoadWithPictures(std::shared_ptr<PlayerMotorSprites> set = motor_test::MaticOnly()) {
        Load(WithMatic(4.0));
        // The set is shared with the player, so tests can compare drawn sprites with it by
        // identity.
        sprites = set;
        player->SetMotorSprites(set);
        visual = player->Visual();
        // Given to the renderer before the first frame, so that there is a walking picture to come
        // back to when the bike picture is taken off.
        visual->SetSprite(walking);
        ASSERT_TRUE(player->IsRidingMotor());
    }
    std::shared_ptr<PlayerMotorSprites> sprites;
    engine::SpriteRenderer* visual = nullptr;
    engine::SpritePtr walking = motor_test::Picture(120, 200, {0.5f, 0}, 100);
};

TEST_F(MotorVisualTest, StandingShowsTheStoppedPictureAndMovingTheRidingOneWithTurningWheels) {
    LoadWithPictures();
    Frames(2);
    EXPECT_EQ(visual->sprite(), sprites->matic.stopped);
    EXPECT_TRUE(player->MotorAtRest());
    ASSERT_NE(player->RearWheel(), nullptr);
    EXPECT_EQ(player->RearWheel()->Angle(), 0.0f);
    // The axle lies left of the middle when he faces right. Facing left, below, the same distance
    // appears with the opposite sign.
    EXPECT_EQ(player->RearWheel()->Axle()->localPosition(), engine::Vec3(-0.5975f, 0.27f, 0));

    Hold(Key::D);
    Frames(30);
    EXPECT_EQ(visual->sprite(), sprites->matic.moving);
    EXPECT_FALSE(player->MotorAtRest());
    EXPECT_GT(player->RearWheel()->Angle(), 0.0f);
    EXPECT_FALSE(visual->flipX());
    const float turned = player->FrontWheel()->Angle();

    Lift(Key::D);
    Hold(Key::A);
    // Long enough to brake from the ride to the right and pick up speed the other way.
    Frames(60);
    EXPECT_TRUE(visual->flipX());
    EXPECT_TRUE(player->RearWheel()->Renderer()->flipX());
    EXPECT_EQ(player->RearWheel()->Axle()->localPosition(), engine::Vec3(0.5975f, 0.27f, 0));
    EXPECT_NE(player->FrontWheel()->Angle(), turned);
}

TEST_F(MotorVisualTest, OnFootAgainTheWalkingFrameReturnsAndTheWheelsHide) {
    LoadWithPictures();
    Frames(2);
    ASSERT_EQ(visual->sprite(), sprites->matic.stopped);
    // Parked elsewhere: he no longer has the bike with him.
    Life().showroom.ParkMotor("Elsewhere", {0, 0}, false, false);
    Frames(1);
    EXPECT_EQ(visual->sprite(), walking);
    EXPECT_FALSE(player->RearWheel()->Renderer()->enabled());
}

TEST_F(MotorVisualTest, APoseWithoutWheelPicturesHidesTheWheels) {
    LoadWithPictures();
    Frames(2);
    ASSERT_TRUE(player->FrontWheel()->Renderer()->enabled());
    // A copy, so the set the player is using stays whole until the new one is handed over. The
    // stopped and moving pictures are kept and only the wheels are missing.
    auto bare = std::make_shared<PlayerMotorSprites>(*sprites);
    bare->matic.rearWheel.sprite = nullptr;
    bare->matic.frontWheel.sprite = nullptr;
    player->SetMotorSprites(bare);
    Frames(1);
    EXPECT_FALSE(player->RearWheel()->Renderer()->enabled());
    EXPECT_FALSE(player->FrontWheel()->Renderer()->enabled());
    EXPECT_EQ(visual->sprite(), bare->matic.stopped);
}

TEST_F(MotorVisualTest, PushingDrawsTheCompositeWithTheWheelsOnTheCutBody) {
    LoadWithPictures();
    Frames(1);
    player->ToggleMotorPush();
    ASSERT_TRUE(player->IsPushingMotor());
    Hold(Key::D);
    Frames(20);
    EXPECT_EQ(visual->sprite(), walking);  // the walking frame drives the legs
    // The renderer keeps its walking frame but is not drawn itself; the push composite is shown in
    // its place. Both have to be undone when he mounts again.
    EXPECT_TRUE(visual->forcedOff());
    const PlayerMotorPushVisual* push = player->PushVisual();
    ASSERT_NE(push, nullptr);
    EXPECT_TRUE(push->IsShowing());
    EXPECT_TRUE(push->Chassis()->enabled());
    // The parked picture's rear axle (67, 210) of 385 x 264.
    EXPECT_NEAR(player->RearWheel()->Axle()->localPosition().x, (67 - 192.5f) / 200, 1e-5f);
    // One order behind the cut body, so the chassis covers the top of the wheel.
    EXPECT_EQ(player->RearWheel()->Renderer()->sortingOrder(), push->Chassis()->sortingOrder() - 1);
    EXPECT_GT(player->RearWheel()->Angle(), 0.0f);

    player->ToggleMotorPush();  // on the saddle again, from a standstill
    Frames(1);
    EXPECT_FALSE(push->IsShowing());
    EXPECT_FALSE(visual->forcedOff());
    // D is still held, but mounting starts from zero speed, so the stopped picture comes first and
    // the riding one once he has gathered speed.
    EXPECT_EQ(visual->sprite(), sprites->matic.stopped);
    Frames(10);
    EXPECT_EQ(visual->sprite(), sprites->matic.moving);
}

TEST_F(MotorVisualTest, WithoutTheModelsRidingPicturesHeWalksBesideNothing) {
    auto set = motor_test::MaticOnly();
    set->matic.stopped = nullptr;
    // Loaded with the full set first, because the helper insists that he is riding. The set
    // without the stopped picture then replaces it.
    LoadWithPictures(motor_test::MaticOnly());
    player->SetMotorSprites(set);
    EXPECT_FALSE(player->IsRidingMotor());
    Hold(Key::D);
    Frames(20);
    // Plain walking speed, not the 1.725 of pushing: without its pictures the bike does not slow
    // him either.
    EXPECT_NEAR(body->velocity().x, 2.3f, 1e-4f);
    EXPECT_EQ(visual->sprite(), walking);
}

}  // namespace
}  // namespace kv
