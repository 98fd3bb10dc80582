#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/base/Math.h"
#include "engine/render/FontProvider.h"

namespace engine {

enum class TextAnchor : uint8_t {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight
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

    const FontProvider& Font() const { return font != nullptr ? *font : BuiltinFont(); }
};

// One laid-out line: a range of the source string (trailing blanks excluded) and where its
// baseline starts, relative to the lower-left corner of the text's rectangle (y up).
struct TextLine {
    uint32_t start = 0;
    uint32_t length = 0;
    float width = 0;
    Vec2 origin;
};

// Breaks and places text inside a rectangle. Lines break at '\n', and with wrapping at blanks;
// a word wider than the whole line is broken between characters. A line is kept by truncation
// only when it fits whole. Best fit picks the largest size in minSize..maxSize at which every
// line fits the rectangle (minSize when none does). Reusing one layout object avoids allocation.
class TextLayout {
public:
    void Build(std::string_view text, const TextSettings& settings, Vec2 rectSize);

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
    // Breaks into ranges_ at a size; returns the widest line.
    float Break(std::string_view text, const TextSettings& s, int size, float maxWidth);
    bool FitsAt(std::string_view text, const TextSettings& s, int size, Vec2 rectSize);

    struct Range {
        uint32_t start, length;
        float width;
    };
    std::vector<Range> ranges_;
    std::vector<TextLine> lines_;
    int fontSize_ = 0;
    bool fits_ = true;
    float blockHeight_ = 0;
};

}  // namespace engine
