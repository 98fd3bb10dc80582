/*
 * Turns a line of text into a texture once and hands the same texture back while it stays in use.
 * Get looks the line up, or renders it, makes room and then stores it. The map owns the keys and
 * textures, while the recency list holds pointers to those keys, so both change together. The
 * owner calls NextFrame once a frame, which is what ages lines.
 */
#include "engine/sdl/SdlTextCache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>

#include "engine/sdl/SdlFontSet.h"

namespace engine {

SdlTextCache::SdlTextCache(SDL_Renderer* renderer, SdlFontSet& fonts, std::size_t maxEntries,
                           std::size_t maxBytes, std::uint64_t maxAgeFrames)
    : renderer_(renderer),
      fonts_(fonts),
      maxEntries_(std::max<std::size_t>(maxEntries, 1)),
      maxBytes_(maxBytes),
      maxAge_(maxAgeFrames) {}

SdlTextCache::~SdlTextCache() {
    Clear();
}

void SdlTextCache::Clear() {
    for (auto& [key, entry] : entries_) {
        if (entry.line.texture != nullptr)
            SDL_DestroyTexture(entry.line.texture);
    }
    entries_.clear();
    recent_.clear();
    bytes_ = 0;
}

void SdlTextCache::EvictOldest() {
    // The list only points at a key inside the map, so the entry is found through it before the
    // erase frees that key.
    auto it = entries_.find(*recent_.back());
    recent_.pop_back();
    bytes_ -= it->second.bytes;
    if (it->second.line.texture != nullptr)
        SDL_DestroyTexture(it->second.line.texture);
    entries_.erase(it);
}

void SdlTextCache::EvictToFit(std::size_t incomingBytes) {
    while (!recent_.empty() &&
           (entries_.size() >= maxEntries_ || bytes_ + incomingBytes > maxBytes_)) {
        // Everything older is gone: the rest is drawn in this frame.
        if (entries_.find(*recent_.back())->second.frame == frame_ && entries_.size() < maxEntries_)
            return;
        EvictOldest();
    }
}

void SdlTextCache::NextFrame() {
    ++frame_;
    // With a maximum age of 3600, a line last drawn in frame 10 goes when frame 3611 starts. The
    // list is ordered by use, so the first young enough line ends the search.
    while (!recent_.empty() && frame_ - entries_.find(*recent_.back())->second.frame > maxAge_)
        EvictOldest();
}

SdlTextCache::Line SdlTextCache::Get(std::string_view text, int pixelSize, bool bold, bool italic,
                                     std::uint32_t ink) {
    pixelSize = std::clamp(pixelSize, SdlFontSet::kMinSize, SdlFontSet::kMaxSize);
    if (text.empty())
        return {};
    const bool own = fonts_.NeedsFallback(text, pixelSize, bold, italic);
    // A plain line's key leaves the ink out, so one white texture serves every tint; an own-colour
    // line gets one entry per ink.
    const int style = StyleKey(bold, italic, own, ink);
    auto it = entries_.find(KeyView{text, pixelSize, style});
    if (it != entries_.end()) {
        recent_.splice(recent_.begin(), recent_, it->second.age);
        it->second.frame = frame_;
        return it->second.line;
    }

    Line line;
    line.ownColours = own;
    TTF_Font* font = fonts_.Get(pixelSize, bold, italic);
    const SDL_Color white{255, 255, 255, 255};
    SDL_Surface* surface = own ? fonts_.RenderMixedLine(text, pixelSize, bold, italic, ink)
                               : TTF_RenderUTF8_Blended(font, fonts_.Terminated(text), white);
    if (surface != nullptr) {
        line.texture = SDL_CreateTextureFromSurface(renderer_, surface);
        line.width = surface->w;
        line.height = surface->h;
        SDL_FreeSurface(surface);
        if (line.texture != nullptr)
            SDL_SetTextureBlendMode(line.texture, SDL_BLENDMODE_BLEND);
    }
    // A 200 by 20 line counts 16000 bytes. A line that failed to render counts 0 and is still
    // stored, so it is not rendered again on each call.
    const std::size_t bytes = static_cast<std::size_t>(line.width) * line.height * 4;
    EvictToFit(bytes);
    auto [pos, inserted] =
        entries_.emplace(Key{std::string(text), pixelSize, style}, Entry{line, bytes, {}, frame_});
    recent_.push_front(&pos->first);
    pos->second.age = recent_.begin();
    bytes_ += bytes;
    return line;
}

}  // namespace engine
