// The scavenger's stick of the residential street: held in the 2D figure's standing, walking and
// running frames on his facing side, and put away while he is held or drawn another way.

#include "game/residential/ScavengerHook.h"

#include <gtest/gtest.h>

#include "engine/render/Sprite.h"
#include "engine/world/LineRenderer.h"
#include "tests/game/player/places/PlaceStreet.h"

namespace kv {
namespace {

TEST(ScavengerHookTest, HeldInTheFiguresOwnStandingWalkingAndRunningFrames) {
    struct Case {
        const char* sprite;
        bool held;
    };
    for (const Case& c :
         {Case{"player/idle", true}, Case{"player/idleSmoking", true}, Case{"player/walk_3", true},
          Case{"player/walkSmoking_0", true}, Case{"player/run_5", true}, Case{"player/sit", false},
          Case{"player/hit", false}, Case{"player/death_2", false}, Case{"", false}}) {
        EXPECT_EQ(ScavengerHook::HeldIn(c.sprite), c.held) << c.sprite;
    }
}

class HookStreet : public places_test::PlaceStreet {
protected:
    void SetUp() override {
        Load({});
        look = player->Visual();
        look->SetSprite(
            engine::Sprite::Create(nullptr, {0, 0, 10, 10}, {0.5f, 0}, 100.0f, {}, "player/idle"));
        hook = &player->gameObject().AddComponent<ScavengerHook>();
        world.Step();
    }
    engine::SpriteRenderer* look = nullptr;
    ScavengerHook* hook = nullptr;
};

TEST_F(HookStreet, OnHisFacingSideAndPutAwayWhileHeld) {
    ASSERT_TRUE(hook->Shown());
    engine::LineRenderer& line = *hook->Line();
    EXPECT_EQ(line.sortingOrder(), look->sortingOrder() + 1);
    ASSERT_EQ(line.positionCount(), 5u);
    EXPECT_FLOAT_EQ(line.points()[4].x, 0.5f);
    look->SetFlipX(true);
    world.Step();
    EXPECT_FLOAT_EQ(line.points()[4].x, -0.5f);

    player->SetInteractionLocked(true);
    world.Step();
    EXPECT_FALSE(hook->Shown());
    player->SetInteractionLocked(false);
    look->SetForcedOff(true);  // the 3D figure stands in the sprite's place
    world.Step();
    EXPECT_FALSE(hook->Shown());
}

}  // namespace
}  // namespace kv
