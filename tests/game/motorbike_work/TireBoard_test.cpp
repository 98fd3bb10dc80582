// Where the tyre board's touches land: the leak under a finger, the patch picked up and let go.

#include "game/motorbike_work/TireBoard.h"

#include <gtest/gtest.h>

#include <cmath>

namespace kv {
namespace {

// Gives the point at a distance and direction from another, with 0 degrees along +x and 90 along
// +y. The tests use it to step just inside and just outside a touch radius.
engine::Vec2 Away(engine::Vec2 from, float distance, float degrees) {
    const float r = degrees * engine::kDeg2Rad;
    return {from.x + distance * std::cos(r), from.y + distance * std::sin(r)};
}

TEST(TireBoardTest, PatchSticksOnlyCloseToTheHole) {
    struct Row {
        float distance;
        bool lands;
    };
    // The edge lies between 44 and 46 units. Three directions are tried for each distance, so a
    // square hit area would fail: at 225 degrees, 46 units is only about 32.5 along each axis.
    const Row rows[] = {{0.0f, true}, {44.0f, true}, {46.0f, false}, {120.0f, false}};
    for (const Row& row : rows) {
        for (const float direction : {0.0f, 90.0f, 225.0f}) {
            const engine::Vec2 drop = Away(TireBoard::HolePosition, row.distance, direction);
            EXPECT_EQ(TireBoard::PatchLands(drop), row.lands) << row.distance << " @" << direction;
        }
    }
    EXPECT_TRUE(TireBoard::GrabsPatch(Away(TireBoard::LoosePatch, 44.0f, 30.0f)));
    EXPECT_FALSE(TireBoard::GrabsPatch(Away(TireBoard::LoosePatch, 46.0f, 30.0f)));
}

TEST(TireBoardTest, LeakIsTouchedWhereItIsDrawn) {
    // The visible leak sits at the bottom of the tyre.
    const engine::Vec2 bottom = TireBoard::LeakPoint(270.0f);
    EXPECT_NEAR(bottom.x, TireBoard::Center.x, 1e-3f);
    EXPECT_NEAR(bottom.y, TireBoard::Center.y - 125.0f, 1e-3f);
    // The leak's touch radius lies between 49 and 51, wider than the patch's.
    EXPECT_TRUE(TireBoard::TouchesLeak(Away(bottom, 49.0f, 10.0f), 270.0f));
    EXPECT_FALSE(TireBoard::TouchesLeak(Away(bottom, 51.0f, 10.0f), 270.0f));
    EXPECT_FALSE(TireBoard::TouchesLeak(bottom, 90.0f));  // the top of the tyre
}

TEST(TireBoardTest, SidewaysDragTurnsTheTyre) {
    // A drag turns the tyre 0.7 degrees per unit of x, to the right as positive: 100 gives 70 and
    // -30 gives -21. Vertical movement adds nothing.
    EXPECT_FLOAT_EQ(TireBoard::DragDegrees({0.0f, 0.0f}, {100.0f, 80.0f}), 70.0f);
    EXPECT_FLOAT_EQ(TireBoard::DragDegrees({10.0f, 0.0f}, {10.0f, -200.0f}), 0.0f);
    EXPECT_FLOAT_EQ(TireBoard::DragDegrees({10.0f, 0.0f}, {-20.0f, 0.0f}), -21.0f);
}

TEST(TireBoardTest, SandingCountsOnlyAroundTheHole) {
    EXPECT_TRUE(TireBoard::OnSandingArea(Away(TireBoard::HolePosition, 59.0f, 180.0f)));
    EXPECT_FALSE(TireBoard::OnSandingArea(Away(TireBoard::HolePosition, 61.0f, 180.0f)));
}

}  // namespace
}  // namespace kv
