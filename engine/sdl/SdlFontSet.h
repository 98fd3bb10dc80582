#pragma once
// The UI typefaces (DejaVu Sans and DejaVu Sans Bold) opened at the pixel sizes asked for.
// Both backends measure and draw text through this one class, so a label wraps and fits the
// same way in the window and in headless screenshots.

#include <cstdint>
#include <list>
#include <string>
#include <string_view>
#include <unordered_map>

typedef struct _TTF_Font TTF_Font;

namespace engine {

class SdlFontSet {
public:
    static constexpr const char* kDefaultDirectory = "/usr/share/fonts/truetype/dejavu";
    static constexpr int kMinSize = 1;
    static constexpr int kMaxSize = 512;

    // Opens the regular and bold faces from `directory` (the KV_FONT_DIR environment variable
    // when empty, else kDefaultDirectory). Throws SdlError naming the missing file.
    explicit SdlFontSet(std::string directory = {}, std::size_t maxOpenFonts = 64);
    ~SdlFontSet();
    SdlFontSet(const SdlFontSet&) = delete;
    SdlFontSet& operator=(const SdlFontSet&) = delete;

    // The face at `pixelSize` (clamped to kMinSize..kMaxSize). The pointer stays valid until
    // the set opens `maxOpenFonts` other sizes; do not keep it across frames.
    // Italic is slanted from the upright face.
    TTF_Font* Get(int pixelSize, bool bold, bool italic = false);

    // Advance width of one line of UTF-8 text, in pixels.
    int MeasureWidth(std::string_view text, int pixelSize, bool bold, bool italic = false);
    int LineHeight(int pixelSize, bool bold);  // recommended distance between baselines
    int Ascent(int pixelSize, bool bold);      // top of the line box to the baseline

    const std::string& RegularPath() const { return regularPath_; }
    const std::string& BoldPath() const { return boldPath_; }
    std::size_t OpenFontCount() const { return fonts_.size(); }

    // Points at `text` with a terminating zero, reusing one buffer.
    const char* Terminated(std::string_view text);

private:
    struct Open {
        TTF_Font* font;
        std::list<std::uint32_t>::iterator age;
    };
    static std::uint32_t KeyOf(int size, bool bold, bool italic) {
        return static_cast<std::uint32_t>(size) * 4u + (bold ? 1u : 0u) + (italic ? 2u : 0u);
    }

    std::string regularPath_;
    std::string boldPath_;
    std::size_t maxOpen_;
    std::unordered_map<std::uint32_t, Open> fonts_;
    std::list<std::uint32_t> recent_;  // front = most recently used
    std::string scratch_;
};

}  // namespace engine
