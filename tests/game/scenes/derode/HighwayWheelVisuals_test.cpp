/*
 * Builds one street with a car and a motorcycle, gives each its wheel visuals and checks the child
 * sprites they add. The tests build the visuals at a starting x, call Refresh with a new x and a
 * body sorting order, then read the turned angle, the rim radius and the layers. The fixture loads
 * the scene before it looks up the two renderers, since loading is what creates them.
 */
#include "game/scenes/derode/HighwayWheelVisuals.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/world/SpriteRenderer.h"
#include "game/core/session/LifeGameSession.h"
#include "tests/game/core/session/SessionWorld.h"
#include "tests/game/player/motor/FakeMotorSprites.h"

namespace kv {
namespace {

class HighwayWheelsTest : public ::testing::Test {
protected:
    void SetUp() override {
        world.Register("Street", [](engine::Scene&) {
            engine::GameObject::Create("Life Session").AddComponent<LifeGameSession>();
            auto& car = engine::GameObject::Create("Car").AddComponent<engine::SpriteRenderer>();
            car.SetSortingOrder(40);
            // A car picture of the table's own width at 260 pixels a unit: tyres 0.5 units.
            car.SetSprite(motor_test::Picture(1774, 900, {0.5f, 0.0f}, 260));
            auto& bike = engine::GameObject::Create("Bike").AddComponent<engine::SpriteRenderer>();
            bike.SetSprite(motor_test::Picture(1536, 1000, {0.5f, 0.0f}, 100));
        });
        world.Load("Street");
        car = world.Find("Car")->GetComponent<engine::SpriteRenderer>();
        bike = world.Find("Bike")->GetComponent<engine::SpriteRenderer>();
    }

    session_test::SessionWorld world;
    engine::SpriteRenderer* car = nullptr;
    engine::SpriteRenderer* bike = nullptr;
};

TEST_F(HighwayWheelsTest, WheelsTurnWithTheWayDrivenAndDrawOverTheBody) {
    struct Case {
        float travel;
        float scale;
        float degrees;
    };
    // The angle is the distance over the scaled radius. One unit left on a 0.5 tyre is 2 rad,
    // 114.59 degrees; at scale 2 the radius is 1 and it is 57.3. The last case drives two whole
    // circumferences and ends back at 0.
    for (const Case c : {Case{-1.0f, 1.0f, 114.59f}, Case{1.0f, 1.0f, 360.0f - 114.59f},
                         Case{-1.0f, 2.0f, 57.3f}, Case{-0.5f * 3.14159265f * 4.0f, 1.0f, 0.0f}}) {
        SCOPED_TRACE(c.travel);
        car->transform().SetLocalScale({-c.scale, c.scale, 1});
        HighwayWheelVisuals wheels(*car, 0, 10.0f, false);
        EXPECT_NEAR(wheels.LocalRadius(), 0.5f, 1e-4f);
        wheels.Refresh(10.0f + c.travel, 40);
        // An angle a hair under 360 must count as 0: 359.995 becomes 360.005, wraps to 0.005 and
        // reads -0.005.
        EXPECT_NEAR(std::fmod(wheels.Angle() + 0.01f, 360.0f) - 0.01f, c.degrees, 0.05f);
        const engine::GameObject* front = world.Find("Car/Front Rotating Wheel");
        ASSERT_NE(front, nullptr);
        EXPECT_EQ(front->GetComponent<engine::SpriteRenderer>()->sortingOrder(), 41);
        // At the front wheel's centre, from the picture's bottom-centre pivot.
        EXPECT_NEAR(front->transform().localPosition().x, (328.0f - 887.0f) / 260.0f, 1e-3f);
        EXPECT_NEAR(front->transform().localPosition().y, (900.0f - 680.0f) / 260.0f, 1e-3f);
        wheels.Dispose();
        // The wheels are looked for only after a frame; the next case adds wheels of the same name
        // under the same car, so none may be left over.
        world.Step();
        EXPECT_EQ(world.Find("Car/Front Rotating Wheel"), nullptr);
    }
}

TEST_F(HighwayWheelsTest, AMotorcycleKeepsItsForkAndEngineStillOverTheRims) {
    HighwayWheelVisuals wheels(*bike, 1, 0.0f, true);
    // Two units on a 0.83 rim is about 138 degrees, well away from a full turn, so the rim's
    // rotation cannot read as zero by chance.
    wheels.Refresh(-2.0f, 60);
    const engine::GameObject* fork = world.Find("Bike/Stationary Front Fork");
    const engine::GameObject* engine = world.Find("Bike/Stationary Rear Engine");
    const engine::GameObject* rim = world.Find("Bike/Rear Rotating Wheel");
    ASSERT_NE(fork, nullptr);
    ASSERT_NE(engine, nullptr);
    ASSERT_NE(rim, nullptr);
    EXPECT_EQ(fork->GetComponent<engine::SpriteRenderer>()->sortingOrder(), 62);
    EXPECT_EQ(rim->GetComponent<engine::SpriteRenderer>()->sortingOrder(), 61);
    EXPECT_EQ(fork->transform().localRotation().z, 0.0f);
    EXPECT_NE(rim->transform().localRotation().z, 0.0f);
    // The other motorcycle row: rims of 83 pixels on a picture of the table's width.
    EXPECT_NEAR(wheels.LocalRadius(), 0.83f, 1e-4f);
}

}  // namespace
}  // namespace kv
