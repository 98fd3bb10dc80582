// Where a keeper's debt balloon sits: over his head, inside the safe area, clear of the HUD.

#include "game/phone/speech/DebtBubbleLayout.h"

#include <gtest/gtest.h>

#include <vector>

namespace kv {
namespace {

using Layout = DebtBubbleLayout;

// A 1600 x 900 canvas whose safe area is all of it.
constexpr engine::Vec2 kCanvas{1600, 900};
constexpr engine::Vec2 kSafeMin{-800, -450};
constexpr engine::Vec2 kSafeMax{800, 450};
constexpr engine::Vec2 kBalloon{Layout::Width, Layout::MinHeight};

TEST(DebtBubbleLayoutTest, OnlyAKeeperInFrontAndInViewHasABalloon) {
    struct Case {
        engine::Vec3 viewport;
        bool shown;
    };
    const Case cases[] = {
        {{0.5f, 0.5f, 10}, true},   {{0.0f, 1.0f, 10}, true},    {{1.0f, 0.0f, 10}, true},
        {{1.01f, 0.5f, 10}, false}, {{0.5f, -0.01f, 10}, false}, {{0.5f, 0.5f, -10}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Layout::OnScreen(c.viewport), c.shown) << c.viewport.x << " " << c.viewport.y;
}

TEST(DebtBubbleLayoutTest, LiftedOverTheKeeperWithTheTailUnderIt) {
    const Layout::Placement p =
        Layout::Place({0.5f, 0.5f, 10}, kCanvas, kSafeMin, kSafeMax, kBalloon);
    EXPECT_FLOAT_EQ(p.balloon.x, 0.0f);
    EXPECT_FLOAT_EQ(p.balloon.y, Layout::Lift);
    EXPECT_FLOAT_EQ(p.tailX, 0.0f);
    EXPECT_FLOAT_EQ(Layout::Height(40.0f), Layout::MinHeight);
    EXPECT_FLOAT_EQ(Layout::Height(100.0f), 134.0f);
}

TEST(DebtBubbleLayoutTest, AtTheScreenEdgeTheBalloonStaysTenInsideAndItsTailPointsOut) {
    // The keeper at the right edge: the balloon's right side 10 units inside.
    const Layout::Placement right =
        Layout::Place({1.0f, 0.5f, 10}, kCanvas, kSafeMin, kSafeMax, kBalloon);
    EXPECT_FLOAT_EQ(right.balloon.x + kBalloon.x / 2, 800.0f - 10.0f);
    EXPECT_FLOAT_EQ(right.tailX, kBalloon.x / 2 - Layout::TailInset);
    const Layout::Placement left =
        Layout::Place({0.0f, 0.5f, 10}, kCanvas, kSafeMin, kSafeMax, kBalloon);
    EXPECT_FLOAT_EQ(left.balloon.x - kBalloon.x / 2, -800.0f + 10.0f);
    EXPECT_FLOAT_EQ(left.tailX, -(kBalloon.x / 2 - Layout::TailInset));
    // A keeper near the top keeps the balloon under the HUD's top row.
    const Layout::Placement high =
        Layout::Place({0.5f, 0.95f, 10}, kCanvas, kSafeMin, kSafeMax, kBalloon);
    EXPECT_FLOAT_EQ(high.balloon.y, 450.0f - kBalloon.y - Layout::TopMargin);
}

TEST(DebtBubbleLayoutTest, ASafeAreaInsetMovesTheLimits) {
    // A notch of 60 on the left: the safe area is 1540 wide, centred 30 to the right.
    const Layout::Placement p =
        Layout::Place({0.0f, 0.5f, 10}, kCanvas, {-740, -450}, {800, 450}, kBalloon);
    EXPECT_FLOAT_EQ(p.balloon.x - kBalloon.x / 2, -770.0f + 10.0f);
}

TEST(DebtBubbleLayoutTest, ABalloonSlidesAsideOfAHudPanelOrDropsUnderIt) {
    // The money panel at the top right.
    const std::vector<Layout::Box> hud{{{456, 234}, {776, 294}}};
    // Just reaching under the panel: sliding left keeps the tail on the keeper.
    const Layout::Placement aside =
        Layout::Place({0.7f, 0.9f, 10}, kCanvas, kSafeMin, kSafeMax, kBalloon, hud);
    EXPECT_LE(aside.balloon.x + kBalloon.x / 2, 456.0f - Layout::PanelGap + 0.01f);
    EXPECT_FLOAT_EQ(aside.balloon.x + aside.tailX, 0.7f * 1600 - 800) << "the tail on the keeper";
    // Right under it: too far for the tail, so the balloon goes below the panel.
    const Layout::Placement under =
        Layout::Place({0.9f, 0.9f, 10}, kCanvas, kSafeMin, kSafeMax, kBalloon, hud);
    EXPECT_LE(under.balloon.y + kBalloon.y, 234.0f - Layout::PanelGap + 0.01f);
    // Far from it nothing moves.
    const Layout::Placement free =
        Layout::Place({0.3f, 0.9f, 10}, kCanvas, kSafeMin, kSafeMax, kBalloon, hud);
    EXPECT_FLOAT_EQ(free.balloon.x, 0.3f * 1600 - 800);
}

}  // namespace
}  // namespace kv
