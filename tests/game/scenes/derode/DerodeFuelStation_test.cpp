/*
 * Checks the fuel kiosks of a street: which fronts get a seller, where and how large he is drawn,
 * and from where the player can reach him. SetUp loads a small street with a player, two fronts
 * and a HUD, and each test then calls Build with the pictures it wants the station to have.
 * SetStorefront turns a front into a kiosk or back into a plain house, and SellerInReach answers
 * with the slot of the kiosk near the player, or -1. The station works on objects of the loaded
 * scene, so it is made after them and dropped before them.
 */
#include "game/scenes/derode/DerodeFuelStation.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/world/Rigidbody2D.h"
#include "engine/world/SpriteRenderer.h"
#include "game/core/menus/MenuWindowKit.h"
#include "game/player/locomotion/PlayerLocomotion2D.h"
#include "tests/game/core/session/SessionWorld.h"
#include "tests/game/player/motor/FakeMotorSprites.h"
#include "tests/support/FootStreet.h"

namespace kv {
namespace {

// The height the reach is measured from: a player on this line is level with the centre of the
// ellipse, and lower values of y lead away from the kiosk.
constexpr float kRoadTop = -2.15f;

// Two plain fronts of the taxi street, 8 units apart, and a player on foot before them.
class DerodeFuelStationTest : public ::testing::Test {
protected:
    void SetUp() override {
        world.Register("Pump Street", [](engine::Scene&) {
            kv_test::FootStreet::Build();
            for (int i = 0; i < 2; ++i) {
                engine::GameObject& front =
                    engine::GameObject::Create("Front " + std::to_string(i));
                // Front 0 stands at x = -8 and front 1 at x = 0; the positions in the tests are
                // counted from these two.
                front.transform().SetPosition({-8.0f + 8.0f * static_cast<float>(i), -1.52f, 0});
                // A scale other than 1 on purpose: a seller who merely inherited it would come out
                // at half his size.
                front.transform().SetLocalScale({0.5f, 0.5f, 1});
                front.AddComponent<engine::SpriteRenderer>().SetSortingOrder(3);
            }
            MenuWindowKit::Screen("Pump HUD", 10);
        });
        RentalGameState life;
        // Saved before the scene is loaded, so that the session found below starts from this life.
        world.SaveLife(life);
        ASSERT_TRUE(world.eng().scenes().LoadScene("Pump Street"));
        world.Step();
        session = LifeGameSession::FindInScene(&world.active());
        player = world.Find("Player")->GetComponent<PlayerLocomotion2D>();
        player->keepInsidePreviewCamera = false;
        safe = world.Find("Pump HUD/Safe Area")->GetComponent<engine::RectTransform>();
        for (int i = 0; i < 2; ++i)
            fronts[i] =
                world.Find("Front " + std::to_string(i))->GetComponent<engine::SpriteRenderer>();
    }
    void TearDown() override {
        // Dropped while the session, the player and the HUD it was given still exist, and before
        // the last frame runs.
        station.reset();
        engine::Input::Main().InjectReleaseAll();
        world.Step();
    }

    // The pictures are parameters so that a test can leave one out by passing null. The station
    // takes the scene objects found in SetUp, so this cannot be called earlier.
    void Build(engine::SpritePtr kiosk, engine::SpritePtr seller) {
        station = std::make_unique<DerodeFuelStation>(*session, *player, safe,
                                                      DerodeFuelStation::Controls{}, 2, kRoadTop,
                                                      std::move(kiosk), std::move(seller));
    }
    // Moves the body at once, with no frame run before the reach is asked for, so the answer must
    // come from the body's present position.
    void StandAt(float x, float y) { player->Body()->SetPosition({x, y}); }

    session_test::SessionWorld world;
    LifeGameSession* session = nullptr;
    PlayerLocomotion2D* player = nullptr;
    engine::RectTransform* safe = nullptr;
    engine::SpriteRenderer* fronts[2] = {};
    std::unique_ptr<DerodeFuelStation> station;
};

TEST_F(DerodeFuelStationTest, TheSellerStandsBesideTheKioskAtAWorldSizeOfItsOwn) {
    Build(motor_test::Picture(440, 400), motor_test::Picture(250, 380));
    ASSERT_TRUE(station->Enabled());
    station->SetStorefront(1, fronts[1], false);
    EXPECT_EQ(world.Find("Front 1/Penjual Bensin"), nullptr) << "no kiosk, no seller made";
    station->SetStorefront(0, fronts[0], true);
    const engine::GameObject* seller = world.Find("Front 0/Penjual Bensin");
    ASSERT_NE(seller, nullptr);
    // That is 1.27 to the right of the front's centre at -8.
    EXPECT_NEAR(seller->transform().position().x, -6.73f, 1e-4f);
    EXPECT_NEAR(seller->transform().position().y, -1.50f, 1e-4f);
    // Under a front scaled to 0.5 this takes a local scale of 2.4, since 2.4 x 0.5 = 1.2.
    EXPECT_NEAR(seller->transform().lossyScale().y, 1.2f, 1e-4f) << "whatever the front's scale";
    EXPECT_EQ(seller->GetComponent<engine::SpriteRenderer>()->sortingOrder(), 251);
    // The front turns into a plain house: its seller goes, and comes back with the kiosk.
    station->SetStorefront(0, fronts[0], false);
    // The pointer is still read after the kiosk is gone: the seller is hidden and shown again, not
    // destroyed and remade.
    EXPECT_FALSE(seller->activeSelf());
    station->SetStorefront(0, fronts[0], true);
    EXPECT_TRUE(seller->activeSelf());
}

TEST_F(DerodeFuelStationTest, TheSellerIsInReachInsideAnEllipseBeforeTheKiosk) {
    Build(motor_test::Picture(440, 400), motor_test::Picture(250, 380));
    station->SetStorefront(0, fronts[0], true);
    station->SetStorefront(1, fronts[1], true);
    // The centre is the front's x, not the seller's. At (-6.5, -0.8 from the road top) the sum is
    // (1.5/2.5)² + (0.8/1.2)² = 0.36 + 0.44 = 0.80, within 1 and so in reach. At (-6.2, -0.9) it
    // is 0.52 + 0.56 = 1.08, out of reach although each distance alone would pass. Halfway between
    // the fronts, 4 units from both, neither answers.
    struct Case {
        float x, y;
        int slot;
    };
    // Reach is 2.5 units along the road and 1.2 across it, as an ellipse.
    const Case cases[] = {
        {-8.0f, kRoadTop, 0},         {-5.51f, kRoadTop, 0},         {-5.49f, kRoadTop, -1},
        {-8.0f, kRoadTop - 1.19f, 0}, {-8.0f, kRoadTop - 1.21f, -1}, {-6.5f, kRoadTop - 0.8f, 0},
        {-6.2f, kRoadTop - 0.9f, -1}, {0.3f, kRoadTop - 0.2f, 1},    {-4.0f, kRoadTop, -1},
    };
    for (const Case& c : cases) {
        StandAt(c.x, c.y);
        EXPECT_EQ(station->SellerInReach(), c.slot) << c.x << ", " << c.y;
    }
    station->SetStorefront(1, fronts[1], false);
    // The very centre of front 1's reach, and 8 units from front 0, so only the hidden seller
    // could have answered.
    StandAt(0.0f, kRoadTop);
    EXPECT_EQ(station->SellerInReach(), -1) << "a hidden seller sells nothing";
}

// The seller's picture is given, so the missing kiosk picture alone turns the station off.
// SetStorefront may still be called then and creates nothing.
TEST_F(DerodeFuelStationTest, WithoutItsPicturesTheStreetHasNoKiosks) {
    Build(nullptr, motor_test::Picture(250, 380));
    EXPECT_FALSE(station->Enabled());
    EXPECT_EQ(station->Kiosk(), nullptr);
    station->SetStorefront(0, fronts[0], true);
    EXPECT_EQ(world.Find("Front 0/Penjual Bensin"), nullptr);
}

}  // namespace
}  // namespace kv
