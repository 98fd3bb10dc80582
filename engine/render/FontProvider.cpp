/*
 * Decodes UTF-8, supplies a font with fixed proportions, and holds the process-wide built-in font.
 * FakeFont measures by stepping through the string with DecodeUtf8, which moves the index on by at
 * least one byte per call, so the loop ends even on broken input.
 */
#include "engine/render/FontProvider.h"

namespace engine {

uint32_t DecodeUtf8(std::string_view s, std::size_t& i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char c = byte(i);
    int extra = 0;
    uint32_t cp = 0;
    if (c < 0x80) {
        ++i;
        return c;
    } else if ((c & 0xE0) == 0xC0) {
        extra = 1;
        cp = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
        extra = 2;
        cp = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
        extra = 3;
        cp = c & 0x07;
    } else {
        ++i;
        return 0xFFFD;
    }
    // A sequence cut off by the end of the string consumes only its lead byte.
    if (i + static_cast<std::size_t>(extra) >= s.size()) {
        ++i;
        return 0xFFFD;
    }
    for (int k = 1; k <= extra; ++k) {
        const unsigned char cc = byte(i + k);
        if ((cc & 0xC0) != 0x80) {
            // Skipping just the lead byte lets the next call start on the byte that broke the
            // sequence, so a valid character there isn't lost.
            ++i;
            return 0xFFFD;
        }
        // Each continuation byte adds six bits: C3 A9 gives 3 << 6 | 0x29 = 0xE9.
        cp = (cp << 6) | (cc & 0x3F);
    }
    i += static_cast<std::size_t>(extra) + 1;
    return cp;
}

float FakeFont::Measure(std::string_view utf8, int size, FontStyle style) const {
    float w = 0;
    const float glyph = (style.bold ? 0.6f : 0.5f) * static_cast<float>(size);
    for (std::size_t i = 0; i < utf8.size();) {
        const uint32_t cp = DecodeUtf8(utf8, i);
        w += cp == ' ' ? 0.25f * static_cast<float>(size) : glyph;
    }
    return w;
}

float FakeFont::LineHeight(int size, FontStyle) const {
    return 1.2f * static_cast<float>(size);
}

float FakeFont::Ascent(int size, FontStyle) const {
    return 0.9f * static_cast<float>(size);
}

namespace {
const FontProvider* g_font = nullptr;
}

const FontProvider& BuiltinFont() {
    static const FakeFont fake;
    return g_font != nullptr ? *g_font : fake;
}

void SetBuiltinFont(const FontProvider* font) {
    // Only the pointer is kept, so the font must outlive its use here.
    g_font = font;
}

}  // namespace engine
