/*
 * Runs the player's 3D look inside a small simulated street and checks what ends up on screen: the
 * model in place of the sprite, or the sprite alone when the look can't be built. Build registers
 * and loads the scene, after which the fixture's pointers reach into components the world owns;
 * world.Run then advances time so that movement, poses and look can react to each other. Tests set
 * state first (saved life, hit, knockdown, carried goods), run some frames, then read the clip,
 * the sprite's forced-off flag and the reported head. The last test builds two extra looks as
 * bots.
 */
#include "game/player/looks/TovanPlayerVisual.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/MemoryTextureStore.h"
#include "engine/three/HumanBones.h"
#include "engine/world/Animator.h"
#include "engine/world/MeshRenderer.h"
#include "engine/world/Rigidbody2D.h"
#include "engine/world/SpriteRenderer.h"
#include "engine/world/WorldCamera.h"
#include "game/player/effects/PlayerFlySwarm.h"
#include "game/player/locomotion/PlayerLocomotion2D.h"
#include "game/player/looks/CharacterModels.h"
#include "game/player/poses/PlayerDeathAnimation.h"
#include "game/player/poses/PlayerHitReaction.h"
#include "game/player/road/RoadBounds2D.h"
#include "tests/game/core/life/LifeTestSupport.h"
#include "tests/game/core/session/SessionWorld.h"
#include "tests/game/player/motor/FakeMotorSprites.h"

namespace kv {
namespace {

using engine::Vec3;

// The player of a bare street: body, sprite, animator, movement, the poses and the 3D look,
// the look's model given (or withheld) before the first frame.
class PlayerLook : public ::testing::Test {
protected:
    // Must be called before look, sprite or hit are used, since they stay null until the street is
    // loaded. Anything the session should start from has to be saved in the world earlier still.
    // The ASSERT inside leaves this helper alone, not the calling test.
    void Build(std::shared_ptr<const engine::Model3D> model, bool dropDeathClip = false) {
        world.Register("Street", [model, dropDeathClip](engine::Scene&) {
            engine::GameObject::Create("Life Session").AddComponent<LifeGameSession>();
            engine::GameObject& cam = engine::GameObject::Create("Main Camera");
            cam.transform().SetPosition({0, -0.8f, -10});
            cam.AddComponent<engine::WorldCamera>().isMain = true;
            auto& road = engine::GameObject::Create("Road").AddComponent<RoadBounds2D>();
            engine::GameObject& p = engine::GameObject::Create("Player");
            p.transform().SetPosition({0, -3, 0});
            p.AddComponent<engine::Rigidbody2D>();
            // 100 by 180 pixels at 100 per unit make a figure 1 unit wide and 1.8 tall. The pivot
            // is at the bottom centre, so the object's y of -3 is the height of his feet.
            p.AddComponent<engine::SpriteRenderer>().SetSprite(
                engine::Sprite::Create(nullptr, {0, 0, 100, 180}, {0.5f, 0}, 100.0f));
            p.AddComponent<engine::Animator>();
            auto& locomotion = p.AddComponent<PlayerLocomotion2D>();
            locomotion.ConfigureRoad(&road);
            p.AddComponent<PlayerFlySwarm>();
            p.AddComponent<PlayerHitReaction>();
            // Fixes the length of the lying-down pose at one second, so a test can run past it by
            // a known margin.
            p.AddComponent<PlayerDeathAnimation>().modelPoseDuration = 1.0f;
            auto& look = p.AddComponent<TovanPlayerVisual>();
            look.ConfigureModel(model);
            // Has to follow ConfigureModel and still come before the first frame: the look then
            // has a model and lacks just this one clip.
            if (dropDeathClip)
                look.clips[static_cast<int>(LookClip::Death)] = nullptr;
            locomotion.ConfigureHumanoidLook(&look);
        });
        session = &world.Load("Street");
        engine::GameObject* go = world.Find("Player");
        ASSERT_NE(go, nullptr);
        look = go->GetComponent<TovanPlayerVisual>();
        sprite = go->GetComponent<engine::SpriteRenderer>();
        hit = go->GetComponent<PlayerHitReaction>();
    }

    session_test::SessionWorld world;
    LifeGameSession* session = nullptr;
    TovanPlayerVisual* look = nullptr;
    engine::SpriteRenderer* sprite = nullptr;
    PlayerHitReaction* hit = nullptr;
};

// Stopped astride his bike he puts the foot on the viewer's side down on the road; the far foot
// stays up on its peg, behind the bike, instead of both legs crossing its side.
TEST_F(PlayerLook, AtRestOnHisBikeOnlyTheNearFootGoesDown) {
    RentalGameState life;
    test::GiveActiveBike(life);
    life.showroom.motorTank.Refill(2.0);
    // Saved before Build, because loading the street is what creates the session that has to find
    // the bike and its fuel.
    world.SaveLife(life);
    Build(CharacterModels::Load(CharacterModels::Player));
    auto* player = world.Find("Player")->GetComponent<PlayerLocomotion2D>();
    player->SetMotorSprites(motor_test::MaticOnly());
    // Long enough for the feet to finish moving from pegs to road; the blend is asserted to be 1
    // below, so the ankles aren't measured halfway.
    world.Run(0.6);
    ASSERT_TRUE(player->IsRidingMotor());
    ASSERT_TRUE(player->MotorAtRest());
    ASSERT_NEAR(look->MotorFeetBlend(), 1.0f, 1e-4f);
    const engine::ModelInstance& body = *look->Instance();
    const Vec3 left = body.WorldPosition(body.Bone(engine::HumanBone::LeftFoot));
    const Vec3 right = body.WorldPosition(body.Bone(engine::HumanBone::RightFoot));
    // The camera looks from lower z: the nearer foot is the one with the smaller z.
    const Vec3 near = left.z < right.z ? left : right;
    // Uses the same comparison as the line before with the results swapped, so the two are always
    // different feet, even at equal z.
    const Vec3 far = left.z < right.z ? right : left;
    // The pegs stand a hand above the road: the far ankle stays up there.
    EXPECT_LT(near.y, far.y - 0.08f);
}

// Follows the handover of the sprite through a full cycle: taken by the look, released by hand,
// and taken again one frame later.
TEST_F(PlayerLook, TheModelTakesTheSpritesPlaceAtTheEndOfItsPass) {
    Build(CharacterModels::Load(CharacterModels::Player));
    ASSERT_TRUE(look->Available());
    world.Run(0.1);
    EXPECT_TRUE(look->UsesModel());
    EXPECT_TRUE(sprite->forcedOff());
    EXPECT_TRUE(look->HidesSprite());
    EXPECT_EQ(look->CurrentClip(), LookClip::Idle);
    // Releasing gives the real sprite back until the look's next pass takes it again.
    look->ReleaseSprite();
    EXPECT_FALSE(sprite->forcedOff());
    // A single frame at 60 per second is enough for the look to claim the sprite again.
    world.Run(1.0 / 60);
    EXPECT_TRUE(sprite->forcedOff());
    // The quad stands where the player does; the head reported lies above the feet.
    Vec3 head;
    int order = 0;
    ASSERT_TRUE(look->TryGetRenderedHead(head, order));
    EXPECT_NEAR(head.x, 0.0f, 0.3f);
    // The feet are at -3, so the head has to be above -2; a standing figure clears that easily, a
    // lying one would not.
    EXPECT_GT(head.y, -3.0f + 1.0f);
    EXPECT_EQ(order, sprite->sortingOrder());
}

// What the street shows when the look cannot be built: the sprite, untouched.
void ExpectTheSpriteAlone(const TovanPlayerVisual& look, const engine::SpriteRenderer& sprite) {
    EXPECT_FALSE(look.Available());
    EXPECT_FALSE(look.UsesModel());
    EXPECT_FALSE(sprite.forcedOff());
    Vec3 head;
    int order = 0;
    EXPECT_FALSE(look.TryGetRenderedHead(head, order));
    Vec3 mouth;
    EXPECT_FALSE(look.TrySmokingAnchor(true, mouth));
}

TEST_F(PlayerLook, WithoutAModelTheSpriteShowsUnchangedAndOneLineSaysWhy) {
    // Created before Build so that a warning given while the scene loads is counted too. Running
    // 0.2 seconds afterwards covers several frames and shows that the message isn't repeated on
    // each of them.
    engine::LogCapture log;
    Build(nullptr);
    world.Run(0.2);
    ExpectTheSpriteAlone(*look, *sprite);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1u);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "3D look is unavailable"));
}

TEST_F(PlayerLook, WithoutADeathClipTheSpriteShowsUnchangedAndOneLineNamesIt) {
    engine::LogCapture log;
    // One missing clip is enough to reject the whole look, even though the model itself loaded.
    Build(CharacterModels::Load(CharacterModels::Player), true);
    world.Run(0.2);
    ExpectTheSpriteAlone(*look, *sprite);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1u);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "\"death\""));
}

TEST_F(PlayerLook, AHitWhileTheModelShowsMovesNoSpriteAndPlaysARecoilClip) {
    Build(CharacterModels::Load(CharacterModels::Player));
    world.Run(0.1);
    // With 0.4 given here, the reaction is still going at the first check 0.1 seconds in and is
    // over at the second, 0.6 seconds in.
    hit->Configure(0.4f);
    hit->React({-2.0f, -3.0f}, false);
    ASSERT_TRUE(hit->IsReacting());
    world.Run(0.1);
    EXPECT_TRUE(look->UsesModel());
    // Either recoil clip is valid, so the expectation follows the choice the hit reaction made and
    // holds for both.
    const LookClip shown = hit->UseAlternateClip() ? LookClip::Hit2 : LookClip::Hit1;
    EXPECT_EQ(look->CurrentClip(), shown);
    // The separate recoil renderer may not exist at all; if it does, it must be switched off, or a
    // second body would be drawn beside the model.
    EXPECT_TRUE(hit->RecoilVisual() == nullptr || !hit->RecoilVisual()->enabled());
    EXPECT_TRUE(sprite->forcedOff()) << "the model, not the recoil sprite, is drawn";
    world.Run(0.5);
    EXPECT_FALSE(hit->IsReacting());
    EXPECT_EQ(look->CurrentClip(), LookClip::Idle);
}

TEST_F(PlayerLook, FliesCircleTheDrawnHeadEvenWhenHeLiesDown) {
    Build(CharacterModels::Load(CharacterModels::Player));
    // Puts the last bath 20 game hours (72,000 game seconds) into the past, which makes him dirty
    // enough for flies.
    session->State().lastBathGameSeconds = session->State().gameSeconds - 20 * 3600.0;
    engine::GameObject* player = world.Find("Player");
    auto* death = player->GetComponent<PlayerDeathAnimation>();
    death->BeginKnockdown();
    // The pose lasts 1 second here, so after 1.5 the body has stopped moving and the head is at
    // its final height.
    world.Run(1.5);  // lying still
    auto* swarm = player->GetComponent<PlayerFlySwarm>();
    // Stops the test if no fly is visible, since the bounds read below would then say nothing
    // about where the swarm is.
    ASSERT_GT(swarm->VisibleCount(), 0);
    Vec3 head;
    int order = 0;
    ASSERT_TRUE(look->TryGetRenderedHead(head, order));
    EXPECT_LT(head.y, -3.0f + 0.6f) << "the head lies near the ground";
    const engine::Bounds b = swarm->SwarmRenderer()->bounds();
    // Depth is set to zero on both sides because the swarm has to match the head as seen on
    // screen, whatever its own z.
    EXPECT_LT(engine::Distance(Vec3{b.center.x, b.center.y, 0}, Vec3{head.x, head.y, 0}), 0.5f);
    EXPECT_EQ(swarm->SwarmRenderer()->sortingOrder(), order + 16);
}

TEST_F(PlayerLook, TheGasCylinderShowsInHisHandWhileHeLives) {
    Build(CharacterModels::Load(CharacterModels::Player));
    session->State().kitchen.cylinderCarried = true;
    world.Run(0.1);
    // The argument picks the prop: false asks for the gas cylinder, true for the grocery bag.
    EXPECT_TRUE(look->PropShown(false));
    EXPECT_FALSE(look->PropShown(true)) << "no groceries, no bag";
    // Knocked down he lets go of it.
    world.Find("Player")->GetComponent<PlayerDeathAnimation>()->BeginKnockdown();
    world.Run(0.1);
    EXPECT_TRUE(look->UsesModel());
    EXPECT_TRUE(look->PropShown(false)) << "still alive: he holds on while falling";
    // Zero hp is what removes the cylinder; the knockdown alone left it in his hand a moment ago.
    session->State().vitals.hp = 0;
    world.Run(0.1);
    EXPECT_FALSE(look->PropShown(false));
}

TEST_F(PlayerLook, ABotWhoseModelCannotBeBuiltStaysASpriteForGood) {
    Build(CharacterModels::Load(CharacterModels::Player));
    TovanPlayerVisual incomplete;  // a player look without clips: no bot can be made of it
    engine::GameObject& go = engine::GameObject::Create("Bot");
    // Kept inactive while components are added, so the look is already configured as a bot when
    // the object is first activated.
    go.SetActive(false);
    go.AddComponent<engine::SpriteRenderer>().SetSprite(
        engine::Sprite::Create(nullptr, {0, 0, 100, 180}, {0.5f, 0}, 100.0f));
    auto& bot = go.AddComponent<TovanPlayerVisual>();
    bot.ConfigureAmbient(incomplete, engine::WorldCamera::Main(), 0);
    go.SetActive(true);
    // Gives the bot time to try building its model and give up; the failure is recorded in
    // AmbientModelUnavailable and the sprite stays visible.
    world.Run(0.1);
    EXPECT_TRUE(bot.IsAmbient());
    EXPECT_TRUE(bot.AmbientModelUnavailable());
    EXPECT_FALSE(bot.Available());
    EXPECT_FALSE(go.GetComponent<engine::SpriteRenderer>()->forcedOff());
    // A bot of the real player's look builds the first time he is on screen, at his own stage.
    engine::GameObject& other = engine::GameObject::Create("Bot 2");
    other.SetActive(false);
    other.AddComponent<engine::SpriteRenderer>().SetSprite(
        engine::Sprite::Create(nullptr, {0, 0, 100, 180}, {0.5f, 0}, 100.0f));
    auto& good = other.AddComponent<TovanPlayerVisual>();
    good.ConfigureAmbient(*look, engine::WorldCamera::Main(), 1);
    other.SetActive(true);
    // The first flag set, the other two clear and a speed of 1 is the case that must select the
    // Walk clip checked below.
    good.SetAmbientMotion(true, false, false, 1.0f);
    world.Run(0.1);
    EXPECT_TRUE(good.Available());
    EXPECT_EQ(good.StageOrigin(), (Vec3{24.0f, 4020.0f, 0.0f}));
    EXPECT_EQ(good.CurrentClip(), LookClip::Walk);
    EXPECT_EQ(good.Target().Width(), TovanPlayerVisual::BotTextureSize);
}

}  // namespace
}  // namespace kv
