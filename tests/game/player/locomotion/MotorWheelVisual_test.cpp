/*
 * Rolls a single motorcycle wheel and checks its angle, place and draw order against the bike that
 * carries it. Each Show call takes the wheel's pose, the distance travelled since the last call,
 * the bike's renderer and the transform the axle follows; the angle adds up over calls until Hide
 * sets it back to zero. The bike's flip and world scale are changed between calls to see that both
 * reach the wheel.
 */
#include "game/player/locomotion/MotorWheelVisual.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/world/SpriteRenderer.h"
#include "tests/game/core/session/SessionWorld.h"
#include "tests/game/player/motor/FakeMotorSprites.h"

namespace kv {
namespace {

using Wheel = PlayerLocomotion2D::MotorWheelVisual;

class WheelTest : public ::testing::Test {
protected:
    void SetUp() override {
        world.Register("Street", [](engine::Scene&) {
            engine::GameObject::Create("Life Session").AddComponent<LifeGameSession>();
            engine::GameObject& player = engine::GameObject::Create("Player");
            // A layer and a sorting order unlike the usual zero, so the tyre can match them just
            // by taking them from the bike.
            player.SetLayer(5);
            auto& bike = player.AddComponent<engine::SpriteRenderer>();
            bike.SetSortingOrder(300);
            bike.SetSprite(motor_test::Picture(417, 368));
        });
        world.Load("Street");
        bike = world.Find("Player")->GetComponent<engine::SpriteRenderer>();
        wheel = std::make_unique<Wheel>(bike->transform(), "Roda Belakang");
        // A 0.5-unit wheel drawn from a 100-pixel picture at 100 pixels per unit.
        pose = {motor_test::Picture(100, 100, {0.5f, 0.5f}, 100), {-0.6f, 0.27f}, {0.5f, 0.5f}};
    }

    session_test::SessionWorld world;
    engine::SpriteRenderer* bike = nullptr;
    std::unique_ptr<Wheel> wheel;
    PlayerMotorSprites::Wheel pose;
};

TEST_F(WheelTest, AHalfUnitWheelTurnsOnceIn1_5708UnitsClockwiseRollingRight) {
    struct Case {
        bool left;
        float travel;
        float angle;
    };
    // A quarter turn each way, then a whole circumference back to where it started.
    for (const Case c :
         {Case{false, 0.3927f, 270.0f}, Case{true, 0.3927f, 90.0f}, Case{false, 1.5708f, 0.0f}}) {
        SCOPED_TRACE(c.left);
        bike->SetFlipX(c.left);
        // Puts the angle back to zero, so no case inherits the turn of the one before.
        wheel->Hide();
        wheel->Show(pose, c.travel, *bike, bike->transform());
        const float a = wheel->Angle();
        // Angles are kept in [0, 360): compare on the circle.
        const float off = std::fabs(a - c.angle);
        // If rounding leaves 359.995 where 0 is expected, the plain difference is 359.995 but the
        // way round the circle is 0.005.
        EXPECT_LT(std::fmin(off, 360.0f - off), 0.01f);
        EXPECT_GE(a, 0.0f);
        EXPECT_LT(a, 360.0f);
    }
}

TEST_F(WheelTest, TheWheelSitsAtTheMirroredAxleAtItsDiameterJustBehindTheBike) {
    bike->SetFlipX(true);
    wheel->Show(pose, 0.0f, *bike, bike->transform());
    engine::Transform* axle = wheel->Axle();
    ASSERT_NE(axle, nullptr);
    EXPECT_EQ(axle->localPosition(), engine::Vec3(0.6f, 0.27f, 0));
    EXPECT_EQ(axle->localScale(), engine::Vec3(0.5f, 0.5f, 1));
    engine::SpriteRenderer* tyre = wheel->Renderer();
    EXPECT_EQ(tyre->gameObject().name(), "Ban");
    EXPECT_EQ(tyre->gameObject().layer(), 5);
    EXPECT_EQ(tyre->sprite(), pose.sprite);
    EXPECT_TRUE(tyre->flipX());
    EXPECT_EQ(tyre->sortingOrder(), 299);
    EXPECT_TRUE(tyre->enabled());
    EXPECT_EQ(wheel->Angle(), 0.0f);  // standing still keeps the angle

    // The wheel spins by the bike's world size: twice as large, half the turn.
    bike->transform().SetLocalScale({2, 2, 2});
    bike->SetFlipX(false);
    // At double scale the wheel is 1 unit across and 3.1416 around, so 0.3927 is an eighth of a
    // turn: 360 - 45 = 315.
    wheel->Show(pose, 0.3927f, *bike, bike->transform());
    EXPECT_NEAR(wheel->Angle(), 315.0f, 0.01f);

    wheel->Hide();
    EXPECT_FALSE(tyre->enabled());
    EXPECT_EQ(wheel->Angle(), 0.0f);
}

TEST_F(WheelTest, ATiltedBikeArtCarriesTheAxle) {
    engine::GameObject& art = engine::GameObject::Create("Art", &bike->gameObject());
    art.transform().SetLocalPosition({0, 0.1f, 0});
    art.transform().SetLocalEulerAngles({0, 0, 90});
    wheel->Show(pose, 0.0f, *bike, art.transform());
    // A quarter turn takes the axle (-0.6, 0.27) to (-0.27, -0.6), and the art's own offset of 0.1
    // then lifts it to (-0.27, -0.5) in the bike's space.
    const engine::Vec3 at = wheel->Axle()->localPosition();
    EXPECT_NEAR(at.x, -0.27f, 1e-5f);
    EXPECT_NEAR(at.y, 0.1f - 0.6f, 1e-5f);
}

}  // namespace
}  // namespace kv
