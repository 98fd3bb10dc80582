/*
 * Checks the placing of a charge button in two steps: first beside an anchor, to its left or above
 * it, then raised until it no longer comes too near other buttons. Both steps are plain arithmetic
 * on sizes and rectangles, so no scene is needed.
 */
#include "game/phone/ui/ChargeButtonLayout.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using engine::Rect;
using engine::Vec2;
using kv::ChargeButtonLayout;

TEST(ChargeButtonLayoutTest, StandsLeftOfItsAnchorOrAboveItWhileRiding) {
    struct Case {
        bool above;
        Vec2 want;
    };
    // A 132 x 132 anchor at (0, 0) and the 160 x 72 button.
    for (Case c :
         {Case{false, {-(132 + 160) / 2.0f - 10, 0}}, Case{true, {-16, (132 + 72) / 2.0f + 10}}}) {
        const Vec2 at = ChargeButtonLayout::Beside({0, 0}, {132, 132}, {160, 72}, c.above);
        EXPECT_FLOAT_EQ(at.x, c.want.x) << c.above;
        EXPECT_FLOAT_EQ(at.y, c.want.y) << c.above;
    }
}

TEST(ChargeButtonLayoutTest, ClimbsClearOfTheButtonsItWouldTouch) {
    const Rect button{0, 0, 160, 72};
    struct Case {
        const char* what;
        std::vector<Rect> others;
        float rise;
    };
    // In the stack case the lower button ends at 90, so the first lift is 100. The raised button
    // then spans 100 to 172 and meets the one at 120 to 170, which takes the lift to 180.
    const Case cases[] = {
        {"nothing near", {{300, 0, 100, 100}}, 0},
        {"a gap's width away stays", {{170, 0, 100, 100}}, 0},
        {"just inside the gap climbs", {{169, 0, 100, 100}}, 100 + 10},
        {"one under it", {{20, -20, 60, 60}}, 40 + 10},
        // Lifted over the first, it meets the second, listed before it: the scan restarts.
        {"a stack, in any order", {{0, 120, 160, 50}, {0, -10, 160, 100}}, 170 + 10},
        {"one far above is left alone", {{0, 400, 160, 50}}, 0},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(ChargeButtonLayout::Climb(button, c.others), c.rise) << c.what;
}

}  // namespace
