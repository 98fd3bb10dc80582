/*
 * Builds houses from level plans and checks the pieces, colliders, camera and see-through walls
 * that result. A plan becomes a list of labelled pieces, and a wall entry leads by index to its
 * piece, which leads on to its collider and its drawn instance. Wall transparency depends on where
 * the camera stands, so those tests first let it settle over the player. The last test covers the
 * exit plate's drawn image.
 */
#include "game/residential/burglary/StealthHouse.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/residential/burglary/ExitPlate.h"

namespace kv {
namespace {

using engine::Vec3;

// Starts from level 1 and changes only the two values that decide where the door and the wall
// pictures go. The plan is not validated here, so callers choose values within bounds.
StealthLevels::LayoutEdit PlanWithEntrance(float x, float tvX) {
    StealthLevels::LayoutEdit plan = StealthLevels::Defaults(1);
    plan.start.x = x;
    plan.tvX = tvX;
    return plan;
}

// The edges are worked out from centre and full width, so a wall centred at -4.41 and 7.18 wide
// ends at -4.41 + 3.59 = -0.82.
float East(const StealthHouse::Piece& p) {
    return p.center.x + p.size.x / 2;
}
float West(const StealthHouse::Piece& p) {
    return p.center.x - p.size.x / 2;
}

TEST(StealthHouseTest, TheNorthWallLeavesTheDoorItsGap) {
    const StealthHouse house(PlanWithEntrance(0, -0.1f));
    const StealthHouse::Piece* left = house.Find("Utara kiri");
    const StealthHouse::Piece* right = house.Find("Utara kanan");
    ASSERT_TRUE(left && right);
    // The north wall runs from -8 to 8 with a gap of 1.64 around the entrance at 0, which leaves
    // (16 - 1.64) / 2 = 7.18 for each side.
    EXPECT_NEAR(left->size.x, 7.18f, 1e-5f);
    EXPECT_NEAR(right->size.x, 7.18f, 1e-5f);
    EXPECT_NEAR(left->center.x, -4.41f, 1e-5f);
    EXPECT_NEAR(right->center.x, 4.41f, 1e-5f);
    EXPECT_NEAR(East(*left), -0.82f, 1e-5f);
    EXPECT_NEAR(West(*right), 0.82f, 1e-5f);
    // The solid door fills the gap; its frame and handle are decor.
    const StealthHouse::Piece* door = house.Find("Pintu masuk");
    ASSERT_TRUE(door);
    EXPECT_TRUE(door->solid);
    EXPECT_GE(door->collider, 0);
    // A collider index of -1 marks a piece that is drawn but stops nobody.
    for (const char* decor : {"Kusen atas pintu", "Kusen pintu", "Gagang pintu"})
        EXPECT_EQ(house.Find(decor)->collider, -1) << decor;
}

TEST(StealthHouseTest, PicturesNearTheDoorAreLeftOut) {
    struct Row {
        float entrance, tvX;
        std::vector<float> pictures;  // x of each "Gambar", in build order
    };
    const Row rows[] = {
        // |(-4.3 - 1.75) - (-6)| = 0.05: no left picture; the third moves to the west side.
        {-6, -4.3f, {-2.55f, -4.55f}},
        {0, -0.1f, {-1.85f, 1.65f, 4.7f}},
        // The third's own clearance: 4.7 is 1.1 from an entrance at 3.6.
        {3.6f, -4.5f, {-6.25f, -2.75f}},
    };
    for (const Row& row : rows) {
        const StealthHouse house(PlanWithEntrance(row.entrance, row.tvX));
        // The count is asserted first because Find with an index past the last picture would have
        // nothing to return.
        ASSERT_EQ(house.Count("Gambar"), static_cast<int>(row.pictures.size())) << row.entrance;
        EXPECT_EQ(house.Count("Bingkai dinding"), house.Count("Gambar"));
        for (std::size_t i = 0; i < row.pictures.size(); ++i)
            EXPECT_NEAR(house.Find("Gambar", static_cast<int>(i))->center.x, row.pictures[i], 1e-5f)
                << row.entrance << " picture " << i;
    }
}

TEST(StealthHouseTest, WallsAreTheOuterFiveThenThePlansPartitionsAsColliders) {
    const StealthHouse house(StealthLevels::Defaults(1));
    const std::vector<std::string> expected = {
        "Utara kiri",    "Utara kanan",   "Selatan",       "Barat",         "Timur",
        "Sekat ruangan", "Sekat ruangan", "Sekat ruangan", "Sekat ruangan", "Sekat ruangan"};
    // The order matters to callers that address walls by index: five outer walls first, then
    // partitions in plan order.
    ASSERT_EQ(house.Walls().size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(house.Pieces()[house.Walls()[i].piece].label, expected[i]);
    // The partition (-8, -1.25) -> (3, -1.25) as the queries see it.
    const StealthHouse::Piece& partition = house.Pieces()[house.Walls()[8].piece];
    const engine::Bounds& box = house.Physics().Box(partition.collider).bounds;
    EXPECT_NEAR(box.center.x, -2.5f, 1e-5f);
    EXPECT_NEAR(box.center.z, -1.25f, 1e-5f);
    EXPECT_NEAR(box.extents.x, 5.5f, 1e-5f);
    EXPECT_NEAR(box.extents.z, 0.14f, 1e-5f);
    // Colliders: the floor, the outer walls, the door, the partitions, the television table and
    // the four solid pieces of the bedroom; nothing else stops a walker or a look.
    EXPECT_EQ(house.Physics().BoxCount(), 1u + 5 + 1 + 5 + 1 + 4);
}

TEST(StealthHouseTest, TheNeighbourhoodIsComplete) {
    const StealthHouse house(StealthLevels::Defaults(3));
    EXPECT_EQ(house.Count("Sambungan paving"), 35);
    EXPECT_EQ(house.Count("Rumah tetangga"), 6);
    EXPECT_EQ(house.Count("Atap genteng"), 12);
    EXPECT_EQ(house.Count("Pot"), 9);  // three by the house, one at each neighbour's gate
    const StealthHouse::Piece* joint = house.Find("Sambungan paving");
    // Find without an index gives the first piece with that label, so this is where the row of
    // joints begins.
    EXPECT_NEAR(joint->center.x, -25.5f, 1e-5f);
    EXPECT_TRUE(joint->neighbourhood);
    EXPECT_FALSE(house.Find("Lantai")->neighbourhood);
    for (const StealthHouse::Piece& piece : house.Pieces()) {
        if (piece.neighbourhood) {
            // The street is scenery only, and a collider out there would take part in the house's
            // movement and sight queries.
            EXPECT_EQ(piece.collider, -1) << piece.label;
        }
    }
}

// A camera settled over the player, as after a few frames of following.
void Settle(StealthHouse& house, Vec3 player) {
    // The camera eases toward its target, so one call is not enough. 240 steps of 1/60 s give it
    // four seconds.
    for (int i = 0; i < 240; ++i)
        house.FollowCamera(player, 1.0f / 60.0f);
}

class SeeThroughTest : public ::testing::Test {
protected:
    SeeThroughTest() : house(StealthLevels::Defaults(1)) {
        Settle(house, player);
        for (std::size_t i = 0; i < house.Walls().size(); ++i) {
            // Exact comparison works because -1.25 has an exact float value. The index found here
            // is used by the tests below.
            if (house.Pieces()[house.Walls()[i].piece].center.z == -1.25f)
                partition = i;
        }
    }
    const engine::MeshInstance3D& Instance(std::size_t wall) const {
        // Follows wall to piece to instance on each call, so the tests read the colour and
        // material as the last refresh left them.
        return house.Scene().instances[house.Pieces()[house.Walls()[wall].piece].instance];
    }
    int SeeThroughCount() const {
        int n = 0;
        for (const StealthHouse::WallEntry& w : house.Walls())
            n += w.seeThrough ? 1 : 0;
        return n;
    }

    StealthHouse house;
    // Declared after the house, yet already set when the constructor body passes it to Settle,
    // since all members are initialised before the body runs.
    Vec3 player{-4, 0, -4};  // in the south room, nothing between him and the camera
    std::size_t partition = 0;
};

TEST_F(SeeThroughTest, AWallHidingOnlyAResidentTurnsAndTurnsBack) {
    // The partition is centred on z -1.25 and 0.28 thick, so its far face is at -1.11. A resident
    // at -0.95 stands just behind it as seen from the camera, while one at -2.5 stands on the near
    // side.
    const Vec3 behind[] = {{-4, 0, -0.95f}};
    house.RefreshWallTransparency(player, behind);
    ASSERT_TRUE(house.Walls()[partition].seeThrough);
    EXPECT_EQ(SeeThroughCount(), 1);
    EXPECT_FLOAT_EQ(Instance(partition).color.a, StealthHouse::SeeThroughAlpha);
    // The blend mode has to change along with the alpha, because an opaque material would ignore
    // the alpha value.
    EXPECT_EQ(Instance(partition).materials[0].blend, engine::BlendMode::Alpha);
    EXPECT_EQ(house.WallChanges(), 1);

    house.RefreshWallTransparency(player, behind);
    EXPECT_EQ(house.WallChanges(), 1) << "an unchanged wall is left alone";

    const Vec3 inFront[] = {{-4, 0, -2.5f}};
    house.RefreshWallTransparency(player, inFront);
    EXPECT_FALSE(house.Walls()[partition].seeThrough);
    EXPECT_FLOAT_EQ(Instance(partition).color.a, 1.0f);
    EXPECT_EQ(Instance(partition).materials[0].blend, engine::BlendMode::Opaque);
    EXPECT_EQ(house.WallChanges(), 2);
}

TEST_F(SeeThroughTest, APersonOutsideTheViewNeverTurnsAWall) {
    const StealthHouse::Piece& wall = house.Pieces()[house.Walls()[partition].piece];
    // Taken as a copy, so it stays the same while the house's aspect is changed below.
    const engine::Bounds bounds = house.Physics().Box(wall.collider).bounds;
    const Vec3 resident{2.5f, 0, -0.95f};
    // On a wide picture the wall hides him; on a narrow one he is off the side of it.
    EXPECT_TRUE(house.OccludesActor(bounds, resident));
    // Only the picture's shape changes here. The resident, the wall and the camera stay put, so
    // the different answer comes from the view's side edges alone.
    house.SetAspect(0.5f);
    EXPECT_FALSE(house.OccludesActor(bounds, resident));
    const Vec3 residents[] = {resident};
    house.RefreshWallTransparency(player, residents);
    EXPECT_EQ(SeeThroughCount(), 0);
    // Behind the camera is never in view either.
    EXPECT_FALSE(house.OccludesActor(bounds, house.View().position - house.View().Forward() * 3));
}

TEST(StealthHouseCameraTest, TheCameraRestsOverTheEntranceAndFollowsSmoothly) {
    StealthHouse house(StealthLevels::Defaults(2));
    const Vec3 offset = house.CameraOffset();
    // The camera aims 0.55 above its target from 18 units back. Forward has length 1, so
    // projecting that offset onto it gives 0.55 times forward's height minus 18.
    EXPECT_NEAR(Dot(offset, house.View().Forward()), 0.55f * house.View().Forward().y - 18, 1e-4f);
    EXPECT_EQ(house.View().position, house.Entrance() + offset);
    const Vec3 target{2, 0, 1};
    // A single frame must leave the camera well short of the new target, and the settling after it
    // shows that the easing does arrive.
    house.FollowCamera(target, 1.0f / 60.0f);
    const float first = Distance(house.View().position, target + offset);
    EXPECT_GT(first, 0.5f) << "no jump in one frame";
    Settle(house, target);
    EXPECT_LT(Distance(house.View().position, target + offset), 1e-3f);
}

}  // namespace
}  // namespace kv

namespace kv {
namespace {

// The plate reads as a green board with light letters across its middle and rounded corners.
TEST(ExitPlateTest, AGreenBoardWithTheWordAcrossItsMiddle) {
    const engine::PixelImage plate = ExitPlate::Draw();
    ASSERT_EQ(plate.Width(), ExitPlate::Width);
    ASSERT_EQ(plate.Height(), ExitPlate::Height);
    EXPECT_EQ(plate.At(0, 0).a, 0) << "rounded corner";
    // This pixel is centred across the plate but near its edge, clear of the letters, so it shows
    // the plain board colour.
    const engine::Color32 board = plate.At(ExitPlate::Width / 2, 8);
    EXPECT_EQ(board, (engine::Color32{22, 88, 49, 255}));
    int inkMiddle = 0;
    int inkOutside = 0;
    for (int y = 0; y < ExitPlate::Height; ++y) {
        for (int x = 0; x < ExitPlate::Width; ++x) {
            // The board's red is 22 and the letters are light, so a red value above 200 picks out
            // the letters alone.
            const bool ink = plate.At(x, y).r > 200;
            // The middle band leaves out an eighth of the height at each edge. Any light pixel
            // outside it would mean that the word has grown or slipped.
            const bool middle = y > ExitPlate::Height / 8 && y < ExitPlate::Height * 7 / 8;
            (middle ? inkMiddle : inkOutside) += ink ? 1 : 0;
        }
    }
    EXPECT_GT(inkMiddle, 1500) << "six letters' worth of strokes";
    EXPECT_EQ(inkOutside, 0);
    EXPECT_EQ(ExitPlate::Picture().get(), ExitPlate::Picture().get()) << "made once";
}

}  // namespace
}  // namespace kv
