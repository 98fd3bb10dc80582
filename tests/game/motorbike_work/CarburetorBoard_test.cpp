// The carburettor board: the handle under the finger and a drag turned into a wire move.

#include "game/motorbike_work/CarburetorBoard.h"

#include <gtest/gtest.h>

namespace kv {
namespace {

// A carburettor job at its wire step, the wire level with the bore.
WorkshopAccount LevelWire() {
    WorkshopAccount w;
    w.carburetorJobs = 1;
    w.StartRepair(WorkshopJob::Carburetor);
    w.repairStep = 1;
    w.wireAlignment = 0.0f;
    return w;
}

TEST(CarburetorBoardTest, HandleFollowsTheWire) {
    WorkshopAccount w = LevelWire();
    const engine::Vec2 rest = CarburetorBoard::HandlePosition(w);
    EXPECT_FLOAT_EQ(rest.x, -185.0f);
    EXPECT_FLOAT_EQ(rest.y, 0.0f);
    EXPECT_TRUE(CarburetorBoard::GrabsHandle(w, {rest.x + 74.0f, rest.y}));
    EXPECT_FALSE(CarburetorBoard::GrabsHandle(w, {rest.x + 76.0f, rest.y}));
    w.wireDepth = 0.5f;
    w.wireAlignment = 0.45f;  // the wire drawn as high as it really is
    const engine::Vec2 moved = CarburetorBoard::HandlePosition(w);
    EXPECT_FLOAT_EQ(moved.x, -135.0f);
    EXPECT_FLOAT_EQ(moved.y, 31.5f);
    EXPECT_FALSE(CarburetorBoard::GrabsHandle(w, {rest.x, rest.y - 50.0f}));
}

TEST(CarburetorBoardTest, BrokenJetBendsTheTip) {
    WorkshopAccount w = LevelWire();
    w.wireDepth = 0.5f;
    const engine::Vec2 tip = CarburetorBoard::TipPosition(w);
    EXPECT_FLOAT_EQ(tip.x, 110.0f);
    w.stage = TireJobStage::Failed;
    const engine::Vec2 bent = CarburetorBoard::TipPosition(w);
    EXPECT_FLOAT_EQ(bent.x, tip.x - 18.0f);
    EXPECT_FLOAT_EQ(bent.y, tip.y + 28.0f);
}

TEST(CarburetorBoardTest, LongFlickStillPushesOneStep) {
    WorkshopAccount w = LevelWire();
    const engine::Vec2 move = CarburetorBoard::DragMove({-185.0f, 0.0f}, {-55.0f, 0.0f});
    EXPECT_FLOAT_EQ(move.x, 0.5f);
    ASSERT_TRUE(w.MoveWire(move.x, move.y));
    EXPECT_FLOAT_EQ(w.wireDepth, 0.12f);
    const engine::Vec2 lift = CarburetorBoard::DragMove({0.0f, 0.0f}, {0.0f, 35.0f});
    ASSERT_TRUE(w.MoveWire(lift.x, lift.y));
    EXPECT_FLOAT_EQ(w.wireAlignment, 0.5f);
}

}  // namespace
}  // namespace kv
