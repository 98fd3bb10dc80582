#pragma once

#include <cstdint>
#include <string_view>

namespace engine {

struct FontStyle {
    bool bold = false;
    bool italic = false;
    friend bool operator==(const FontStyle&, const FontStyle&) = default;
};

// A font face the UI lays text out with. Sizes are in layout units (canvas units for UI text);
// every metric is linear in size as far as layout is concerned. The backend implements it over a
// real font file and rasterises whole runs of text itself (see TextRun in DrawList.h); the same
// object must serve the window and the headless renderer, so that both lay text out alike.
class FontProvider {
public:
    virtual ~FontProvider() = default;

    // An id the backend knows the face by (stable for the object's lifetime).
    virtual uint32_t FaceId() const = 0;
    // Advance width of a UTF-8 string on one line (no line breaks inside).
    virtual float Measure(std::string_view utf8, int size, FontStyle style) const = 0;
    // Distance between two baselines at line spacing 1.
    virtual float LineHeight(int size, FontStyle style) const = 0;
    // Distance from the top of a line box to its baseline.
    virtual float Ascent(int size, FontStyle style) const = 0;
};

// A deterministic font for tests: every code point advances 0.5 x size (0.6 x size when bold),
// a space 0.25 x size; line height 1.2 x size; ascent 0.9 x size. No backend draws it specially.
class FakeFont : public FontProvider {
public:
    uint32_t FaceId() const override { return 0xFA4EU; }
    float Measure(std::string_view utf8, int size, FontStyle style) const override;
    float LineHeight(int size, FontStyle style) const override;
    float Ascent(int size, FontStyle style) const override;
};

// The built-in UI font shared by every text that names no font of its own. The backend installs
// the real one at start-up (nullptr restores the default FakeFont).
const FontProvider& BuiltinFont();
void SetBuiltinFont(const FontProvider* font);

// Decodes one UTF-8 code point at s[i] and advances i (invalid bytes give U+FFFD and advance 1).
uint32_t DecodeUtf8(std::string_view s, std::size_t& i);

}  // namespace engine
