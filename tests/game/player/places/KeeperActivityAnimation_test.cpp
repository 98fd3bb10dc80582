/*
 * Checks the figures that stand at places: keepers whose picture is bent on a mesh grid, and a
 * driver who runs through sprite frames and puffs smoke. The grid, bend and frame functions are
 * called directly, and the rest is watched in a street that is run for a time. A keeper's
 * animation takes over from his sprite renderer on a world step and then moves by its own clock,
 * which stops with the time scale and with the player's death.
 */
#include "game/player/places/KeeperActivityAnimation.h"

#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/render/Sprite.h"
#include "engine/world/MeshRenderer.h"
#include "game/player/places/OjekDriverIdle.h"
#include "tests/game/player/places/PlaceStreet.h"

namespace kv {
namespace {

using places_test::PlaceStreet;

engine::SpritePtr KeeperSprite() {
    // 80 × 160 pixels at 100 per unit, pivot at the feet.
    return engine::Sprite::Create(nullptr, {0, 0, 80, 160}, {0.5f, 0.0f}, 100.0f);
}

TEST(KeeperGrid, CoversTheSpriteExactly) {
    std::vector<engine::Vec3> rest;
    std::vector<engine::Vec2> uvs;
    std::vector<std::uint16_t> indices;
    // At 100 pixels per unit the picture is 0.8 by 1.6, so from its pivot x runs from -0.4 to 0.4
    // and y from 0 to 1.6. A grid of 16 by 24 cells needs 17 × 25 = 425 points, stored row by row
    // from the bottom left, and 384 × 6 = 2304 indices.
    KeeperActivityAnimation::BuildGrid(*KeeperSprite(), rest, uvs, indices);
    ASSERT_EQ(rest.size(), 425u);
    ASSERT_EQ(indices.size(), 2304u);
    EXPECT_FLOAT_EQ(rest.front().x, -0.4f);
    EXPECT_FLOAT_EQ(rest.front().y, 0.0f);
    EXPECT_FLOAT_EQ(rest.back().x, 0.4f);
    EXPECT_FLOAT_EQ(rest.back().y, 1.6f);
    // The first cell: (0, 17, 1) and (1, 17, 18).
    const std::uint16_t first[6] = {0, 17, 1, 1, 17, 18};
    EXPECT_TRUE(std::equal(first, first + 6, indices.begin()));
    EXPECT_EQ(*std::max_element(indices.begin(), indices.end()), 424);
}

TEST(KeeperGrid, TheFeetStayPutAndTalkingCalmsTheWork) {
    // The bottom row never lifts (nothing bends below the knees but the sway of the body).
    for (int a = 0; a <= 6; ++a) {
        const auto activity = static_cast<KeeperActivity>(a);
        for (float t : {0.3f, 1.7f, 4.2f})
            EXPECT_NEAR(KeeperActivityAnimation::Bend(activity, t, 0.0f, 0.5f, 0.0f).y, 0.0f, 1e-6f)
                << KeeperActivityName(activity);
    }
    // A cook's hands stir less while he talks; an eater's do not.
    auto handMotion = [](KeeperActivity activity, float talking) {
        // Adds up the vertical shift of one point, 0.83 across and 0.49 up the picture, over six
        // seconds. Absolute values keep upward and downward strokes from cancelling out.
        float sum = 0.0f;
        for (float t = 0.0f; t < 6.0f; t += 0.05f)
            sum += std::fabs(KeeperActivityAnimation::Bend(activity, t, talking, 0.83f, 0.49f).y);
        return sum;
    };
    EXPECT_LT(handMotion(KeeperActivity::Cooking, 1.0f),
              0.5f * handMotion(KeeperActivity::Cooking, 0.0f));
}

class KeeperTest : public PlaceStreet {
protected:
    // Needs a loaded street, since the keeper must already be there. The mesh is looked for only
    // after the next world step.
    KeeperActivityAnimation& Animate(const char* place, KeeperActivity activity,
                                     bool withSprite = true) {
        engine::GameObject& keeper = *world.Find(std::string(place) + "/Keeper");
        auto& sprite = keeper.AddComponent<engine::SpriteRenderer>();
        if (withSprite)
            sprite.SetSprite(KeeperSprite());
        auto& anim = keeper.AddComponent<KeeperActivityAnimation>();
        anim.Configure(activity);
        return anim;
    }
};

// Without a picture there is nothing to cut into a grid, so the plain renderer has to stay on.
TEST_F(KeeperTest, AKeeperWithoutAPictureStaysAPlainSprite) {
    Load({{"Warteg", "Bu Sari", 0.0f}});
    KeeperActivityAnimation& anim = Animate("Warteg", KeeperActivity::Cooking, false);
    world.Step();
    EXPECT_EQ(anim.AnimatedMesh(), nullptr);
    EXPECT_FALSE(world.Find("Warteg/Keeper")->GetComponent<engine::SpriteRenderer>()->forcedOff());
}

TEST_F(KeeperTest, FollowsTheClockStopsForTheDeadAndTalksWhileHisPlaceIsOpen) {
    Load({{"Warteg", "Bu Sari", 0.0f}, {"NasiPadang", "Uda Rizal", 30.0f}});
    KeeperActivityAnimation& cook = Animate("Warteg", KeeperActivity::Cooking);
    KeeperActivityAnimation& eater = Animate("NasiPadang", KeeperActivity::Eating);
    world.Step();
    ASSERT_NE(cook.AnimatedMesh(), nullptr);
    // The mesh now draws the figure, so the sprite is forced off; otherwise he would be drawn
    // twice.
    EXPECT_TRUE(world.Find("Warteg/Keeper")->GetComponent<engine::SpriteRenderer>()->forcedOff());
    EXPECT_NE(world.Find("Warteg/Keeper/Animated Keeper"), nullptr);
    const float start = cook.Elapsed();
    EXPECT_NEAR(start, 0.83f, 0.05f);  // one frame after its phase offset

    engine::Time::SetTimeScale(0.0f);
    world.Run(0.5);
    EXPECT_FLOAT_EQ(cook.Elapsed(), start);
    // The scale is global and would slow whatever runs next, so it goes back to 1.
    engine::Time::SetTimeScale(1.0f);

    dispatcher->OpenCurrent();
    world.Run(0.5);
    EXPECT_FLOAT_EQ(cook.Talking(), 1.0f);
    // An open dialog holds the life clock but not this one: the cook keeps moving while he talks.
    EXPECT_GT(cook.Elapsed(), start + 0.4f);
    dispatcher->Close();

    MovePlayer(30.0f);
    world.Step();
    dispatcher->OpenCurrent();
    ASSERT_EQ(dispatcher->Opened(), world.Find("NasiPadang")->GetComponent<LocationPoint2D>());
    world.Run(0.5);
    EXPECT_FLOAT_EQ(eater.Talking(), 0.0f);  // an eating figure never talks

    session->State().vitals.hp = 0;
    world.Step();
    const float frozen = cook.Elapsed();
    world.Run(0.5);
    EXPECT_FLOAT_EQ(cook.Elapsed(), frozen);
}

// The grid is bent only for a frame that draws it (the renderer refreshes the mesh first), and
// then each point exactly as its own bend at the keeper's clock.
TEST_F(KeeperTest, BendsTheGridOnlyWhenItIsDrawnAndThenAsEachPointBends) {
    Load({{"Warteg", "Bu Sari", 0.0f}});
    KeeperActivityAnimation& fixer = Animate("Warteg", KeeperActivity::Repairing);
    // With drawing switched off, running the world has to leave the points at rest, hence the
    // exact comparison below.
    ui.SetDrawsEveryFrame(false);
    world.Run(0.5);
    ASSERT_NE(fixer.AnimatedMesh(), nullptr);
    const engine::DynamicMesh& mesh = *fixer.AnimatedMesh();
    std::vector<engine::Vec3> rest;
    std::vector<engine::Vec2> uvs;
    std::vector<std::uint16_t> indices;
    KeeperActivityAnimation::BuildGrid(*KeeperSprite(), rest, uvs, indices);
    ASSERT_EQ(mesh.vertices().size(), rest.size());
    for (std::size_t i = 0; i < rest.size(); ++i) {
        ASSERT_EQ(mesh.vertices()[i].x, rest[i].x) << "undrawn, yet bent at " << i;
        ASSERT_EQ(mesh.vertices()[i].y, rest[i].y) << "undrawn, yet bent at " << i;
    }

    ui.Render();  // as a screenshot draws the frame
    const engine::Vec2 size = KeeperSprite()->WorldSize();
    for (int row = 0; row <= KeeperActivityAnimation::Rows; ++row) {
        for (int c = 0; c <= KeeperActivityAnimation::Columns; ++c) {
            const auto i =
                static_cast<std::size_t>(row * (KeeperActivityAnimation::Columns + 1) + c);
            // Bend takes its position as fractions of the picture, 0 to 1 both ways, and answers
            // in fractions too, so the result is scaled by 0.8 and 1.6 before it is added to the
            // resting point.
            const engine::Vec2 off = KeeperActivityAnimation::Bend(
                KeeperActivity::Repairing, fixer.Elapsed(), fixer.Talking(),
                static_cast<float>(c) / KeeperActivityAnimation::Columns,
                static_cast<float>(row) / KeeperActivityAnimation::Rows);
            ASSERT_FLOAT_EQ(mesh.vertices()[i].x, rest[i].x + off.x * size.x) << row << "," << c;
            ASSERT_FLOAT_EQ(mesh.vertices()[i].y, rest[i].y + off.y * size.y) << row << "," << c;
        }
    }
}

// The timing depends on the number of frames. With four, the first lasts until 0.95 and the second
// until 1.15, and by 2.2 the cycle has begun again; with three, the first ends at 0.8. No frames,
// or just one, give index 0.
TEST(OjekDriver, IdleFrames) {
    struct Case {
        int count;
        float clock;
        int frame;
    };
    const Case cases[] = {
        {0, 5.0f, 0},  {4, 0.0f, 0}, {4, 0.94f, 0}, {4, 0.95f, 1}, {4, 1.15f, 2}, {4, 1.9f, 3},
        {4, 2.09f, 3}, {4, 2.2f, 0}, {3, 0.79f, 0}, {3, 0.8f, 1},  {3, 2.5f, 0},  {1, 9.0f, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(OjekDriverIdle::FrameIndexAt(c.count, c.clock), c.frame)
            << c.count << " frames at " << c.clock;
}

TEST_F(PlaceStreet, TheDriverPuffsSmokeThatFadesAndRestsOutOfFocus) {
    Load({});
    engine::GameObject& driver = engine::GameObject::Create("Driver");
    driver.AddComponent<engine::SpriteRenderer>();
    auto& idle = driver.AddComponent<OjekDriverIdle>();
    idle.Configure({KeeperSprite(), KeeperSprite(), KeeperSprite(), KeeperSprite()},
                   KeeperSprite());
    world.Step();
    EXPECT_EQ(idle.VisibleSmoke(), 1);
    world.Run(0.5);  // a puff every 0.16 s while the first frame shows
    // Puffs at 0, 0.16, 0.32 and 0.48 s make four, or three if the last falls just outside the
    // run.
    EXPECT_GE(idle.VisibleSmoke(), 3);
    EXPECT_LE(idle.VisibleSmoke(), 4);
    auto alpha = [&](int i) {
        return driver.transform()
            .Find("Cigarette Smoke " + std::to_string(i))
            ->gameObject()
            .GetComponent<engine::SpriteRenderer>()
            ->color()
            .a;
    };
    EXPECT_GT(alpha(2), alpha(0));  // the older puff has faded more
    EXPECT_LT(alpha(0), 0.55f);
    const float firstY = driver.transform().Find("Cigarette Smoke 0")->localPosition().y;
    EXPECT_GT(firstY, 1.94f);  // and risen

    world.Run(0.6);
    const int frame = idle.FrameIndex();
    EXPECT_EQ(frame, 1);  // between 0.95 s and 1.15 s
    idle.OnApplicationFocus(false);
    // The clock stands near 1.1 s. Another second would carry it well past the second frame, so an
    // unchanged index means that losing focus stopped it.
    world.Run(1.0);
    EXPECT_EQ(idle.FrameIndex(), frame);
}

}  // namespace
}  // namespace kv
