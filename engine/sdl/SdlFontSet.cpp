/*
 * Opens, caches and measures the UI faces, and draws lines that mix them with a fallback font. Get
 * hands out faces by size and style and closes the least recently used one when the cache is full.
 * Text with characters for the fallback is split into runs, which measuring and drawing both walk
 * so that their widths agree. The runs and the terminated copy of a text sit in shared members
 * that the next call overwrites, so neither may be kept across calls.
 */
#include "engine/sdl/SdlFontSet.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "engine/render/FontProvider.h"
#include "engine/sdl/SdlError.h"

namespace engine {
namespace {

std::string RequireFile(const std::string& directory, const char* name) {
    std::string path = directory + "/" + name;
    std::error_code ec;
    // With the error code, a path that cannot be examined is reported as a missing font instead of
    // raising a filesystem exception.
    if (!std::filesystem::is_regular_file(path, ec)) {
        throw SdlError("UI font not found: " + path +
                       " (install the DejaVu fonts, e.g. fonts-dejavu-core, or set KV_FONT_DIR)");
    }
    return path;
}

}  // namespace

// A directory passed in wins over KV_FONT_DIR, which wins over the default. The floor of two open
// fonts lets the regular and bold faces opened below stay open together.
SdlFontSet::SdlFontSet(std::string directory, std::size_t maxOpenFonts)
    : maxOpen_(std::max<std::size_t>(maxOpenFonts, 2)) {
    if (directory.empty()) {
        const char* env = std::getenv("KV_FONT_DIR");
        directory = env != nullptr && *env != '\0' ? env : kDefaultDirectory;
    }
    regularPath_ = RequireFile(directory, "DejaVuSans.ttf");
    boldPath_ = RequireFile(directory, "DejaVuSans-Bold.ttf");
    // Open both faces once now, so a broken file fails at start-up rather than mid-game.
    Get(16, false);
    Get(16, true);
    // The fallback is optional: if its file is missing or does not open, text is drawn with the UI
    // faces alone. Setting KV_FALLBACK_FONT to nothing turns it off.
    const char* fallback = std::getenv("KV_FALLBACK_FONT");
    const std::string fallbackPath = fallback != nullptr ? fallback : kDefaultFallback;
    std::error_code ec;
    if (!fallbackPath.empty() && std::filesystem::is_regular_file(fallbackPath, ec)) {
        // A bitmap font is opened by the index of its size, not a size: its first (only) one.
        fallback_ = TTF_OpenFont(fallbackPath.c_str(), 0);
    }
}

SdlFontSet::~SdlFontSet() {
    // The fallback is held outside the cache, so it is never evicted and is closed separately. All
    // of this must happen before TTF_Quit.
    for (auto& [key, open] : fonts_)
        TTF_CloseFont(open.font);
    if (fallback_ != nullptr)
        TTF_CloseFont(fallback_);
}

namespace {

// Characters that only join or shape their neighbour: they go with the stretch before them.
bool Joins(std::uint32_t cp) {
    return cp == 0x200D || cp == 0xFE0F || cp == 0xFE0E || (cp >= 0x1F3FB && cp <= 0x1F3FF) ||
           (cp >= 0xE0020 && cp <= 0xE007F);
}

bool AllAscii(std::string_view text) {
    for (const char c : text) {
        // In UTF-8 each byte of a non-ASCII character is 0x80 or above, so no decoding is needed.
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    }
    return true;
}

}  // namespace

// Cuts the text into byte ranges that follow one another without gaps, each for one font. "Hi "
// followed by U+1F600 gives 0 to 3 for the main face and 3 to 7 for the fallback, if the fallback
// has that glyph. Needs a non-null fallback_, which NeedsFallback checks first.
void SdlFontSet::SplitRuns(std::string_view text, TTF_Font* main) {
    runs_.clear();
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t at = i;
        // DecodeUtf8 moves `i` past the character; the loop has no other step.
        const std::uint32_t cp = DecodeUtf8(text, i);
        bool useFallback = false;
        // Keeps a sequence such as a hand and its skin tone in one piece, so the font can shape it
        // whole. At the start of a text there is no run to join, and the character is judged like
        // any other.
        if (Joins(cp) && !runs_.empty()) {
            useFallback = runs_.back().fallback;
        } else if (cp >= 0x80) {
            // Pictographs come in colour even where the UI face has a line drawing of them.
            const bool mainHas = TTF_GlyphIsProvided32(main, cp) != 0;
            // A character that neither font has stays with the main face.
            useFallback = (cp >= 0x1F000 || !mainHas) && TTF_GlyphIsProvided32(fallback_, cp) != 0;
        }
        if (!runs_.empty() && runs_.back().fallback == useFallback)
            runs_.back().end = i;
        else
            runs_.push_back({at, i, useFallback});
    }
}

// When this returns true, runs_ holds the split of this text, and MeasureWidth goes on to use it.
bool SdlFontSet::NeedsFallback(std::string_view text, int pixelSize, bool bold, bool italic) {
    if (fallback_ == nullptr || AllAscii(text))
        return false;
    SplitRuns(text, Get(pixelSize, bold, italic));
    for (const Run& r : runs_) {
        if (r.fallback)
            return true;
    }
    return false;
}

// Scales the fallback's fixed size to the main face's height: a piece 136 wide, with heights 20
// and 128, takes 136 * 20 / 128 = 21.25, rounded to 21.
int SdlFontSet::FallbackWidth(std::string_view text, TTF_Font* main) {
    int w = 0;
    int h = 0;
    if (TTF_SizeUTF8(fallback_, Terminated(text), &w, &h) != 0 || h <= 0)
        return 0;
    const double scale =
        static_cast<double>(TTF_FontHeight(main)) / std::max(1, TTF_FontHeight(fallback_));
    return static_cast<int>(std::lround(w * scale));
}

// Draws the runs side by side on one transparent surface, which the caller must free. Null means
// there was no fallback, nothing to draw or no surface. The ink is read as 0xRRGGBB and any higher
// bits are ignored.
SDL_Surface* SdlFontSet::RenderMixedLine(std::string_view text, int pixelSize, bool bold,
                                         bool italic, std::uint32_t ink) {
    TTF_Font* main = Get(pixelSize, bold, italic);
    if (fallback_ == nullptr)
        return nullptr;
    const int height = TTF_FontHeight(main);
    const int width = MeasureWidth(text, pixelSize, bold, italic);  // splits into runs_
    if (width <= 0 || height <= 0)
        return nullptr;
    SDL_Surface* line =
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (line == nullptr)
        return nullptr;
    SDL_FillRect(line, nullptr, 0);
    const SDL_Color inkColour{static_cast<Uint8>(ink >> 16), static_cast<Uint8>(ink >> 8),
                              static_cast<Uint8>(ink), 255};
    const SDL_Color white{255, 255, 255, 255};
    int x = 0;
    for (const Run& r : runs_) {
        const std::string_view piece = text.substr(r.start, r.end - r.start);
        TTF_Font* face = r.fallback ? fallback_ : main;
        SDL_Surface* drawn =
            TTF_RenderUTF8_Blended(face, Terminated(piece), r.fallback ? white : inkColour);
        // A piece that cannot be drawn is left out and takes up no room.
        if (drawn == nullptr)
            continue;
        // One 32-bit format for all pieces, as the linear stretch below needs source and target to
        // match.
        SDL_Surface* argb = SDL_ConvertSurfaceFormat(drawn, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(drawn);
        if (argb == nullptr)
            continue;
        const int w = r.fallback ? FallbackWidth(piece, main) : argb->w;
        SDL_Rect to{x, 0, w, r.fallback ? height : argb->h};
        // Copies colour and alpha as they are; blending onto the transparent line would darken the
        // soft edges of the glyphs.
        SDL_SetSurfaceBlendMode(argb, SDL_BLENDMODE_NONE);
        if (r.fallback && w > 0) {
            // Smoothly down to the line: the bitmap size is several times the UI's text.
            SDL_Surface* fitted =
                SDL_CreateRGBSurfaceWithFormat(0, w, height, 32, SDL_PIXELFORMAT_ARGB8888);
            if (fitted != nullptr && SDL_SoftStretchLinear(argb, nullptr, fitted, nullptr) == 0) {
                SDL_SetSurfaceBlendMode(fitted, SDL_BLENDMODE_NONE);
                SDL_BlitSurface(fitted, nullptr, line, &to);
            }
            if (fitted != nullptr)
                SDL_FreeSurface(fitted);
        } else {
            SDL_BlitSurface(argb, nullptr, line, &to);
        }
        SDL_FreeSurface(argb);
        // Advances by `w`, not `to.w`, because SDL_BlitSurface writes the clipped rectangle back
        // into `to`.
        x += w;
    }
    return line;
}

// The returned font belongs to the cache and may be closed by a later call for another size or
// style, so don't store it. Sizes are clamped before the key is made, so all sizes beyond a limit
// share one entry.
TTF_Font* SdlFontSet::Get(int pixelSize, bool bold, bool italic) {
    pixelSize = std::clamp(pixelSize, kMinSize, kMaxSize);
    const std::uint32_t key = KeyOf(pixelSize, bold, italic);
    auto it = fonts_.find(key);
    if (it != fonts_.end()) {
        // Splicing moves the node to the front without invalidating the stored `age` iterator.
        recent_.splice(recent_.begin(), recent_, it->second.age);
        return it->second.font;
    }
    if (fonts_.size() >= maxOpen_) {
        // The back of the list is the least recently used: with room for two, asking for A, B, A
        // and then C closes B.
        const std::uint32_t oldest = recent_.back();
        recent_.pop_back();
        auto old = fonts_.find(oldest);
        TTF_CloseFont(old->second.font);
        fonts_.erase(old);
    }
    const std::string& path = bold ? boldPath_ : regularPath_;
    TTF_Font* font = TTF_OpenFont(path.c_str(), pixelSize);
    if (font == nullptr)
        ThrowSdlError("cannot open UI font " + path);
    // Sub-pixel placement keeps advances close to proportional to the size, so a line measured
    // at one size and drawn at another lands where the layout expects it.
    TTF_SetFontHinting(font, TTF_HINTING_LIGHT_SUBPIXEL);
    // The slant is a style set on the open font, so upright and italic need separate cache
    // entries.
    if (italic)
        TTF_SetFontStyle(font, TTF_STYLE_ITALIC);
    // Goes in first, so that begin() is this key's own node when the entry stores it. Both
    // containers must hold the same keys, or eviction would look up a missing one.
    recent_.push_front(key);
    fonts_.emplace(key, Open{font, recent_.begin()});
    return font;
}

// SDL_ttf needs a terminating zero, which a string_view does not promise. The pointer holds only
// until the next call.
const char* SdlFontSet::Terminated(std::string_view text) {
    scratch_.assign(text.data(), text.size());
    return scratch_.c_str();
}

// Returns the width in pixels, adding up the runs when two fonts are involved. A text or piece
// that SDL_ttf cannot measure counts as 0.
int SdlFontSet::MeasureWidth(std::string_view text, int pixelSize, bool bold, bool italic) {
    if (text.empty())
        return 0;
    TTF_Font* font = Get(pixelSize, bold, italic);
    // This asks Get for the same key again, which is a cache hit, so `font` stays open.
    if (NeedsFallback(text, pixelSize, bold, italic)) {
        int total = 0;
        for (const Run& r : runs_) {
            const std::string_view piece = text.substr(r.start, r.end - r.start);
            if (r.fallback) {
                total += FallbackWidth(piece, font);
            } else {
                int pw = 0;
                int ph = 0;
                if (TTF_SizeUTF8(font, Terminated(piece), &pw, &ph) == 0)
                    total += pw;
            }
        }
        return total;
    }
    int w = 0;
    int h = 0;
    if (TTF_SizeUTF8(font, Terminated(text), &w, &h) != 0)
        return 0;
    return w;
}

int SdlFontSet::LineHeight(int pixelSize, bool bold) {
    // Line skip is the advance from one baseline to the next, which can differ from the
    // TTF_FontHeight used for a mixed line's surface.
    return TTF_FontLineSkip(Get(pixelSize, bold));
}

int SdlFontSet::Ascent(int pixelSize, bool bold) {
    return TTF_FontAscent(Get(pixelSize, bold));
}

}  // namespace engine
