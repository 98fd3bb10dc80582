#include "engine/ui/TextLayout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

// FakeFont: glyph 0.5 x size, blank 0.25 x size, line 1.2 x size, ascent 0.9 x size.
const FakeFont kFont;

TextSettings Settings(int size) {
    TextSettings s;
    s.font = &kFont;
    s.fontSize = size;
    return s;
}

std::vector<std::string> LinesOf(const TextLayout& layout, std::string_view text) {
    std::vector<std::string> out;
    for (const TextLine& l : layout.Lines())
        out.emplace_back(text.substr(l.start, l.length));
    return out;
}

TEST(TextLayout, WrapsAtBlanksBreaksLongWordsAndKeepsNewlines) {
    struct Case {
        const char* text;
        float width;
        HorizontalWrapMode wrap;
        std::vector<std::string> lines;
    } cases[] = {
        // size 10: glyph 5, blank 2.5
        {"aa bb cc", 30, HorizontalWrapMode::Wrap, {"aa bb", "cc"}},
        {"aa bb cc", 100, HorizontalWrapMode::Wrap, {"aa bb cc"}},
        {"aaaaaaaa", 20, HorizontalWrapMode::Wrap, {"aaaa", "aaaa"}},
        {"a\n\nb", 100, HorizontalWrapMode::Wrap, {"a", "", "b"}},
        {"aa bb cc", 10, HorizontalWrapMode::Overflow, {"aa bb cc"}},
        {"aa  \nbb", 100, HorizontalWrapMode::Overflow, {"aa", "bb"}},
        {"  lead", 100, HorizontalWrapMode::Wrap, {"  lead"}},
        {"\xC3\xA9\xC3\xA9\xC3\xA9",
         10,
         HorizontalWrapMode::Wrap,
         {"\xC3\xA9\xC3\xA9", "\xC3\xA9"}},
    };
    for (const Case& c : cases) {
        TextSettings s = Settings(10);
        s.horizontalOverflow = c.wrap;
        s.verticalOverflow = VerticalWrapMode::Overflow;
        TextLayout layout;
        layout.Build(c.text, s, {c.width, 10});
        EXPECT_EQ(LinesOf(layout, c.text), c.lines) << c.text << " in " << c.width;
    }
}

TEST(TextLayout, AlignsEachLineAndTheBlockInNineWays) {
    // One line "ab" at size 10: 10 wide, 12 high, ascent 9, in a 100 x 50 rect.
    struct Case {
        TextAnchor anchor;
        Vec2 origin;
    } cases[] = {
        {TextAnchor::UpperLeft, {0, 41}},     {TextAnchor::UpperCenter, {45, 41}},
        {TextAnchor::UpperRight, {90, 41}},   {TextAnchor::MiddleLeft, {0, 22}},
        {TextAnchor::MiddleCenter, {45, 22}}, {TextAnchor::MiddleRight, {90, 22}},
        {TextAnchor::LowerLeft, {0, 3}},      {TextAnchor::LowerCenter, {45, 3}},
        {TextAnchor::LowerRight, {90, 3}},
    };
    for (const Case& c : cases) {
        TextSettings s = Settings(10);
        s.alignment = c.anchor;
        TextLayout layout;
        layout.Build("ab", s, {100, 50});
        ASSERT_EQ(layout.Lines().size(), 1u);
        EXPECT_FLOAT_EQ(layout.Lines()[0].origin.x, c.origin.x) << static_cast<int>(c.anchor);
        EXPECT_FLOAT_EQ(layout.Lines()[0].origin.y, c.origin.y) << static_cast<int>(c.anchor);
    }
}

TEST(TextLayout, TruncationDropsLinesThatDoNotFitWholeAndLineSpacingSpreadsLines) {
    TextSettings s = Settings(10);  // lines 12 high
    TextLayout layout;
    layout.Build("a\nb\nc", s, {100, 30});
    EXPECT_EQ(layout.Lines().size(), 2u);
    EXPECT_FALSE(layout.Fits());
    s.verticalOverflow = VerticalWrapMode::Overflow;
    layout.Build("a\nb\nc", s, {100, 30});
    EXPECT_EQ(layout.Lines().size(), 3u);
    EXPECT_FALSE(layout.Fits());
    s.lineSpacing = 2;
    layout.Build("a\nb", s, {100, 100});
    EXPECT_FLOAT_EQ(layout.Lines()[0].origin.y - layout.Lines()[1].origin.y, 24);
    EXPECT_FLOAT_EQ(layout.BlockHeight(), 36);
}

TEST(TextLayout, BestFitPicksTheLargestSizeThatFits) {
    struct Case {
        const char* text;
        Vec2 rect;
        int minSize, maxSize;
        HorizontalWrapMode wrap;
        int expected;
    } cases[] = {
        {"abcd", {100, 100}, 12, 18, HorizontalWrapMode::Wrap, 18},      // all fit
        {"abcd", {40, 100}, 12, 18, HorizontalWrapMode::Overflow, 18},   // 4 x 9 = 36
        {"abcde", {40, 100}, 10, 30, HorizontalWrapMode::Overflow, 16},  // 5 x 8 = 40
        {"abcd", {10, 10}, 12, 18, HorizontalWrapMode::Overflow, 12},    // nothing fits: min
        {"ab ab ab", {40, 30}, 4, 40, HorizontalWrapMode::Wrap, 12},     // 2 lines of 28.8
        {"x", {100, 100}, 30, 22, HorizontalWrapMode::Wrap, 22},  // min above max: never above max
    };
    for (const Case& c : cases) {
        TextSettings s = Settings(99);
        s.bestFit = true;
        s.minSize = c.minSize;
        s.maxSize = c.maxSize;
        s.horizontalOverflow = c.wrap;
        TextLayout layout;
        layout.Build(c.text, s, c.rect);
        EXPECT_EQ(layout.FontSize(), c.expected) << c.text;
    }
}

TEST(TextLayout, PreferredSizesUseTheOwnSizeAndWrapWidth) {
    TextSettings s = Settings(10);
    EXPECT_FLOAT_EQ(TextLayout::PreferredWidth("aa bb\nc", s), 22.5f);
    EXPECT_FLOAT_EQ(TextLayout::PreferredHeight("aa bb cc", s, 30), 24);
    s.horizontalOverflow = HorizontalWrapMode::Overflow;
    EXPECT_FLOAT_EQ(TextLayout::PreferredHeight("aa bb cc", s, 30), 12);
    EXPECT_FLOAT_EQ(TextLayout::PreferredHeight("", s, 30), 0);
}

TEST(TextLayout, RichTextTakesTagsOutAndGivesEachStretchItsLook) {
    struct Case {
        const char* source;
        bool rich;
        const char* shown;
        float width;       // at size 10: glyph 5 (bold 6), blank 2.5
        float lineHeight;  // of the only line
    } cases[] = {
        {"<b>Rp</b>12.000", true, "Rp12.000", 12 + 30, 12},
        {"<b>Rp</b>12.000", false, "<b>Rp</b>12.000", 75, 12},
        {"a<size=20>b</size>", true, "ab", 5 + 10, 24},
        {"<x>y", true, "<x>y", 20, 12},    // unknown tags stay
        {"a</b>", true, "a</b>", 25, 12},  // a closing tag that closes nothing
        {"<color=#ff000080>r</color>", true, "r", 5, 12},
        {"<color=nope>r</color>", true, "<color=nope>r</color>", 105, 12},  // both literal
    };
    for (const Case& c : cases) {
        TextSettings s = Settings(10);
        s.richText = c.rich;
        s.horizontalOverflow = HorizontalWrapMode::Overflow;
        s.verticalOverflow = VerticalWrapMode::Overflow;
        TextLayout layout;
        layout.Build(c.source, s, {500, 100});
        EXPECT_EQ(layout.Shown(c.source), c.shown) << c.source;
        ASSERT_EQ(layout.Lines().size(), 1u) << c.source;
        EXPECT_FLOAT_EQ(layout.Lines()[0].width, c.width) << c.source;
        EXPECT_FLOAT_EQ(layout.BlockHeight(), c.lineHeight) << c.source;
    }
    TextSettings s = Settings(10);
    s.richText = true;
    TextLayout layout;
    layout.Build("<color=#ff000080>r</color>s", s, {500, 100});
    ASSERT_EQ(layout.Spans().size(), 2u);
    EXPECT_TRUE(layout.Spans()[0].hasColor);
    EXPECT_NEAR(layout.Spans()[0].color.a, 128.0f / 255.0f, 1e-6f);
    EXPECT_FALSE(layout.Spans()[1].hasColor);
    EXPECT_EQ(layout.Spans()[1].start, 1u);
}

// Counts the bytes every Measure call looks at: the work of a layout, whatever the machine.
class CountingFont : public FakeFont {
public:
    float Measure(std::string_view utf8, int size, FontStyle style) const override {
        measured += utf8.size();
        return FakeFont::Measure(utf8, size, style);
    }
    mutable std::size_t measured = 0;
};

TEST(TextLayout, WorkGrowsLinearlyWithTheText) {
    // A name with no blank (the worst case: every line cuts one long word), one with blanks
    // and rich text full of tags that do not close: laying out eight times the text may take
    // about eight times the work, not sixty-four.
    struct Case {
        const char* what;
        std::string unit;
        bool rich;
    } cases[] = {
        {"one long word",
         "\xC3\xA9"
         "a",
         false},
        {"many words", "abc ", false},
        {"unclosed tags", "<b<", true},
        {"closed tags", "<b>x</b>", true},
    };
    for (const Case& c : cases) {
        std::size_t work[2] = {};
        for (int k = 0; k < 2; ++k) {
            std::string text;
            for (int i = 0; i < (k == 0 ? 2000 : 16000); ++i)
                text += c.unit;
            CountingFont font;
            TextSettings s = Settings(10);
            s.font = &font;
            s.richText = c.rich;
            s.verticalOverflow = VerticalWrapMode::Overflow;
            TextLayout layout;
            layout.Build(text, s, {200, 100});
            ASSERT_GT(layout.Lines().size(), 10u) << c.what;
            work[k] = font.measured;
        }
        EXPECT_LT(work[1], work[0] * 12) << c.what << ": " << work[0] << " then " << work[1];
    }
}

TEST(TextLayout, ALongWordStillFillsEveryLineToItsWidth) {
    // The cheap probing of a long word may not change where it breaks: each line but the last
    // takes as many characters as fit (size 10: 5 units each, 40 per line of 200).
    std::string text(1000, 'a');
    TextSettings s = Settings(10);
    s.verticalOverflow = VerticalWrapMode::Overflow;
    TextLayout layout;
    layout.Build(text, s, {200, 100});
    ASSERT_EQ(layout.Lines().size(), 25u);
    for (const TextLine& line : layout.Lines())
        EXPECT_EQ(line.length, 40u);
    // Two-byte characters are never split: 40 of them per line as well.
    std::string wide;
    for (int i = 0; i < 100; ++i)
        wide += "\xC3\xA9";
    layout.Build(wide, s, {200, 100});
    ASSERT_EQ(layout.Lines().size(), 3u);
    EXPECT_EQ(layout.Lines()[0].length, 80u);
    EXPECT_EQ(layout.Lines()[2].length, 40u);
}

}  // namespace
}  // namespace engine
