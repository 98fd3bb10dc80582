/*
 * Checks how a Text picks its font size and breaks its lines, using a fake font of fixed
 * proportions so that the expected values can be worked out by hand. The best-fit test builds a
 * fresh label per case and asks for the resolved size. The other test changes one label step by
 * step and reads it again after each change, so a stale cached layout would show.
 */
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "UiTestScene.h"

namespace engine {
namespace {

using uitest::UiScene;

// A label that shrinks from its size down to the larger of 12 and size - 8.
Text& ShrinkingLabel(GameObject& parent, const char* text, int size, float w, float h) {
    Text& t = UiScene::Box("Label", parent, 0, 0, w, h).gameObject().AddComponent<Text>();
    t.text = text;
    t.fontSize = size;
    t.resizeTextForBestFit = true;
    // Size 18 gives the range 12..18 and size 30 gives 22..30, but size 10 gives 12..10, a floor
    // above the ceiling, which the last case below relies on.
    t.resizeTextMinSize = std::max(12, size - 8);
    t.resizeTextMaxSize = size;
    t.raycastTarget = false;
    t.alignment = TextAnchor::MiddleCenter;
    return t;
}

TEST(Text, BestFitShrinksWithinItsRangeWithTheFakeFont) {
    UiScene ui;
    // FakeFont: a glyph is 0.5 x size wide, a line 1.2 x size high.
    struct Case {
        const char* text;
        int size;
        Vec2 box;
        HorizontalWrapMode wrap;
        int expected;
    } cases[] = {
        {"Tidur", 18, {300, 40}, HorizontalWrapMode::Overflow, 18},
        {"Tidur", 18, {40, 40}, HorizontalWrapMode::Overflow, 16},  // 5 glyphs of 8
        {"Tidur", 18, {20, 40}, HorizontalWrapMode::Overflow, 12},  // nothing fits: the floor
        {"Tidur", 30, {40, 40}, HorizontalWrapMode::Overflow, 22},  // 30..22
        {"Tidur", 30, {70, 40}, HorizontalWrapMode::Overflow, 28},
        {"Bayar sewa", 20, {60, 40}, HorizontalWrapMode::Wrap, 16},  // two lines of 19.2
        {"Tidur", 18, {20, 40}, HorizontalWrapMode::Wrap, 13},       // broken into "Tid" / "ur"
        {"Mandi", 10, {300, 40}, HorizontalWrapMode::Overflow, 10},  // 12..10: never above 10
    };
    for (const Case& c : cases) {
        Text& t = ShrinkingLabel(ui.root(), c.text, c.size, c.box.x, c.box.y);
        t.horizontalOverflow = c.wrap;
        EXPECT_EQ(t.ResolvedFontSize(), c.expected) << c.text << " " << c.size << " in " << c.box.x;
    }
}

TEST(Text, PreferredSizesAndTheLayoutFollowChanges) {
    UiScene ui;
    Text& t = UiScene::Box("T", ui.root(), 0, 0, 100, 20).gameObject().AddComponent<Text>();
    t.fontSize = 10;
    t.text = "aa bb cc dd";
    // Eight letters of 5 plus three spaces of 2.5: a space is a quarter of the font size wide.
    EXPECT_FLOAT_EQ(t.preferredWidth(), 47.5f);
    EXPECT_FLOAT_EQ(t.preferredHeight(), 12);
    t.rectTransform()->SetSizeDelta({30, 20});
    // "aa bb" takes 22.5 of the 30 and "aa bb cc" would take 35, so the text breaks into two lines
    // of 12.
    EXPECT_FLOAT_EQ(t.preferredHeight(), 24) << "wrapped to the new width";
    EXPECT_EQ(t.Layout().Lines().size(), 1u) << "only one line fits 20 high";
    t.verticalOverflow = VerticalWrapMode::Overflow;
    EXPECT_EQ(t.Layout().Lines().size(), 2u);
    t.text = "x";
    EXPECT_EQ(t.Layout().Lines().size(), 1u);
    t.fontStyle = FontStyleKind::Bold;
    // A bold glyph is 6 wide at size 10, not 5.
    EXPECT_FLOAT_EQ(t.preferredWidth(), 6);
}

}  // namespace
}  // namespace engine
