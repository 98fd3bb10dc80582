/*
 * Checks where motorbikes are parked, mounted, delivered and drawn on a street, and when an
 * abandoned one is lost. The slot arithmetic is tested alone; the rest runs in a small street with
 * a session, a player and the parking component. The showroom record in the session is the shared
 * state: tests edit it or move the player, parking answers from it, and a world step brings the
 * bike renderers in line with it. Load has to run before the fixture's pointers are used.
 */
#include "game/player/parking/PlayerMotorParking.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/world/Animator.h"
#include "engine/world/Rigidbody2D.h"
#include "engine/world/SpriteRenderer.h"
#include "engine/world/WorldCamera.h"
#include "game/player/MotorFuelTank.h"
#include "game/player/locomotion/PlayerLocomotion2D.h"
#include "game/player/road/RoadBounds2D.h"
#include "tests/game/core/session/SessionWorld.h"
#include "tests/game/player/motor/FakeMotorSprites.h"

namespace kv {
namespace {

using engine::Vec2;
using RoadsideMotor = ShowroomAccount::RoadsideMotor;

// Slots lie 4.1 apart and rows 0.42 apart. With the door at 10, slot 1 goes right to 14.1 and slot
// 2 left to 5.9; once the left is full at 1.8, slot 5 and those after it run on to the right as
// far as 38.7. Slot 21 is row 2, place 1, so (14.1, 0.84). Slot 30 would lie at 1.26 and is held
// at the road's height of 0.9.
TEST(RentalSlots, SlotsAlternateAroundTheDoorThenFillTheSideWithRoomAndStepUpInRows) {
    const engine::Rect road{0, 0, 41, 0.9f};
    struct Case {
        float door;
        int slot;
        Vec2 at;
    };
    // Door at 10: two slots fit to its left, seven to its right, ten to a row.
    const Case cases[] = {
        {10, 0, {10, 0}},         {10, 1, {14.1f, 0}},  {10, 2, {5.9f, 0}},  {10, 3, {18.2f, 0}},
        {10, 4, {1.8f, 0}},       {10, 5, {22.3f, 0}},  {10, 9, {38.7f, 0}}, {10, 10, {10, 0.42f}},
        {10, 21, {14.1f, 0.84f}}, {10, 30, {10, 0.9f}},  // never above the top edge
        {30, 5, {17.7f, 0}},                             // the left side has the room
        {-5, 1, {4.1f, 0}},                              // a door off the road is clamped
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "door " << c.door << " slot " << c.slot);
        const Vec2 at = PlayerMotorParking::RentalSlotPosition(road, c.door, c.slot);
        EXPECT_NEAR(at.x, c.at.x, 1e-4f);
        EXPECT_NEAR(at.y, c.at.y, 1e-5f);
    }
}

// One street with a session, a road and a player able to ride. The pointers below stay null until
// Load fills them from the loaded scene.
class ParkingTest : public ::testing::Test {
protected:
    static constexpr float Step = 0.02f;

    void SetUp() override {
        engine::Time::SetFixedDeltaTime(Step);
        world.Register("Perumahan", [](engine::Scene&) {
            engine::GameObject& life = engine::GameObject::Create("Life Session");
            life.AddComponent<LifeGameSession>();
            life.AddComponent<PlayerMotorParking>();
            engine::GameObject::Create("Road").AddComponent<RoadBounds2D>();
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

    // A life with his Matic (as bought at the showroom) and `roadside` more Matics standing in
    // the street.
    static RentalGameState WithMatic(std::vector<RoadsideMotor> roadside = {}) {
        RentalGameState life = RentalGameState();
        // The owned count takes in the bikes in the street: his own plus one for each roadside
        // entry, so two roadside bikes give 3.
        life.showroom.maticOwned = 1 + static_cast<int>(roadside.size());
        life.showroom.lastPurchase = 1;
        life.showroom.motorTank.Refill(1.0);
        life.showroom.roadsideMotors = std::move(roadside);
        return life;
    }
    static RoadsideMotor Roadside(Vec2 at, bool damaged = false) {
        RoadsideMotor r;
        r.scene = "Perumahan";
        r.position = at;
        r.damaged = damaged;
        return r;
    }
    // The life is saved before the scene loads, because the session starts from the save. The
    // closing step lets the components settle, after which a life without a parked bike has him
    // riding.
    void Load(RentalGameState life) {
        world.SaveLife(std::move(life));
        session = &world.Load("Perumahan");
        engine::GameObject& p = *world.Find("Player");
        player = p.GetComponent<PlayerLocomotion2D>();
        body = p.GetComponent<engine::Rigidbody2D>();
        visual = p.GetComponent<engine::SpriteRenderer>();
        parking = world.Find("Life Session")->GetComponent<PlayerMotorParking>();
        player->SetMotorSprites(motor_test::MaticOnly());
        parking->Bind(session, player);
        world.Step(Step);
    }
    void ParkHereAt(Vec2 at, bool facingLeft = false) {
        session->State().showroom.ParkMotor("Perumahan", at, facingLeft, false);
    }
    // Body and transform are set together because the tests question parking at once, with no step
    // in between to bring the two into line.
    void StandAt(Vec2 at) {
        body->SetPosition(at);
        player->transform().SetPosition({at.x, at.y, 0});
    }
    RentalGameState& Life() { return session->State(); }

    session_test::SessionWorld world;
    LifeGameSession* session = nullptr;
    PlayerLocomotion2D* player = nullptr;
    engine::Rigidbody2D* body = nullptr;
    engine::SpriteRenderer* visual = nullptr;
    PlayerMotorParking* parking = nullptr;
};

TEST_F(ParkingTest, HisParkedBikeIsInReachUpTo2_7UnitsInclusive) {
    Load(WithMatic());
    ParkHereAt({2.7f, -3});
    StandAt({0, -3});
    EXPECT_EQ(parking->NearestMountableMotor(), PlayerMotorParking::PrimaryMotor);
    EXPECT_EQ(parking->NearbyMotorAction(), "Naik Motor");
    ParkHereAt({2.71f, -3});
    EXPECT_EQ(parking->NearestMountableMotor(), PlayerMotorParking::NoMotor);
    EXPECT_EQ(parking->NearbyMotorAction(), "");
    EXPECT_FALSE(parking->HasNearbyMotor());
}

// The roadside bikes are both 2 away and his own, at 20, is out of reach, so index 0 is chosen.
// With his own at (0, -1) all three are exactly 2 away, and his own comes first.
TEST_F(ParkingTest, OnEqualDistanceHisOwnBikeWinsThenTheLowerRoadsideIndex) {
    Load(WithMatic({Roadside({2, -3}, true), Roadside({-2, -3})}));
    ParkHereAt({20, -3});
    StandAt({0, -3});
    EXPECT_EQ(parking->NearestMountableMotor(), 0);
    EXPECT_EQ(parking->NearbyMotorAction(), "Dorong Motor");  // the damaged one
    ParkHereAt({0, -2.2f});
    StandAt({0, -3});
    // 0.8 away now, nearer than both.
    EXPECT_EQ(parking->NearestMountableMotor(), PlayerMotorParking::PrimaryMotor);
    ParkHereAt({0, -1});  // exactly as far as the roadside bikes
    EXPECT_EQ(parking->NearestMountableMotor(), PlayerMotorParking::PrimaryMotor);
}

// No bike is recorded as parked, so he rides from the start. The roadside bike is well within
// reach, yet it is held back while he rides.
TEST_F(ParkingTest, RidingHisBikeNoOtherBikeIsOffered) {
    Load(WithMatic({Roadside({0.5f, -3})}));
    StandAt({0, -3});
    ASSERT_TRUE(player->IsRidingMotor());
    EXPECT_EQ(parking->NearestMountableMotor(), PlayerMotorParking::NoMotor);
    EXPECT_EQ(parking->NearbyMotorAction(), "");
    EXPECT_TRUE(parking->CanPark());
}

TEST_F(ParkingTest, ParkingSavesTheBikeWhereHeStandsAndHeStepsOffBehindIt) {
    Load(WithMatic());
    StandAt({5, -3});
    visual->SetFlipX(true);  // facing left: behind him is to the right
    parking->Park();
    const ShowroomAccount& saved = world.Saved().showroom;
    EXPECT_EQ(saved.ParkedMotorScene(), "Perumahan");
    EXPECT_EQ(saved.ParkedMotorPosition(), Vec2(5, -3));
    EXPECT_TRUE(saved.ParkedMotorFacingLeft());
    // The side step is 0.9625 + 0.55 = 1.5125 units, scaled like a character at that depth. He
    // faces left, so it is added to x, and his facing stays as it was.
    const float gap = RoadBounds2D().CharacterScaleAt(-3) * (0.5f * 385 / 200 + 0.55f);
    EXPECT_NEAR(body->position().x, 5 + gap, 1e-5f);
    EXPECT_TRUE(visual->flipX());
    EXPECT_FALSE(player->ActiveMotor().has_value());
    world.Step(Step);
    engine::SpriteRenderer* bike = parking->ParkedVisual();
    ASSERT_NE(bike, nullptr);
    EXPECT_TRUE(bike->enabled());
    EXPECT_TRUE(bike->flipX());
    // The order grows by 100 for each unit down the street: 400 for a character at -3 and one less
    // for the bike, which puts him in front of it.
    EXPECT_EQ(bike->sortingOrder(), RoadBounds2D::SortingOrderAt(-3) - 1);
    EXPECT_EQ(bike->sortingOrder(), 399);

    // Back on it: he stands at the bike, facing its way, riding.
    StandAt({5 + gap, -3});
    visual->SetFlipX(false);
    parking->Mount();
    EXPECT_EQ(body->position(), Vec2(5, -3));
    EXPECT_TRUE(visual->flipX());
    EXPECT_FALSE(world.Saved().showroom.IsMotorParked());
    world.Step(Step);
    EXPECT_FALSE(bike->enabled());
}

// Facing right, he has only 0.2 of road at his back, too little for the side step. He is put on
// the right instead, while the bike stays recorded where he stood.
TEST_F(ParkingTest, WithTheRoadsEdgeBehindHimHeStepsOffInFront) {
    Load(WithMatic());
    StandAt({-14.2f, -3});  // the road begins at -14.4
    parking->Park();
    EXPECT_GT(body->position().x, -14.2f);
    EXPECT_EQ(Life().showroom.ParkedMotorPosition(), Vec2(-14.2f, -3));
}

// Parking and mounting count only if the save goes through. After a failed write the record, body,
// transform and facing must be unchanged, or the running game would differ from the one on disk.
TEST_F(ParkingTest, AFailedSaveLeavesRecordPlaceAndFacingAsBefore) {
    Load(WithMatic({Roadside({1, -3})}));
    StandAt({3, -3});
    const ShowroomAccount before = Life().showroom;
    world.files.FailAlways(engine::FileOp::WriteAll);
    parking->Park();
    EXPECT_EQ(Life().showroom.IsMotorParked(), false);
    EXPECT_TRUE(Life().showroom.roadsideMotors == before.roadsideMotors);
    EXPECT_EQ(body->position(), Vec2(3, -3));
    EXPECT_EQ(player->transform().position().x, 3.0f);
    EXPECT_FALSE(visual->flipX());
    EXPECT_TRUE(player->IsRidingMotor());

    // The same for getting on a roadside bike: nothing moves, the button stays available.
    Life().showroom.ParkMotor("Perumahan", {30, -3}, false, false);
    // His own bike is now 27 away, so the roadside one, 2 away, is what Mount would take. Turning
    // him left lets the check below notice a changed facing.
    visual->SetFlipX(true);
    const ShowroomAccount parked = Life().showroom;
    parking->Mount();
    EXPECT_TRUE(Life().showroom.roadsideMotors == parked.roadsideMotors);
    EXPECT_EQ(Life().showroom.ParkedMotorPosition(), Vec2(30, -3));
    EXPECT_EQ(body->position(), Vec2(3, -3));
    EXPECT_TRUE(visual->flipX());
    EXPECT_EQ(parking->NearestMountableMotor(), 0);
}

// At 4.9 his own bike is 4.9 away and no warning is due; at -5 it is 5 away and the roadside one
// 9. A single call answers for both and sets each one's warningShown, which keeps the later trip
// to -6 quiet. The bike at y -1 is off the road, so its flag stays clear.
TEST_F(ParkingTest, WalkingAwayFromABikeOnTheRoadWarnsOncePerBike) {
    Load(WithMatic({Roadside({4, -3}), Roadside({10, -1})}));  // the second off the road
    ParkHereAt({0, -3});
    StandAt({4.9f, -3});
    EXPECT_FALSE(parking->TryTakeRoadWarning());
    StandAt({-5, -3});
    EXPECT_TRUE(parking->TryTakeRoadWarning());  // his own and the roadside bike on the road
    EXPECT_TRUE(Life().showroom.ParkedMotorWarningShown());
    EXPECT_TRUE(Life().showroom.roadsideMotors[0].warningShown);
    EXPECT_FALSE(Life().showroom.roadsideMotors[1].warningShown);
    StandAt({0.5f, -3});
    StandAt({-6, -3});
    EXPECT_FALSE(parking->TryTakeRoadWarning());
}

// The showroom's own place at 20 is taken, and so is 16.5, one spacing of 3.5 to the left. The
// place as far to the right, 23.5, is free.
TEST_F(ParkingTest, ABoughtBikeIsDeliveredAtTheFirstFreePlaceAlternatingAroundTheShowroom) {
    Load(WithMatic({Roadside({20, -3}), Roadside({16.5f, -3})}));
    const PlayerMotorParking::Delivery d = parking->ShowroomParking("Perumahan", {20, -3});
    EXPECT_EQ(d.scene, "Perumahan");
    EXPECT_EQ(d.spot, Vec2(23.5f, -3));
    EXPECT_FALSE(d.facingLeft);
}

// Visuals are looked up by index in the record, so the bike in Derode still takes up index 1 but
// has no renderer in this street.
TEST_F(ParkingTest, EveryRoadsideBikeOfThisStreetIsDrawnOneStepBelowThePlayer) {
    RoadsideMotor away = Roadside({12, -3});
    away.scene = "Derode";
    Load(WithMatic({Roadside({10, -2.15f}), away}));
    world.Step(Step);
    engine::SpriteRenderer* here = parking->RoadsideVisual(0);
    ASSERT_NE(here, nullptr);
    EXPECT_TRUE(here->enabled());
    EXPECT_EQ(here->gameObject().name(), "Rental Roadside Motor 0");
    EXPECT_EQ(here->sortingOrder(), 99 - (-215));
    EXPECT_EQ(parking->RoadsideVisual(1), nullptr);
    // No camera in this street: nothing is ever in view.
    EXPECT_FALSE(parking->HasMotorInView());
}

// Twelve hours are 43200 game seconds, so each jump of 43201 is just past the limit. A bike out of
// view is struck from the record and from the owned count, which falls here from 2 to 1.
TEST_F(ParkingTest, ABikeOutOfTheCamerasViewForTwelveGameHoursIsGoneOneLookedAtStays) {
    Load(WithMatic({Roadside({40, -3})}));
    ParkHereAt({0, -3});
    // The street has no camera, so one is made after loading. It sees 5 units of height around (0,
    // -2), which takes in the bike at (0, -3) but not the one at 40.
    engine::GameObject& eye = engine::GameObject::Create("Main Camera");
    eye.transform().SetPosition({0, -2, -10});
    auto& camera = eye.AddComponent<engine::WorldCamera>();
    camera.orthographicSize = 2.5f;
    camera.isMain = true;
    world.Step(Step);
    EXPECT_TRUE(parking->HasMotorInView());
    Life().gameSeconds += 43201.0;
    world.Step(Step);
    // His own bike stood in view the whole time; the roadside bike far down the road did not.
    EXPECT_TRUE(Life().showroom.IsMotorParked());
    EXPECT_EQ(Life().showroom.RoadsideMotorCount(), 0);
    EXPECT_EQ(Life().showroom.Owned(ShowroomMotor::Matic), 1);
    EXPECT_FALSE(parking->RoadsideVisual(0)->enabled());

    eye.transform().SetPosition({30, -2, -10});  // now his own bike is out of sight
    // This step comes before the clock moves, so that the bike is first found out of view while it
    // still has its twelve hours.
    world.Step(Step);
    EXPECT_FALSE(parking->HasMotorInView());
    Life().gameSeconds += 43201.0;
    world.Step(Step);
    EXPECT_FALSE(Life().showroom.IsMotorParked());
    EXPECT_FALSE(parking->ParkedVisual()->enabled());
}

}  // namespace
}  // namespace kv
