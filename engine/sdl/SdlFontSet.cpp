#include "engine/sdl/SdlFontSet.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "engine/sdl/SdlError.h"

namespace engine {
namespace {

std::string RequireFile(const std::string& directory, const char* name) {
    std::string path = directory + "/" + name;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
        throw SdlError("UI font not found: " + path +
                       " (install the DejaVu fonts, e.g. fonts-dejavu-core, or set KV_FONT_DIR)");
    }
    return path;
}

}  // namespace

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
}

SdlFontSet::~SdlFontSet() {
    for (auto& [key, open] : fonts_)
        TTF_CloseFont(open.font);
}

TTF_Font* SdlFontSet::Get(int pixelSize, bool bold, bool italic) {
    pixelSize = std::clamp(pixelSize, kMinSize, kMaxSize);
    const std::uint32_t key = KeyOf(pixelSize, bold, italic);
    auto it = fonts_.find(key);
    if (it != fonts_.end()) {
        recent_.splice(recent_.begin(), recent_, it->second.age);
        return it->second.font;
    }
    if (fonts_.size() >= maxOpen_) {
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
    if (italic)
        TTF_SetFontStyle(font, TTF_STYLE_ITALIC);
    recent_.push_front(key);
    fonts_.emplace(key, Open{font, recent_.begin()});
    return font;
}

const char* SdlFontSet::Terminated(std::string_view text) {
    scratch_.assign(text.data(), text.size());
    return scratch_.c_str();
}

int SdlFontSet::MeasureWidth(std::string_view text, int pixelSize, bool bold, bool italic) {
    if (text.empty())
        return 0;
    TTF_Font* font = Get(pixelSize, bold, italic);
    int w = 0;
    int h = 0;
    if (TTF_SizeUTF8(font, Terminated(text), &w, &h) != 0)
        return 0;
    return w;
}

int SdlFontSet::LineHeight(int pixelSize, bool bold) {
    return TTF_FontLineSkip(Get(pixelSize, bold));
}

int SdlFontSet::Ascent(int pixelSize, bool bold) {
    return TTF_FontAscent(Get(pixelSize, bold));
}

}  // namespace engine
