#pragma once
// The UI typefaces (DejaVu Sans and DejaVu Sans Bold) opened at the pixel sizes asked for.
// Both backends measure and draw text through this one class, so a label wraps and fits the
// same way in the window and in headless screenshots.

#include <cstdint>
#include <list>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

typedef struct _TTF_Font TTF_Font;
struct SDL_Surface;

namespace engine {

class SdlFontSet {
public:
    static constexpr const char* kDefaultDirectory = "/usr/share/fonts/truetype/dejavu";
    // The face for what the UI faces lack (emoji a name may hold): a colour font with one bitmap
    // size, drawn at that size and scaled to the line. KV_FALLBACK_FONT overrides the path; the
    // game runs without it (such characters then show as the UI face's empty box).
    static constexpr const char* kDefaultFallback =
        "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf";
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
    // True when some character of `text` is drawn from the fallback face.
    bool NeedsFallback(std::string_view text, int pixelSize, bool bold, bool italic = false);
    // One line drawn with both faces: the UI face's characters in `ink` (0xRRGGBB), the
    // fallback's in their own colours, as wide as MeasureWidth says. The caller frees it.
    SDL_Surface* RenderMixedLine(std::string_view text, int pixelSize, bool bold, bool italic,
                                 std::uint32_t ink);
    bool HasFallback() const { return fallback_ != nullptr; }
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

    struct Run {
        std::size_t start, end;
        bool fallback;
    };
    // Splits `text` into stretches of one face each (into runs_).
    void SplitRuns(std::string_view text, TTF_Font* main);
    // Width of a fallback stretch drawn to the main face's height.
    int FallbackWidth(std::string_view text, TTF_Font* main);

    TTF_Font* fallback_ = nullptr;
    std::vector<Run> runs_;
    std::string regularPath_;
    std::string boldPath_;
    std::size_t maxOpen_;
    std::unordered_map<std::uint32_t, Open> fonts_;
    std::list<std::uint32_t> recent_;  // front = most recently used
    std::string scratch_;
};

}  // namespace engine
