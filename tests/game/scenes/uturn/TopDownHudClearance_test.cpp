#include "game/scenes/uturn/TopDownHudClearance.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace kv {
namespace {

using engine::Rect;
using engine::Vec2;

constexpr float Gap = 8.0f;
constexpr Vec2 Label{120.0f, 40.0f};  // half of the 240 x 80 money label

// The HUD's lower right corner in canvas units (900 high): run, whistle and bag buttons, and
// the sleep button under them, for a screen `width` units wide.
std::vector<Rect> CornerButtons(float width) {
    const auto fromRight = [&](float right, float bottom, float w, float h) {
        return Rect{width - right - w, bottom, w, h};
    };
    return {fromRight(40, 128, 132, 132), fromRight(190, 118, 132, 132),
            fromRight(352, 124, 108, 108), fromRight(24, 20, 200, 84)};
}

Rect Allowed(float width) {
    return Rect::MinMax(12 + Label.x, 20 + Label.y, width - 12 - Label.x, 900 - 225 - Label.y);
}

TEST(TopDownHudClearance, APieceGoesToTheNearestFreeSpot) {
    const std::vector<Rect> blocks = CornerButtons(1600);
    const Rect allowed = Allowed(1600);
    struct Row {
        const char* name;
        Vec2 wanted;
        Rect allowed;
        Vec2 expected;
    };
    const std::vector<Row> rows = {
        {"free spot stays", {800, 400}, allowed, {800, 400}},
        {"off the top comes down to the band", {800, 800}, allowed, {800, 635}},
        {"off the left edge comes in", {0, 400}, allowed, {132, 400}},
        // Over the whistle (y 118..250), wide enough to reach the run button: above both.
        {"over the whistle rises above the row", {1344, 230}, allowed, {1344, 308}},
        // Low over the bag (y 124..232): under it is the shortest way.
        {"low over the bag drops under it", {1150, 160}, allowed, {1150, 76}},
        // Nothing above the band: beside the whistle it meets the bag, so beside both.
        {"a low band sends it past two blocks",
         {1344, 230},
         Rect::MinMax(132, 60, 1468, 240),
         {1012, 230}},
    };
    for (const Row& row : rows) {
        const Vec2 got =
            TopDownHudClearance::NearestClear(row.wanted, Label, row.allowed, blocks, Gap);
        EXPECT_NEAR(got.x, row.expected.x, 0.01f) << row.name;
        EXPECT_NEAR(got.y, row.expected.y, 0.01f) << row.name;
    }
}

// Wherever the player stands at the three laptop screens, the label lands on the screen,
// clear of every button.
TEST(TopDownHudClearance, EveryWantedSpotEndsClearAtEveryScreen) {
    for (const float aspect : {1366.0f / 768.0f, 1600.0f / 900.0f, 1000.0f / 700.0f}) {
        const float width = 900.0f * aspect;
        const std::vector<Rect> blocks = CornerButtons(width);
        const Rect allowed = Allowed(width);
        for (float x = 0; x <= width; x += 37)
            for (float y = 0; y <= 900; y += 29) {
                const Vec2 got =
                    TopDownHudClearance::NearestClear({x, y}, Label, allowed, blocks, Gap);
                ASSERT_TRUE(TopDownHudClearance::Clear(got, Label, blocks, Gap))
                    << width << " at " << x << ", " << y;
                ASSERT_TRUE(allowed.Contains(got)) << width << " at " << x << ", " << y;
            }
    }
}

// Three tips at once: each label no lower than the one under it plus the spacing, also when
// the lowest was lifted over the buttons.
TEST(TopDownHudClearance, StackedLabelsKeepTheirSpacingWhenOneIsMoved) {
    const std::vector<Rect> blocks = CornerButtons(1000.0f / 700.0f * 900.0f);
    const Rect allowed = Allowed(1000.0f / 700.0f * 900.0f);
    float floor = -std::numeric_limits<float>::infinity();
    std::vector<Vec2> placed;
    for (int k = 0; k < 3; ++k) {
        const Vec2 wanted{1000.0f, 200.0f + 66.0f * static_cast<float>(k)};
        Rect band = allowed;
        if (floor > band.yMin())
            band = Rect::MinMax(allowed.xMin(), floor, allowed.xMax(), allowed.yMax());
        placed.push_back(TopDownHudClearance::NearestClear(wanted, Label, band, blocks, Gap));
        floor = placed.back().y + 66.0f;
    }
    for (std::size_t k = 1; k < placed.size(); ++k)
        EXPECT_GE(placed[k].y - placed[k - 1].y, 66.0f - 0.01f) << k;
    for (const Vec2 p : placed)
        EXPECT_TRUE(TopDownHudClearance::Clear(p, Label, blocks, Gap));
}

}  // namespace
}  // namespace kv
