// Where the floating cash-aid button sits for each anchor a scene offers, and that it always
// keeps its margin inside the safe area.
#include <gtest/gtest.h>

#include "game/online/CashAidButtonLayout.h"
#include "game/online/CashAidFloatingButton.h"
#include "game/scenes/AreaPlaces.h"

namespace kv {
namespace {

using Anchor = CashAidButtonLayout::Anchor;

// A safe area of 1600 x 900 with its origin in the middle and y growing upwards, so moving down
// from an anchor means subtracting. The anchor is left for the test to fill in.
CashAidButtonLayout::Inputs Safe(bool menu) {
    CashAidButtonLayout::Inputs in;
    in.mainMenu = menu;
    in.left = -800;
    in.right = 800;
    in.bottom = -450;
    in.top = 450;
    return in;
}

TEST(CashAidButtonLayoutTest, EachAnchorPlacesTheButtonUnderIt) {
    struct Case {
        const char* name;
        bool menu;
        Anchor anchor;
        engine::Vec2 bottomLeft, bottomRight;
        // The height of the map button's lower edge, or empty when the scene has no map button.
        std::optional<float> map;
        engine::Vec2 expected;
    };
    // Positions are the centre of the button, so each sum takes off a gap of 16 and half the
    // button's height. In the menu that is 120 - 16 - 75 = 29, with x halfway between the corners,
    // (-340 - 60) / 2 = -200. Elsewhere the half sizes are 78 and 61: the title gives (-622, 223).
    // With a map button the lower of the two edges counts, so 380 against 250 uses 250, and 200
    // against 250 uses 200.
    const Case cases[] = {
        // 200 x 150 centred under the weekly board's button.
        {"menu, under the weekly board",
         true,
         Anchor::Other,
         {-340, 120},
         {-60, 120},
         {},
         {-200, 120 - 16 - 75}},
        // 156 x 122, left edges aligned with the title.
        {"street, under the title",
         false,
         Anchor::Title,
         {-700, 300},
         {-400, 300},
         {},
         {-700 + 78, 300 - 16 - 61}},
        {"right-aligned under settings",
         false,
         Anchor::Other,
         {680, 380},
         {780, 380},
         {},
         {780 - 78, 380 - 16 - 61}},
        {"under the map button when it reaches lower",
         false,
         Anchor::Other,
         {680, 380},
         {780, 380},
         250.0f,
         {780 - 78, 250 - 16 - 61}},
        {"the settings button lower than the map",
         false,
         Anchor::Other,
         {680, 200},
         {780, 200},
         250.0f,
         {780 - 78, 200 - 16 - 61}},
        {"no anchor: 100 below the top right",
         false,
         Anchor::None,
         {},
         {},
         {},
         {800 - 78 - 16, 450 - 100 - 61}},
        {"main menu without anchor",
         true,
         Anchor::None,
         {},
         {},
         {},
         {800 - 100 - 16, 450 - 100 - 75}},
    };
    for (const Case& c : cases) {
        CashAidButtonLayout::Inputs in = Safe(c.menu);
        in.anchor = c.anchor;
        in.anchorBottomLeft = c.bottomLeft;
        in.anchorBottomRight = c.bottomRight;
        in.mapBottom = c.map;
        const engine::Vec2 at = CashAidButtonLayout::Place(in);
        EXPECT_FLOAT_EQ(at.x, c.expected.x) << c.name;
        EXPECT_FLOAT_EQ(at.y, c.expected.y) << c.name;
    }
}

TEST(CashAidButtonLayoutTest, TheButtonKeepsEightUnitsFromEveryEdge) {
    struct Case {
        const char* name;
        Anchor anchor;
        engine::Vec2 bottomLeft, bottomRight;
        engine::Vec2 expected;
    };
    // Each row pushes the button over one edge and leaves the other axis as the anchor gives it.
    // The title at -830 would put the centre at -830 + 78 = -752, but the nearest allowed is -800
    // + 78 + 8 = -714. At the bottom, -440 - 16 - 61 = -517 is raised to -381, and an anchor at
    // 700 would give 623, which is lowered to 381.
    const Case cases[] = {
        {"title at the left edge", Anchor::Title, {-830, 300}, {-500, 300}, {-800 + 78 + 8, 223}},
        {"settings past the right edge",
         Anchor::Other,
         {760, 380},
         {860, 380},
         {800 - 78 - 8, 303}},
        {"anchor at the very bottom", Anchor::Title, {0, -440}, {100, -440}, {78, -450 + 61 + 8}},
        {"anchor above the top", Anchor::Other, {0, 700}, {100, 700}, {22, 450 - 61 - 8}},
    };
    for (const Case& c : cases) {
        // Outside the menu the button is 156 x 122, which is where the 78 and 61 in the expected
        // values come from; no map edge is set, so the anchor alone decides.
        CashAidButtonLayout::Inputs in = Safe(false);
        in.anchor = c.anchor;
        in.anchorBottomLeft = c.bottomLeft;
        in.anchorBottomRight = c.bottomRight;
        const engine::Vec2 at = CashAidButtonLayout::Place(in);
        EXPECT_FLOAT_EQ(at.x, c.expected.x) << c.name;
        EXPECT_FLOAT_EQ(at.y, c.expected.y) << c.name;
    }
}

TEST(CashAidButtonLayoutTest, TheMapAnchorIsTheHudsMapButton) {
    // The two names are declared in different classes and must stay equal, so renaming one means
    // renaming the other. The comparison is of the characters, not of the pointers.
    EXPECT_STREQ(CashAidFloatingButton::MapAnchorName, AreaPlaces::MapButton);
}

}  // namespace
}  // namespace kv
