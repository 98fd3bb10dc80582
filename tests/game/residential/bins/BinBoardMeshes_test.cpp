// What the boards draw, read back from their meshes by colour: each shape has a colour of its
// own, so a missing or extra one shows as a wrong count of its vertices.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/render/Color.h"
#include "engine/render/MeshBuilder.h"
#include "game/residential/bins/BinCarromGraphic.h"
#include "game/residential/bins/BinSnakesGraphic.h"

namespace kv {
namespace {

using engine::Color;

// A disc is drawn as a fan, so it has one vertex more than it has segments. The counts below are
// multiples of these two.
constexpr int Disc24 = 25;  // centre and corners of a 24-segment circle
constexpr int Disc32 = 33;

// Both sides are compared as Color32, the form in which the vertices hold their colour, so
// rounding from float affects both alike. Alpha is compared as well, which keeps apart shapes that
// differ in opacity alone.
int CountOf(const engine::MeshBuilder& mesh, Color color) {
    const engine::Color32 want = engine::ToColor32(color);
    int n = 0;
    for (const engine::DrawVertex& v : mesh.Vertices())
        n += v.color == want;
    return n;
}

// The rectangle is centred on the origin, so its right edge lies at half the width; the scaling
// test relies on that.
engine::MeshBuilder Draw(const engine::MeshGraphic& graphic, float width, float height) {
    engine::MeshBuilder mesh;
    graphic.OnPopulateMesh(mesh, engine::Rect{-width / 2, -height / 2, width, height}, 100);
    return mesh;
}

// These repeat the colours the graphic draws with. A colour changed there has to be changed here
// too, or its count falls to zero.
constexpr Color AimDot{1, 1, 0.8f, 0.65f};
constexpr Color Cue{0.86f, 0.65f, 0.34f, 1};
constexpr Color Master{0.96f, 0.96f, 0.86f, 1};
constexpr Color Target{1, 0.72f, 0.16f, 1};

TEST(BinBoardMeshesTest, CarromDrawsTheAimOnlyBeforeTheShotAndNoPocketedDisc) {
    BinCarromGraphic graphic;
    // With no round bound there are three plain rectangles of four corners each, 12 vertices.
    EXPECT_EQ(Draw(graphic, 724, 384).VertexCount(), 12) << "frame, felt and field alone";

    // A recorded winning flick: the target drops into a pocket and the master stays out.
    BinCarromRound round(22);
    // Aimed at the board's centre, as a touch there would.
    round.Aim(std::atan2(95.0f, 105.0f) * engine::kRad2Deg, 0.65f);
    // The master starts at (-105, -95), so the direction to the centre is (105, 95), an angle of
    // about 42 degrees.
    graphic.Bind(&round, nullptr);
    engine::MeshBuilder aiming = Draw(graphic, 724, 384);
    // The aim is a line of eight dots, 8 * 33 = 264 vertices, and the cue is a single rectangle.
    EXPECT_EQ(CountOf(aiming, AimDot), 8 * Disc32);
    EXPECT_EQ(CountOf(aiming, Cue), 4);
    EXPECT_EQ(CountOf(aiming, Master), Disc32);
    EXPECT_EQ(CountOf(aiming, Target), Disc32);
    // At least one disc for each pocket's product; the test leaves room for more shapes in the
    // same colour.
    for (int i = 0; i < 6; ++i)
        EXPECT_GE(CountOf(aiming, BinCarromGraphic::ItemColor(round.Product(i))), Disc32) << i;

    ASSERT_TRUE(round.Shoot());
    // Thirty seconds is more than a round can last, so the flick is over after this one call.
    round.Advance(30);
    ASSERT_TRUE(round.Won());
    engine::MeshBuilder after = Draw(graphic, 724, 384);
    EXPECT_EQ(CountOf(after, AimDot), 0);
    EXPECT_EQ(CountOf(after, Cue), 0);
    EXPECT_EQ(CountOf(after, Master), Disc32);
    EXPECT_EQ(CountOf(after, Target), 0) << "the pocketed target leaves the board";
}

TEST(BinBoardMeshesTest, CarromBoardScalesWithItsRectangle) {
    BinCarromRound round(22);
    BinCarromGraphic graphic;
    graphic.Bind(&round, nullptr);
    const engine::MeshBuilder mesh = Draw(graphic, 724 * 2, 384 * 2);
    float right = 0;
    for (const engine::DrawVertex& v : mesh.Vertices())
        right = std::max(right, v.position.x);
    EXPECT_FLOAT_EQ(right, 724.0f) << "the frame's edge at 362 board units, doubled";
}

TEST(BinBoardMeshesTest, DiceShowADashThenTheirPips) {
    constexpr Color Pip{0.08f, 0.15f, 0.11f, 1};
    BinSnakesRound round(6);
    BinSnakesGraphic dice;
    // The three flags choose the layers: dice, then links with the token, then tiles. Each test
    // switches on one of them.
    dice.Bind(&round, true, false, false);
    EXPECT_EQ(CountOf(Draw(dice, 180, 90), Pip), 8) << "a dash of four corners on each die";
    ASSERT_TRUE(round.Roll());
    round.Advance(0.9);
    // The dash shares the pips' colour, so this count also proves that it is gone. A total of 7
    // would give 7 * 25 = 175 vertices.
    EXPECT_EQ(CountOf(Draw(dice, 180, 90), Pip), round.Total() * Disc24) << "a pip per point";
}

TEST(BinBoardMeshesTest, LayersSplitTilesFromLinksAndToken) {
    constexpr Color ZonkTile{0.36f, 0.12f, 0.12f, 1};
    constexpr Color Ladder{1, 0.78f, 0.25f, 0.65f};
    constexpr Color TokenBlue{0.15f, 0.8f, 1, 1};
    BinSnakesRound round(6);
    BinSnakesGraphic tiles;
    tiles.Bind(&round, false, false, true);
    const engine::MeshBuilder board = Draw(tiles, 900, 430);
    // Four tiles of four corners each.
    EXPECT_EQ(CountOf(board, ZonkTile), 4 * 4);
    EXPECT_EQ(CountOf(board, Ladder), 0);
    EXPECT_EQ(CountOf(board, TokenBlue), 0);

    BinSnakesGraphic overlay;
    overlay.Bind(&round, false, true, false);
    const engine::MeshBuilder top = Draw(overlay, 900, 430);
    EXPECT_EQ(CountOf(top, ZonkTile), 0);
    // Three ladders of 13 rectangles each, so 3 * 13 * 4 = 156 vertices.
    EXPECT_EQ(CountOf(top, Ladder), 3 * (2 + 11) * 4) << "two rails and eleven rungs a ladder";
    EXPECT_EQ(CountOf(top, TokenBlue), Disc24);
}

}  // namespace
}  // namespace kv
