// Falls on the taxi street: whatever throws the bike over (an obstacle taken too fast, a car
// ridden into), the order ends, the bike is parked damaged where its slide stops and the rider
// gets up where he was thrown. The charm makes a crash into traffic only a blocked move.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/UiSystem.h"
#include "engine/world/Animator.h"
#include "engine/world/Rigidbody2D.h"
#include "engine/world/SpriteRenderer.h"
#include "game/player/MotorFuelTank.h"
#include "game/player/locomotion/PlayerLocomotion2D.h"
#include "game/player/locomotion/PlayerMotorSuspension.h"
#include "game/player/locomotion/PlayerMovementConstraint.h"
#include "game/player/road/RoadBounds2D.h"
#include "tests/game/core/life/LifeTestSupport.h"
#include "tests/game/core/session/SessionWorld.h"

namespace kv {
namespace {

using engine::Key;
using engine::Vec2;
using session_test::SessionWorld;

constexpr float Step = 0.02f;
// Length of a fall and also the mark for being upright: a clock at this value means no fall is
// running.
constexpr float FallSeconds = 3.2f;

// Goes over on request and slides a fixed way; lands the rider 4.4 behind the impact.
class FakeSuspension : public PlayerMotorSuspension {
public:
    // A request for one fall. It is cleared when the fall starts and stays set while a fall is
    // being prevented.
    bool overturnNextStep = false;
    float overturnTime = FallSeconds;
    Vec2 impact;
    // Keeps the slide that the player asked about, so a test can tell a bump from a crash.
    Vec2 slideAsked;

    // The fall is over when the clock has run its full length; there is no separate flag to keep
    // in step.
    bool IsOverturned() const override { return overturnTime < FallSeconds; }
    void ResetMotion() override { overturnTime = FallSeconds; }
    Vec2 Step(Vec2 point, Vec2 velocity, const PlayerMotorSprites::Poses&, float, float, float,
              bool preventOverturn, bool& overturned) override {
        // The result is written on every call, so the caller never sees a value left from an
        // earlier step.
        overturned = overturnNextStep && !preventOverturn;
        if (!overturned)
            return velocity;
        overturnNextStep = false;
        Start(point);
        // The bike keeps 0.48 of its speed as the start of the slide: 6.2 becomes about 2.98.
        return velocity * 0.48f;
    }
    // Moves the clock on and halves the slide on each call. At 0.02 s a step, 3.2 s takes about
    // 160 calls.
    Vec2 AdvanceOverturn(Vec2 velocity, float dt) override {
        overturnTime += dt;
        return velocity * 0.5f;
    }
    void BeginVehicleCollision(Vec2 point, Vec2) override { Start(point); }
    Vec2 ProjectedStop(Vec2 point, Vec2 slide, float) const override {
        // The interface makes this query const, so the cast is what lets the fake note its
        // argument. The answer is a fixed 1.5 ahead of the point, whatever the slide.
        const_cast<FakeSuspension*>(this)->slideAsked = slide;
        return point + Vec2{1.5f, 0.0f};
    }
    Vec2 RiderLanding() const override { return impact - Vec2{4.4f, 0.0f}; }
    bool FellFacingLeft() const override { return false; }
    void ShiftWorld(float) override {}
    void Render(const PlayerMotorSprites::Poses&, float, bool, bool) override {}
    engine::Transform* ArtTransform() const override { return nullptr; }

private:
    // Both ways of falling come through here. The impact point is what RiderLanding counts back
    // from, and a clock of zero is what turns IsOverturned on.
    void Start(Vec2 point) {
        impact = point;
        overturnTime = 0.0f;
    }
};

// A car across the road: every move is cut to nothing, and a fast one is a crash.
class FakeCar : public PlayerMovementConstraint {
public:
    bool present = false;
    Vec2 Constrain(Vec2, Vec2 delta, Vec2 velocity, bool riding, bool& crashed) override {
        // A crash needs a rider and more than 4 units a second. Slower moves, or moves on foot,
        // are still blocked but do not throw him.
        crashed = present && riding && velocity.Magnitude() > 4.0f;
        return present ? Vec2{} : delta;
    }
};

// The suspension and the car are fakes owned by the fixture, so a test decides in which step the
// bike goes over. The player, the session and the order are the real ones.
class MotorFallTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Time::SetFixedDeltaTime(Step);
        world.Register("Derode", [](engine::Scene&) {
            engine::GameObject::Create("Life Session").AddComponent<LifeGameSession>();
            auto& road = engine::GameObject::Create("Road").AddComponent<RoadBounds2D>();
            // So long that neither the ride nor the slide meets an end of the road.
            road.Configure({-1000.0f, -3.85f, 2000.0f, 1.7f}, {-1.0e6f, 1.0e6f});
            engine::GameObject& player = engine::GameObject::Create("Player");
            player.transform().SetPosition({0, -3, 0});
            player.AddComponent<engine::Rigidbody2D>();
            player.AddComponent<engine::SpriteRenderer>();
            player.AddComponent<engine::Animator>();
            player.AddComponent<PlayerLocomotion2D>();
        });
    }
    void TearDown() override {
        engine::Input::Main().InjectReleaseAll();
        world.Step();
    }

    void Load(bool charm, bool passenger) {
        RentalGameState life;
        test::GiveActiveBike(life);
        life.showroom.motorTank = MotorFuelTank{};
        life.showroom.motorTank.Refill(3.0);
        life.ojolOrder = OjolOrder("Derode", {30.0f, -2.05f}, 3, 2);
        // Without the pickup the order is active but he rides alone, which is the case where no
        // passenger can fall.
        if (passenger)
            life.ojolOrder.PickUp({0.0f, -3.0f});
        world.SaveLife(std::move(life));
        session = &world.Load("Derode");
        player = world.Find("Player")->GetComponent<PlayerLocomotion2D>();
        body = world.Find("Player")->GetComponent<engine::Rigidbody2D>();
        player->SetMotorPosesReady(true);
        // The player is given the addresses of the fixture's fakes, so what a test sets on them
        // later is seen in the next step.
        player->ConfigureMotorSuspension(&suspension);
        player->ConfigureConstraint(&car);
        if (charm) {
            ASSERT_TRUE(Life().inventory.Add(RentalGameState::CharmItemId, "Batu Bacan", "Jimat", 1,
                                             std::string_view("Batu")));
            // The charm is put in the inventory and then used, in that order, on the loaded state.
            ASSERT_TRUE(Life().TryUseBatuBacan({}));
        }
        ASSERT_TRUE(player->IsRidingMotor());
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            world.Step(Step);
    }
    // Up to full speed to the right.
    void RideFast() {
        // The key stays down when this returns. Tests that follow a fall to its end release it
        // themselves.
        engine::Input::Main().InjectKey(Key::D, true);
        Frames(60);
        ASSERT_GT(body->velocity().x, 6.0f);
    }
    RentalGameState& Life() { return session->State(); }

    SessionWorld world;
    engine::UiSystem ui{world.eng()};
    LifeGameSession* session = nullptr;
    PlayerLocomotion2D* player = nullptr;
    engine::Rigidbody2D* body = nullptr;
    FakeSuspension suspension;
    FakeCar car;
};

enum class Cause { Obstacle, Car };

struct FallCase {
    const char* name;
    Cause cause;
    bool passenger;
    // The index expected after the fall, or -1 when nobody was on the back seat.
    int fallenPassenger;
};

TEST_F(MotorFallTest, AFallEndsTheOrderAndLeavesTheBikeDamagedWhereItsSlideStops) {
    for (const FallCase c : {FallCase{"bump with a passenger", Cause::Obstacle, true, 2},
                             FallCase{"bump on the way to the pickup", Cause::Obstacle, false, -1},
                             FallCase{"car with a passenger", Cause::Car, true, 2}}) {
        SCOPED_TRACE(c.name);
        // Assigned in place, so each case starts from an upright bike and a free road at the same
        // addresses.
        suspension = FakeSuspension{};
        car = FakeCar{};
        Load(false, c.passenger);
        RideFast();
        // Position and speed are noted before the fall, because the step that causes it changes
        // both.
        const Vec2 before = body->position();
        const float speed = body->velocity().x;
        if (c.cause == Cause::Obstacle)
            suspension.overturnNextStep = true;
        else
            car.present = true;
        Frames(1);
        ASSERT_TRUE(player->IsMotorOverturned());
        // The fall locks him through the same state as any other interaction, and it has to be
        // lifted again at the end.
        EXPECT_TRUE(player->InteractionLocked());
        EXPECT_FALSE(player->IsRidingMotor());
        EXPECT_EQ(player->FallenPassengerIndex(), c.fallenPassenger);
        EXPECT_FALSE(Life().ojolOrder.IsActive());
        // Parked at once where the slide will stop: a bump keeps 0.48 of the speed, a car none.
        EXPECT_EQ(Life().showroom.ParkedMotorScene(), "Derode");
        EXPECT_TRUE(Life().showroom.ParkedMotorOverturned());
        EXPECT_TRUE(Life().showroom.MotorDamaged());
        // Hitting a car asks for the stopping point with no slide at all, so the bike is parked
        // where it struck, plus the fake's fixed distance.
        if (c.cause == Cause::Car)
            EXPECT_EQ(suspension.slideAsked, Vec2(0, 0));
        else
            EXPECT_NEAR(suspension.slideAsked.x, 0.48f * speed, 1e-3f);
        EXPECT_EQ(player->OverturnedMotor(), ShowroomMotor::Matic);
        // The fallen bike is told apart from the one he has with him: it is reported as overturned
        // and no longer as active.
        EXPECT_FALSE(player->ActiveMotor().has_value());

        engine::Input::Main().InjectReleaseAll();  // he would walk off once up again
        // 160 steps for the fall and two to spare, as the division is cut to a whole number and
        // the summed clock may end a hair short.
        Frames(static_cast<int>(FallSeconds / Step) + 2);
        EXPECT_FALSE(player->IsMotorOverturned());
        EXPECT_FALSE(player->InteractionLocked());
        EXPECT_FALSE(player->OverturnedMotor().has_value());
        // The bike lies where the slide ended, the rider stands where he was thrown.
        EXPECT_TRUE(Life().showroom.ParkedMotorOverturned());
        // He gets up at the landing point behind the impact, not where the bike stopped sliding.
        EXPECT_NEAR(body->position().x, suspension.impact.x - 4.4f, 1e-4f);
        EXPECT_GT(Life().showroom.ParkedMotorPosition().x, before.x - 1e-3f);
    }
}

TEST_F(MotorFallTest, TheCharmTurnsACrashIntoABlockedMoveAndKeepsTheBikeUpOverBumps) {
    Load(true, true);
    RideFast();
    const Vec2 before = body->position();
    car.present = true;
    // Both dangers are armed together: the charm has to hold off the bump through preventOverturn
    // and the crash through the constraint's result.
    suspension.overturnNextStep = true;
    // Several steps, since the bump request stays set while it is prevented and the car blocks
    // each move again.
    Frames(3);
    EXPECT_FALSE(player->IsMotorOverturned());
    EXPECT_TRUE(player->IsRidingMotor());
    EXPECT_TRUE(Life().ojolOrder.HasPassenger());
    EXPECT_NEAR(body->position().x, before.x, 1e-4f);  // the car still stands in the way
    EXPECT_FALSE(Life().showroom.MotorDamaged());
}

TEST_F(MotorFallTest, TheSavedStreetPositionIsWhereTheThrownRiderWillLand) {
    Load(false, false);
    RideFast();
    suspension.overturnNextStep = true;
    Frames(1);
    ASSERT_TRUE(player->IsMotorOverturned());
    // During the fall the body is not yet where he will stand, so the position to save comes from
    // the suspension's landing point.
    EXPECT_EQ(player->DerodeSavePosition(), suspension.RiderLanding());
    engine::Input::Main().InjectReleaseAll();
    Frames(static_cast<int>(FallSeconds / Step) + 2);
    // Once he is up, the body's own position is used again.
    EXPECT_EQ(player->DerodeSavePosition(), body->position());
}

}  // namespace
}  // namespace kv
