#include "game/player/road/RoadCameraFollow2D.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Screen.h"
#include "engine/world/WorldCamera.h"
#include "game/player/road/RoadBounds2D.h"

namespace kv {
namespace {

TEST(RoadCameraFollow2DTest, ClampKeepsTheViewInsideTheScenery) {
    const struct {
        float x, half, min, max, out;
    } cases[] = {
        {-20, 8, -15, 75, -7},   // the left end
        {70, 8, -15, 75, 67},    // the right end
        {30, 8, -15, 75, 30},    // free in between
        {100, 50, -15, 75, 30},  // a view wider than the scenery stays at its centre
        {-40, 45, -15, 75, 30},  // exactly as wide: clamped to the single allowed x
    };
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(RoadCameraFollow2D::ClampX(c.x, c.half, c.min, c.max), c.out) << c.x;
}

TEST(RoadCameraFollow2DTest, LeadsAheadOfTheRiderBothWays) {
    // Full speed: the smoothing lag plus 15 % of the view.
    EXPECT_FLOAT_EQ(RoadCameraFollow2D::LookAhead(6.2f, 6.2f, 0.16f, 20.0f), 6.2f * 0.16f + 3.0f);
    EXPECT_FLOAT_EQ(RoadCameraFollow2D::LookAhead(-3.1f, 6.2f, 0.16f, 20.0f), -3.1f * 0.16f - 1.5f);
    // Faster than the top speed (a passenger's doubled speed) never leads past the share.
    EXPECT_FLOAT_EQ(RoadCameraFollow2D::LookAhead(12.4f, 6.2f, 0.16f, 20.0f), 12.4f * 0.16f + 3.0f);
}

class FollowScene : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Screen::SetSize(1600, 900);
        engine_.scenes().RegisterScene("Street", [](engine::Scene&) {});
        engine_.scenes().LoadScene("Street");
        engine_.Step(1.0 / 60.0);
        road = &engine::GameObject::Create("Road").AddComponent<RoadBounds2D>();
        player = &engine::GameObject::Create("Player").transform();
        engine::GameObject& cam = engine::GameObject::Create("Camera");
        cam.transform().SetPosition({0, 0, -10});
        cam.AddComponent<engine::WorldCamera>().orthographicSize = 4.5f;  // half width 8
        follow = &cam.AddComponent<RoadCameraFollow2D>();
        follow->Configure(player, road);
    }
    float CameraX() const { return follow->transform().position().x; }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            engine_.Step(1.0 / 60.0);
    }

    engine::Engine engine_;
    RoadBounds2D* road = nullptr;
    engine::Transform* player = nullptr;
    RoadCameraFollow2D* follow = nullptr;
};

TEST_F(FollowScene, FollowsSmoothlyAndHoldsStillForADuel) {
    player->SetPosition({-30, -3, 0});
    Frames(1);                          // starting snaps to the player...
    EXPECT_FLOAT_EQ(CameraX(), -7.0f);  // ...kept off the scenery's left end
    player->SetPosition({20, -3, 0});
    Frames(1);
    EXPECT_GT(CameraX(), -7.0f);
    EXPECT_LT(CameraX(), 20.0f);  // smoothing, no jump
    Frames(120);
    EXPECT_NEAR(CameraX(), 20.0f, 1e-3f);

    follow->HoldDuelFrame(25.0f);
    EXPECT_FLOAT_EQ(CameraX(), 25.0f);
    player->SetPosition({40, -3, 0});
    Frames(30);
    EXPECT_FLOAT_EQ(CameraX(), 25.0f);
    follow->SnapToTarget();  // held: only the smoothing velocity is dropped
    EXPECT_FLOAT_EQ(CameraX(), 25.0f);

    follow->ReleaseDuelFrame();
    Frames(1);
    const float firstStep = CameraX() - 25.0f;
    EXPECT_GT(firstStep, 0.0f);
    EXPECT_LT(firstStep, 3.0f);  // glides from rest
    Frames(200);
    EXPECT_NEAR(CameraX(), 40.0f, 1e-3f);
    player->SetPosition({200, -3, 0});
    Frames(200);
    EXPECT_NEAR(CameraX(), 67.0f, 1e-3f);
}

}  // namespace
}  // namespace kv
