/*
 * Checks how a pushed motorbike is put together from flat pictures: columns of pixel rows are cut
 * into strip meshes, wheels and grip are placed in units, and the pusher is split into torso and
 * legs. The first tests call the static cutters and Layout directly and compare exact geometry.
 * PushSceneTest then lets a PlayerMotorPushVisual act on a real player renderer, where Show takes
 * over from the sprite, ShowRiding fits the body to the riding wheels and Hide gives the sprite
 * back. Table rows count down from the picture's top while geometry counts up from its bottom, so
 * the expected heights are written as height minus row.
 */
#include "game/player/motor/PlayerMotorPushVisual.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/world/SpriteRenderer.h"
#include "tests/game/core/session/SessionWorld.h"
#include "tests/game/player/motor/FakeMotorSprites.h"

namespace kv {
namespace {

using engine::SpritePtr;
using engine::Vec2;
using motor_test::Picture;
using Column = PlayerMotorPushVisual::Column;

TEST(PlayerMotorPushVisual, StripSpriteMakesQuadsBetweenColumnsAndKeepsStripsApart) {
    const SpritePtr source = Picture(200, 100, {0.5f, 0.5f}, 50.0f);
    // A column is x, top row, bottom row. With scale (2, 0.5) on a picture 100 high, {10, 20, 60}
    // becomes x 20, bottom 100 - 30 = 70 and top 100 - 10 = 90.
    const Column first[] = {{10, 20, 60}, {30, 0, 80}, {50, 10, 40}};
    const Column second[] = {{100, 50, 70}, {120, 55, 75}};
    const std::span<const Column> strips[] = {first, second};
    const SpritePtr strip =
        PlayerMotorPushVisual::CreateStripSprite(source, {50, 25}, {2, 0.5f}, strips);
    ASSERT_NE(strip, nullptr);
    // The pivot pixel (50, 25) is not scaled: 50 / 200 = 0.25 across, and 1 - 25 / 100 = 0.75
    // because rows count from the top.
    EXPECT_EQ(strip->Pivot(), Vec2(0.25f, 0.75f));
    EXPECT_EQ(strip->PixelsPerUnit(), 50.0f);
    EXPECT_EQ(strip->TextureRect(), source->TextureRect());
    const std::vector<Vec2> vertices(strip->GeometryVertices().begin(),
                                     strip->GeometryVertices().end());
    // Vertices come in pairs, bottom before top, so column k owns indices 2k and 2k + 1. The
    // triangle list below depends on this order.
    const std::vector<Vec2> expected = {{20, 70},     {20, 90},    {60, 60},  {60, 100},
                                        {100, 80},    {100, 95},   {200, 65}, {200, 75},
                                        {240, 62.5f}, {240, 72.5f}};
    EXPECT_EQ(vertices, expected);
    const std::vector<std::uint16_t> triangles(strip->GeometryTriangles().begin(),
                                               strip->GeometryTriangles().end());
    // Columns 0-1 and 1-2 of the first strip, 0-1 of the second; nothing joins column 2 to 3.
    const std::vector<std::uint16_t> quads = {0, 1, 2, 2, 1, 3, 2, 3, 4, 4, 3, 5, 6, 7, 8, 8, 7, 9};
    EXPECT_EQ(triangles, quads);
}

TEST(PlayerMotorPushVisual, TheMaticLayoutCutsTheTablesAndPlacesTheWheelsOnTheParkedPicture) {
    const SpritePtr parked = Picture(385, 264);
    const PlayerMotorPushVisual::Layout layout(ShowroomMotor::Matic, parked, parked);
    ASSERT_NE(layout.Body(), nullptr);
    // Outline 17, exhaust 7, fork 5, shock 5 columns; quads between neighbours of each strip.
    EXPECT_EQ(layout.Body()->GeometryVertices().size(), 2u * 34u);
    // A strip of n columns has n - 1 quads: 16 + 6 + 4 + 4 = 30, with six indices each.
    EXPECT_EQ(layout.Body()->GeometryTriangles().size(), 6u * 30u);
    // The outline's first point (0, 202) covers the picture from its top edge down to y 202.
    EXPECT_EQ(layout.Body()->GeometryVertices()[0], Vec2(0, 264 - 202));
    EXPECT_EQ(layout.Body()->GeometryVertices()[1], Vec2(0, 264));
    EXPECT_EQ(layout.Body()->Pivot(), parked->Pivot());

    // The axle and diameter of 9 are deliberately far off: PlaceWheel keeps the sprite and must
    // replace both from the layout's own table.
    const PlayerMotorSprites::Wheel wheel{Picture(109, 109, {0.5f, 0.5f}), {9, 9}, {9, 9}};
    const PlayerMotorSprites::Wheel rear = layout.PlaceWheel(wheel, true);
    const PlayerMotorSprites::Wheel front = layout.PlaceWheel(wheel, false);
    EXPECT_EQ(rear.sprite, wheel.sprite);
    // 192.5 is half the picture's width, where the pivot lies, and 200 the pixels per unit. The
    // rear axle at pixel 67 is therefore 0.6275 units left of the centre.
    EXPECT_NEAR(rear.axle.x, (67 - 192.5f) / 200, 1e-6f);
    EXPECT_NEAR(rear.axle.y, (264 - 210) / 200.0f, 1e-6f);
    EXPECT_NEAR(rear.diameter.x, 107 / 200.0f, 1e-6f);
    EXPECT_NEAR(front.axle.x, (329 - 192.5f) / 200, 1e-6f);
    EXPECT_NEAR(front.diameter.y, 108 / 200.0f, 1e-6f);
    // The grip is converted in the same way as the axles: pixel (248, 61) becomes (0.2775, 1.015).
    EXPECT_NEAR(layout.Grip().x, (248 - 192.5f) / 200, 1e-6f);
    EXPECT_NEAR(layout.Grip().y, (264 - 61) / 200.0f, 1e-6f);
}

TEST(PlayerMotorPushVisual, ADamagedPictureOfAnotherSizeIsCutAtTheProportionalPlaces) {
    const SpritePtr parked = Picture(354, 233);
    // Twice as wide as the parked picture and equally high, so columns must double in x and keep
    // their rows.
    const SpritePtr damaged = Picture(708, 233);
    const PlayerMotorPushVisual::Layout layout(ShowroomMotor::Retro, parked, damaged);
    const auto vertices = layout.Body()->GeometryVertices();
    // Retro's outline (27, 180) is the second column; its exhaust starts at (44, 180, 185).
    EXPECT_EQ(vertices[2], Vec2(54, 233 - 180));
    // The outline's 12 columns fill vertices 0 to 23, so the exhaust begins at 24. Its x of 44
    // doubles to 88, with bottom row 185 first and top row 180 next.
    EXPECT_EQ(vertices[24], Vec2(88, 233 - 185));
    EXPECT_EQ(vertices[25], Vec2(88, 233 - 180));
    // Retro has no shock: outline 12, exhaust 6, fork 5.
    EXPECT_EQ(vertices.size(), 2u * 23u);
}

TEST(PlayerMotorPushVisual, AModelOutsideTheFourUsesTheMaticData) {
    const SpritePtr parked = Picture(385, 264);
    // The cast makes a value with no table of its own; rear, front, grip and mesh size must then
    // equal the Matic's.
    const PlayerMotorPushVisual::Layout odd(static_cast<ShowroomMotor>(9), parked, parked);
    const PlayerMotorPushVisual::Layout matic(ShowroomMotor::Matic, parked, parked);
    EXPECT_EQ(odd.Rear(), matic.Rear());
    EXPECT_EQ(odd.Front(), matic.Front());
    EXPECT_EQ(odd.Grip(), matic.Grip());
    EXPECT_EQ(odd.Body()->GeometryVertices().size(), matic.Body()->GeometryVertices().size());
}

TEST(PlayerMotorPushVisual, LegsAreTheBottomOfTheFrameRoundedHalfToEven) {
    struct Case {
        float height;
        float legs;
    };
    // 41% of 50 is 20.5 (down to 20), of 150 is 61.5 (up to 62).
    for (const Case c : {Case{100, 41}, Case{50, 20}, Case{150, 62}, Case{256, 105}}) {
        SCOPED_TRACE(c.height);
        // The frame starts at (64, 128) within its texture, so legs cut from the texture's corner
        // instead of the frame's would be caught.
        const SpritePtr frame =
            engine::Sprite::Create(nullptr, {64, 128, 80, c.height}, {0.5f, 0}, 100);
        const SpritePtr legs = PlayerMotorPushVisual::CreatePushLegs(frame);
        EXPECT_EQ(legs->TextureRect(), (engine::Rect{64, 128, 80, c.legs}));
        EXPECT_EQ(legs->Pivot(), Vec2(0.5f, 0));
        EXPECT_EQ(legs->PixelsPerUnit(), 100.0f);
    }
    // No frame gives no legs, and the call must return rather than read the missing sprite.
    EXPECT_EQ(PlayerMotorPushVisual::CreatePushLegs(nullptr), nullptr);
}

TEST(PlayerMotorPushVisual, TheTorsoHangsFromTheHandsOfTheRidingPicture) {
    const SpritePtr moving = Picture(417, 368);
    const SpritePtr torso = PlayerMotorPushVisual::CreatePushTorso(moving);
    // The hands are at pixel (270, 165), counted from the top left. Using them as pivot means that
    // placing the torso at the grip puts the hands on it.
    EXPECT_NEAR(torso->Pivot().x, 270.0f / 417.0f, 1e-6f);
    EXPECT_NEAR(torso->Pivot().y, 1.0f - 165.0f / 368.0f, 1e-6f);
    EXPECT_EQ(torso->GeometryVertices().size(), 20u);
    const Vec2 legs = PlayerMotorPushVisual::PushLegOffset(*torso, {0.3f, 1.0f});
    // The legs stand 98 pixels, or 0.49 units, behind the grip: 0.3 - 0.49 = -0.19. Their height
    // is fixed at 0.18 and doesn't follow the grip's y.
    EXPECT_NEAR(legs.x, 0.3f - 98.0f / 200.0f, 1e-6f);
    EXPECT_EQ(legs.y, 0.18f);
}

// Provides a loaded street with one player renderer at order 400 on layer 3, values the pieces are
// later checked against.
class PushSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        world.Register("Street", [](engine::Scene&) {
            engine::GameObject::Create("Life Session").AddComponent<LifeGameSession>();
            engine::GameObject& player = engine::GameObject::Create("Player");
            player.SetLayer(3);
            auto& renderer = player.AddComponent<engine::SpriteRenderer>();
            renderer.SetSprite(engine::Sprite::Create(nullptr, {0, 0, 120, 200}, {0.5f, 0}, 100));
            renderer.SetSortingOrder(400);
        });
        world.Load("Street");
        player = world.Find("Player")->GetComponent<engine::SpriteRenderer>();
        poses = motor_test::MaticPoses();
        visual = std::make_unique<PlayerMotorPushVisual>(*player, poses.moving);
    }
    // The last argument, false, asks for the sprite rider, with torso and legs; the 3D rider's
    // test passes true instead.
    const PlayerMotorPushVisual::Layout& Show() {
        return visual->Show(ShowroomMotor::Matic, poses.parked, poses.parked, false);
    }

    session_test::SessionWorld world;
    engine::SpriteRenderer* player = nullptr;
    PlayerMotorSprites::Poses poses;
    // Declared last so that it is destroyed first, while the world that owns the player's renderer
    // still exists.
    std::unique_ptr<PlayerMotorPushVisual> visual;
};

TEST_F(PushSceneTest, PushingReplacesThePlayerAndFacingLeftMirrorsEveryPiece) {
    ASSERT_FALSE(visual->Chassis()->enabled());
    const Vec2 grip = Show().Grip();
    EXPECT_TRUE(player->forcedOff());
    EXPECT_TRUE(visual->Chassis()->enabled());
    EXPECT_TRUE(visual->Torso()->enabled());
    ASSERT_TRUE(visual->Legs()->enabled());
    // The orders are relative to the player's 400: bike two in front, torso level with him, legs
    // one behind.
    EXPECT_EQ(visual->Chassis()->sortingOrder(), 402);
    EXPECT_EQ(visual->Torso()->sortingOrder(), 400);
    EXPECT_EQ(visual->Legs()->sortingOrder(), 399);
    EXPECT_EQ(visual->Legs()->gameObject().layer(), 3);
    EXPECT_EQ(visual->Legs()->sprite()->TextureRect().height, 82.0f);  // 41% of 200
    // For the Matic the grip is at 0.2775, so the legs go to 0.2775 - 0.49 = -0.2125; facing left
    // turns that into +0.2125.
    const float legsX = grip.x - 98.0f / 200.0f;
    EXPECT_EQ(visual->Torso()->transform().localPosition(), engine::Vec3(grip.x, grip.y, 0));
    EXPECT_EQ(visual->Legs()->transform().localPosition(), engine::Vec3(legsX, 0.18f, 0));

    player->SetFlipX(true);
    // The flip is picked up by the next Show, so it has to be called again before positions are
    // compared.
    Show();
    EXPECT_EQ(visual->Torso()->transform().localPosition(), engine::Vec3(-grip.x, grip.y, 0));
    EXPECT_EQ(visual->Legs()->transform().localPosition(), engine::Vec3(-legsX, 0.18f, 0));
    for (engine::SpriteRenderer* piece : {visual->Chassis(), visual->Torso(), visual->Legs()})
        EXPECT_TRUE(piece->flipX());

    visual->Hide();
    EXPECT_FALSE(player->forcedOff());
    EXPECT_FALSE(visual->Chassis()->enabled());
    EXPECT_FALSE(visual->Legs()->enabled());
}

TEST_F(PushSceneTest, AnAlreadyHiddenPlayerKeepsThePiecesOffAndStaysHidden) {
    // Something else hid the player first. Hide may undo just what Show did, so the flag set here
    // must survive it.
    player->SetForcedOff(true);
    Show();
    EXPECT_FALSE(visual->Chassis()->enabled());
    EXPECT_FALSE(visual->Torso()->enabled());
    EXPECT_FALSE(visual->Legs()->enabled());
    visual->Hide();
    EXPECT_TRUE(player->forcedOff());
}

TEST_F(PushSceneTest, PiecesAreCutOncePerPictureAndFrame) {
    const SpritePtr body = Show().Body();
    const SpritePtr legs = visual->Legs()->sprite();
    Show();
    // Compares the sprites' identity, not their shape: a body cut afresh with equal vertices would
    // still fail.
    EXPECT_EQ(Show().Body(), body);
    EXPECT_EQ(visual->Legs()->sprite(), legs);
    // A new player frame, 150 high instead of 200, must cause new legs to be cut.
    player->SetSprite(engine::Sprite::Create(nullptr, {0, 0, 120, 150}, {0.5f, 0}, 100));
    Show();
    EXPECT_NE(visual->Legs()->sprite(), legs);
    EXPECT_EQ(visual->Legs()->sprite()->TextureRect().height, 62.0f);  // 61.5, to even
}

TEST_F(PushSceneTest, ARiderOfThe3DLookGetsTheBodyAloneFittedToTheRidingWheels) {
    // The reference is read again after ShowRiding, so that call must leave this layout alive and
    // unchanged.
    const PlayerMotorPushVisual::Layout& shown =
        visual->Show(ShowroomMotor::Matic, poses.parked, poses.parked, true);
    EXPECT_FALSE(player->forcedOff());
    EXPECT_FALSE(visual->Torso()->enabled());
    EXPECT_TRUE(visual->Chassis()->enabled());
    EXPECT_EQ(visual->Chassis()->sprite(), shown.Body());

    const Vec2 grip = visual->ShowRiding(ShowroomMotor::Matic, poses, player->transform());
    // Our Matic's parked and riding wheelbases are equal, so the body is not scaled; its axle
    // midpoint lands on the riding picture's.
    EXPECT_NEAR(visual->Chassis()->transform().localScale().x, 1.0f, 1e-5f);
    const engine::Vec3 at = visual->Chassis()->transform().localPosition();
    // The riding axles' midpoint is 0.0575 and the parked one (198 - 192.5) / 200 = 0.0275, so the
    // body shifts by 0.03.
    EXPECT_NEAR(at.x, (-0.5975f + 0.7125f) / 2 - ((67 + 329) / 2.0f - 192.5f) / 200, 1e-5f);
    // Both pictures have the axles 0.27 above their base, so no vertical shift is left.
    EXPECT_NEAR(at.y, 0.0f, 1e-5f);
    // The returned grip includes the body's shift: 0.03 + 0.2775 = 0.3075.
    EXPECT_NEAR(grip.x, at.x + shown.Grip().x, 1e-5f);
}

}  // namespace
}  // namespace kv
