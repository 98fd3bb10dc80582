/*
 * Answers layout's metric questions by scaling values taken from SdlFontSet at kReferenceSize.
 * Line height and ascent are read once at construction, while widths are measured on each call, so
 * the font set must outlive this object.
 */
#include "engine/sdl/SdlFont.h"

#include "engine/sdl/SdlFontSet.h"

namespace engine {

SdlFont::SdlFont(SdlFontSet& fonts) : fonts_(fonts) {
    for (int bold = 0; bold < 2; ++bold) {
        lineHeight_[bold] = static_cast<float>(fonts.LineHeight(kReferenceSize, bold != 0));
        ascent_[bold] = static_cast<float>(fonts.Ascent(kReferenceSize, bold != 0));
    }
}

float SdlFont::Measure(std::string_view utf8, int size, FontStyle style) const {
    if (size <= 0)
        return 0;
    // A text 320 wide at 64 gives 320 * 16 / 64 = 80 at size 16.
    const int w = fonts_.MeasureWidth(utf8, kReferenceSize, style.bold, style.italic);
    return static_cast<float>(w) * static_cast<float>(size) / kReferenceSize;
}

float SdlFont::LineHeight(int size, FontStyle style) const {
    return lineHeight_[style.bold ? 1 : 0] * static_cast<float>(size) / kReferenceSize;
}

float SdlFont::Ascent(int size, FontStyle style) const {
    return ascent_[style.bold ? 1 : 0] * static_cast<float>(size) / kReferenceSize;
}

}  // namespace engine
