#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Math.h"
#include "engine/render/Color.h"
#include "engine/render/FontProvider.h"

namespace engine {

enum class TextAnchor : uint8_t {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

enum class HorizontalWrapMode : uint8_t { Wrap, Overflow };
enum class VerticalWrapMode : uint8_t { Truncate, Overflow };

struct TextSettings {
    const FontProvider* font = nullptr;  // nullptr: BuiltinFont()
    int fontSize = 14;
    FontStyle style;
    TextAnchor alignment = TextAnchor::UpperLeft;
    float lineSpacing = 1.0f;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
    bool bestFit = false;
    int minSize = 10;
    int maxSize = 40;
    // Interpret <b>, <i>, <size=N> and <color=#RRGGBB[AA] or a name> tags (closed by </b>,
    // </i>, </size>, </color>). Anything else that looks like a tag stays literal text.
    bool richText = false;

    const FontProvider& Font() const { return font != nullptr ? *font : BuiltinFont(); }
};

// One laid-out line: a range of the shown string (trailing blanks excluded) and where its
// baseline starts, relative to the lower-left corner of the text's rectangle (y up).
struct TextLine {
    uint32_t start = 0;
    uint32_t length = 0;
    float width = 0;
    Vec2 origin;
};

// A stretch of rich text with one look (bytes start..end of the shown string).
struct TextSpan {
    uint32_t start = 0;
    uint32_t end = 0;
    FontStyle style;
    int size = 0;  // 0: the text's own (or best-fit) size
    bool hasColor = false;
    Color color;
};

// Breaks and places text inside a rectangle. With rich text the tags are taken out first and
// lines index the text without them; a line is as high as its largest size. Lines break at '\n',
// and with wrapping at blanks; a word wider than the whole line is broken between characters. A
// line is kept by truncation only when it fits whole. Best fit picks the largest size in
// minSize..maxSize at which every line fits the rectangle (minSize when none does). Reusing one
// layout object avoids allocation.
class TextLayout {
public:
    void Build(std::string_view text, const TextSettings& settings, Vec2 rectSize);

    // The string the lines index: the source, or with rich text the source without its tags.
    std::string_view Shown(std::string_view source) const {
        return rich_ ? std::string_view(plain_) : source;
    }
    // The looks of the shown string with rich text on (empty otherwise), covering it in order.
    const std::vector<TextSpan>& Spans() const { return spans_; }
    // Advance of shown bytes a..b at a base size, span by span.
    float MeasureRange(std::string_view shown, const TextSettings& s, int size, uint32_t a,
                       uint32_t b) const;

    // The index of the first span that ends after shown byte `at` (Spans().size() when none).
    std::size_t FirstSpanEndingAfter(uint32_t at) const;

    int FontSize() const { return fontSize_; }  // the size used (best fit may change it)
    const std::vector<TextLine>& Lines() const { return lines_; }
    // True when nothing was cut off and no line sticks out of the rectangle.
    bool Fits() const { return fits_; }
    // Height of the whole laid-out block before truncation.
    float BlockHeight() const { return blockHeight_; }

    // Widest line at the text's own size without wrapping.
    static float PreferredWidth(std::string_view text, const TextSettings& settings);
    // Height at the text's own size, wrapped to `width` when wrapping is on.
    static float PreferredHeight(std::string_view text, const TextSettings& settings, float width);

private:
    void Prepare(std::string_view text, const TextSettings& s);
    // Height and ascent of the line over shown bytes a..b.
    void LineMetrics(const TextSettings& s, int size, uint32_t a, uint32_t b, float& height,
                     float& ascent) const;
    float BlockHeightOf(std::size_t lines, float spacing) const;
    // Breaks into ranges_ at a size; returns the widest line.
    float Break(std::string_view text, const TextSettings& s, int size, float maxWidth);
    bool RangeFits(std::string_view shown, const TextSettings& s, int size, std::size_t a,
                   std::size_t b, float maxWidth) const;
    std::size_t FittingPrefix(std::string_view shown, const TextSettings& s, int size,
                              std::size_t a, std::size_t stop, float maxWidth) const;
    bool FitsAt(std::string_view text, const TextSettings& s, int size, Vec2 rectSize);

    struct Range {
        uint32_t start, length;
        float width;
        float height, ascent;
    };
    std::vector<Range> ranges_;
    std::string_view shown_;
    std::string plain_;
    std::vector<TextSpan> spans_;
    bool rich_ = false;
    std::vector<TextLine> lines_;
    int fontSize_ = 0;
    bool fits_ = true;
    float blockHeight_ = 0;
};

}  // namespace engine
