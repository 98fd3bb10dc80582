// The gear board's pick-up and drop rules and what its status line says.

#include "game/motorbike_work/EngineGearBoard.h"

#include <gtest/gtest.h>

namespace kv {
namespace {

// A drop snaps to a shaft when it is less than 36 away, and the tray begins strictly below y =
// -90. Both limits are exclusive, so a drop exactly on either one is rejected.
TEST(EngineGearBoardTest, DropGoesToTheNearestShaftTheTrayOrNowhere) {
    const float sx = static_cast<float>(EngineGearPuzzle::ShaftX(0));
    const float sy = static_cast<float>(EngineGearPuzzle::ShaftY(0));
    struct Row {
        const char* what;
        engine::Vec2 drop;
        int target;
    };
    // The drop 5 left of shaft 1 is about 59.7 from shaft 0, so it must resolve to shaft 1.
    const Row rows[] = {
        {"on the shaft", {sx, sy}, 0},
        {"35.9 away", {sx, sy + 35.9f}, 0},
        {"36 away", {sx, sy + 36.0f}, EngineGearBoard::Rejected},
        {"between two shafts, nearer the second",
         {static_cast<float>(EngineGearPuzzle::ShaftX(1)) - 5.0f,
          static_cast<float>(EngineGearPuzzle::ShaftY(1))},
         1},
        {"in the tray", {0.0f, -90.5f}, EngineGearBoard::Tray},
        {"on the tray's edge", {0.0f, -90.0f}, EngineGearBoard::Rejected},
        {"above the tray", {200.0f, -60.0f}, EngineGearBoard::Rejected},
    };
    for (const Row& row : rows)
        EXPECT_EQ(EngineGearBoard::DropTarget(row.drop), row.target) << row.what;
}

// The reach is wider than the gear itself: gear 0 has radius 20 but is still picked 29 from its
// centre and no longer at 31, and gear 1, of radius 44, is picked at 49.
TEST(EngineGearBoardTest, PressPicksTheLooseGearUnderIt) {
    EngineGearPuzzle puzzle;
    puzzle.Place(1, 0);
    struct Row {
        engine::Vec2 press;
        int gear;
    };
    const Row rows[] = {
        {{-210.0f, -150.0f + 29.0f}, 0},  // gear 0 in the tray
        {{-210.0f, -150.0f + 31.0f}, EngineGearBoard::NoGear},
        {{-105.0f, 66.0f + 49.0f}, 1},  // gear 1 on shaft 0
        {{210.0f, -150.0f}, 3},
        {{-150.0f, 40.0f}, EngineGearBoard::NoGear},  // the motor stays put
    };
    for (const Row& row : rows)
        EXPECT_EQ(EngineGearBoard::GearAt(puzzle, row.press), row.gear)
            << row.press.x << "," << row.press.y;
}

// Evaluate(-1) leaves no gear out. Gear 0 on shaft 0 turns along with the motor, hence 2 of 6,
// while gear 1 there is too large and jams.
TEST(EngineGearBoardTest, StatusAndPlacementNotices) {
    EngineGearPuzzle puzzle;
    puzzle.Place(0, 0);
    EXPECT_EQ(EngineGearBoard::PlacementNotice(puzzle.Evaluate(-1)),
              "Baru 2 dari 6 roda berputar. Sambungkan sisanya.");
    EXPECT_EQ(EngineGearBoard::Status(puzzle.Evaluate(-1)), "Berputar 2 / 6");
    EngineGearPuzzle jammed;
    jammed.Place(1, 0);
    EXPECT_EQ(EngineGearBoard::PlacementNotice(jammed.Evaluate(-1)),
              "Susunan macet. Pindahkan roda yang diameternya tidak pas.");
    EXPECT_EQ(EngineGearBoard::Status(jammed.Evaluate(-1)), "MACET! Roda saling menumpuk.");
    EngineGearPuzzle whole;
    for (int gear = 0; gear < 4; ++gear)
        whole.Place(gear, gear);
    EXPECT_EQ(EngineGearBoard::PlacementNotice(whole.Evaluate(-1)),
              "Semua roda berputar! Tekan Tes putaran.");
}

// Evaluating with gear 2 left out breaks the train after gear 1, so the motor, gear 0 and gear 1
// are the 3 still turning.
TEST(EngineGearBoardTest, GearInTheHandLeavesThePreviewAndBlocksTheTest) {
    EngineGearPuzzle whole;
    for (int gear = 0; gear < 4; ++gear)
        whole.Place(gear, gear);
    // The last two arguments are whether a gear is held and whether the player is alive.
    EXPECT_TRUE(EngineGearBoard::CanTest(whole.Evaluate(-1), false, true));
    const EngineGearPuzzle::Drive holding = whole.Evaluate(2);
    EXPECT_EQ(EngineGearBoard::Status(holding), "Berputar 3 / 6");
    EXPECT_FALSE(EngineGearBoard::CanTest(holding, true, true));
    // Even a complete train waits while a gear is held over it, and for a living player.
    EXPECT_FALSE(EngineGearBoard::CanTest(whole.Evaluate(-1), true, true));
    EXPECT_FALSE(EngineGearBoard::CanTest(whole.Evaluate(-1), false, false));
}

}  // namespace
}  // namespace kv
