#include "game/scenes/derode/OjolDriverMarker.h"

#include <gtest/gtest.h>

#include <vector>

namespace kv {
namespace {

using engine::Rect;
using engine::Vec2;

constexpr Vec2 Plate{168.0f, 38.0f};
constexpr float Arrow = 64.0f;

TEST(OjolDriverMarker, TheMarkerStaysWholeOnTheScreenAndItsArrowOverThePassenger) {
    // The HUD of a 1000 x 700 screen, 900 units high, its origin at the centre.
    const Rect hud = Rect::MinMax(-643.0f, -450.0f, 643.0f, 450.0f);
    struct Row {
        const char* name;
        Vec2 wanted;
        float pointX;
        Vec2 centre;
        float shift;
    };
    const std::vector<Row> rows = {
        {"mid-screen stays over the passenger", {100, 50}, 100, {100, 50}, 0},
        // Right edge: the plate's right side 12 units in, the arrow moved along it to the point.
        {"at the right edge", {590, 40}, 590, {547, 40}, 43},
        {"past the arrow's reach it stops at the plate's end", {640, 40}, 640, {547, 40}, 52},
        {"at the left edge", {-620, 40}, -620, {-547, 40}, -52},
        {"above the top comes down", {0, 445}, 0, {0, 419}, 0},
    };
    for (const Row& row : rows) {
        const OjolDriverMarker::Placement placed =
            OjolDriverMarker::Place(row.wanted, row.pointX, Plate, Arrow, hud);
        EXPECT_NEAR(placed.centre.x, row.centre.x, 0.01f) << row.name;
        EXPECT_NEAR(placed.centre.y, row.centre.y, 0.01f) << row.name;
        EXPECT_NEAR(placed.arrowShift, row.shift, 0.01f) << row.name;
        EXPECT_GE(placed.centre.x - Plate.x / 2, hud.xMin()) << row.name;
        EXPECT_LE(placed.centre.x + Plate.x / 2, hud.xMax()) << row.name;
    }
}

}  // namespace
}  // namespace kv
