/*
 * Checks the poses of a player drawn as a plain sprite: the recoil from a hit, the knockdown, the
 * death and the seated loop. PlayerHitReaction hides the player's own renderer and moves a
 * separate recoil visual, while PlayerDeathAnimation swaps the frames on the renderer itself and
 * puts the old sprite back after a knockdown. Both make the player count as taking a hit, and a
 * dead player can no longer recoil. The fixture looks up its components once, after the scene is
 * loaded.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Sprite.h"
#include "engine/world/Animator.h"
#include "engine/world/Rigidbody2D.h"
#include "engine/world/SpriteRenderer.h"
#include "game/player/locomotion/PlayerLocomotion2D.h"
#include "game/player/poses/PlayerDeathAnimation.h"
#include "game/player/poses/PlayerHitReaction.h"
#include "game/player/poses/PlayerSeatedFrames.h"
#include "tests/game/core/session/SessionWorld.h"

namespace kv {
namespace {

// Makes a new sprite without a texture. The tests compare sprite pointers, so the eight "lying"
// frames stay distinct although they share a name.
engine::SpritePtr Frame(const char* name) {
    return engine::Sprite::Create(nullptr, {0, 0, 100, 180}, {0.5f, 0}, 100.0f, {}, name);
}

// The sprite-drawn player: no 3D look, so the poses work on the sprite itself.
class SpritePoses : public ::testing::Test {
protected:
    // The builder reads the lying frames through this when the scene loads, not when it is
    // registered. The frames may therefore be filled in after Register, but must be there before
    // Load.
    void SetUp() override {
        world.Register("Street", [this](engine::Scene&) {
            engine::GameObject::Create("Life Session").AddComponent<LifeGameSession>();
            engine::GameObject& p = engine::GameObject::Create("Player");
            p.transform().SetPosition({0, -3, 0});
            p.AddComponent<engine::Rigidbody2D>();
            p.AddComponent<engine::SpriteRenderer>().SetSprite(standing);
            p.AddComponent<engine::Animator>();
            p.AddComponent<PlayerLocomotion2D>();
            p.AddComponent<PlayerHitReaction>().Configure(0.5f);
            p.AddComponent<PlayerDeathAnimation>().Configure(lying);
        });
        for (int i = 0; i < 8; ++i)
            lying.push_back(Frame("lying"));
        session = &world.Load("Street");
        engine::GameObject* go = world.Find("Player");
        sprite = go->GetComponent<engine::SpriteRenderer>();
        hit = go->GetComponent<PlayerHitReaction>();
        death = go->GetComponent<PlayerDeathAnimation>();
        player = go->GetComponent<PlayerLocomotion2D>();
    }
    engine::SpritePtr standing = Frame("standing");
    std::vector<engine::SpritePtr> lying;
    session_test::SessionWorld world;
    LifeGameSession* session = nullptr;
    engine::SpriteRenderer* sprite = nullptr;
    PlayerHitReaction* hit = nullptr;
    PlayerDeathAnimation* death = nullptr;
    PlayerLocomotion2D* player = nullptr;
};

TEST_F(SpritePoses, ARecoilThrowsTheImpactFrameAwayFromTheAttackerAndEasesBack) {
    // The player stands at x = 0, so an attacker at x = -2 throws him towards positive x, by 0.14
    // at full strength.
    hit->React({-2.0f, -3.0f}, false);  // struck from the left
    ASSERT_TRUE(hit->IsReacting());
    EXPECT_TRUE(player->IsTakingHit());
    engine::SpriteRenderer* recoil = hit->RecoilVisual();
    ASSERT_NE(recoil, nullptr);
    // The player's own renderer is forced off while the recoil visual stands in for it; showing
    // both would draw him twice.
    EXPECT_TRUE(sprite->forcedOff());
    EXPECT_EQ(recoil->sprite(), standing);
    EXPECT_NEAR(recoil->transform().localPosition().x, 0.14f, 1e-4f);
    world.Run(0.25, 0.05);
    const float half = recoil->transform().localPosition().x;
    // Halfway through the configured 0.5 s the offset follows the strength curve. The tolerance
    // allows for the 0.05 s steps.
    EXPECT_NEAR(half, 0.14f * PlayerHitReaction::Strength(0.25f, 0.5f), 0.02f);
    // A second hit from the right restarts the throw at full strength the other way.
    hit->React({3.0f, -3.0f}, false);
    EXPECT_NEAR(recoil->transform().localPosition().x, -0.14f, 1e-4f);
    EXPECT_EQ(recoil->sprite(), standing);
    // 0.6 s is longer than the 0.5 s reaction, so the recoil visual is off and the player's own
    // sprite shows again.
    world.Run(0.6, 0.05);
    EXPECT_FALSE(hit->IsReacting());
    EXPECT_FALSE(sprite->forcedOff());
    EXPECT_FALSE(recoil->enabled());
}

TEST_F(SpritePoses, AKnockdownShowsItsFramesAndGivesTheSpriteBackWhenHeIsUp) {
    death->BeginKnockdown();
    ASSERT_TRUE(death->IsKnockedDown());
    EXPECT_TRUE(player->IsTakingHit());
    // After 1.5 s he lies on the last frame; after 3.5 s he is up and has the standing sprite
    // back.
    world.Run(1.5, 0.05);
    EXPECT_EQ(sprite->sprite(), lying[7]);
    world.Run(2.0, 0.05);
    EXPECT_FALSE(death->IsPlaying());
    EXPECT_EQ(sprite->sprite(), standing);
    // A death holds the last frame; the hit cannot start on a dead player.
    session->State().vitals.hp = 0;
    world.Run(2.0, 0.05);
    EXPECT_TRUE(death->IsComplete());
    EXPECT_EQ(sprite->sprite(), lying[7]);
    hit->React({-2.0f, -3.0f}, false);
    EXPECT_FALSE(hit->IsReacting());
    EXPECT_EQ(death->SleepPose(1.0f), lying[7]);
}

TEST(SeatedFrames, LoopOverTheirFramesAtTheirRate) {
    struct Case {
        float elapsed;
        int frame;
    };
    // 6 frames at 12 per second loop every 0.5 s. 0.08 * 12 = 0.96 is still frame 0 and 0.09 * 12
    // = 1.08 is frame 1; 0.59 * 12 = 7.08 wraps from 7 to 1.
    for (const Case c : {Case{0.0f, 0}, Case{0.08f, 0}, Case{0.09f, 1}, Case{0.5f, 0},
                         Case{0.59f, 1}, Case{1.0f, 0}})
        EXPECT_EQ(PlayerSeatedFrames::FrameAt(c.elapsed, 6, 12.0f), c.frame) << c.elapsed;
    // Without frames there is nothing to show, which is reported as -1 and not as a division by
    // zero.
    EXPECT_EQ(PlayerSeatedFrames::FrameAt(1.0f, 0, 12.0f), -1);
}

}  // namespace
}  // namespace kv
