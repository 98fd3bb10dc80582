#include "engine/sdl/SdlTextureStore.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <utility>

namespace engine {

SdlTextureStore::SdlTextureStore(SDL_Renderer* renderer) : renderer_(renderer) {}

SdlTextureStore::~SdlTextureStore() {
    Release();
}

void SdlTextureStore::Release() {
    for (auto& [id, entry] : entries_) {
        if (entry.texture != nullptr)
            SDL_DestroyTexture(entry.texture);
        entry.texture = nullptr;
    }
    renderer_ = nullptr;
}

TextureId SdlTextureStore::Create(const TextureDesc& desc, const Color32* pixels) {
    return Add(desc, pixels, true, nullptr);
}

TextureId SdlTextureStore::CreateRereadable(const TextureDesc& desc, const Color32* pixels,
                                            Reread reread) {
    const bool copy = !reread;
    return Add(desc, pixels, copy, std::move(reread));
}

TextureId SdlTextureStore::Add(const TextureDesc& desc, const Color32* pixels, bool copy,
                               Reread reread) {
    const TextureId id = next_++;
    Entry entry{nullptr, desc.width, desc.height, desc.filter, {}, std::move(reread)};
    if (copy) {
        entry.pixels = PixelImage(desc.width, desc.height);
        if (pixels != nullptr && !entry.pixels.Empty())
            std::memcpy(entry.pixels.Data(), pixels, entry.pixels.PixelCount() * sizeof(Color32));
    }
    if (renderer_ != nullptr && desc.width > 0 && desc.height > 0) {
        entry.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32,
                                          SDL_TEXTUREACCESS_STATIC, desc.width, desc.height);
    }
    if (entry.texture != nullptr) {
        SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(entry.texture, desc.filter == FilterMode::Point
                                                   ? SDL_ScaleModeNearest
                                                   : SDL_ScaleModeLinear);
        if (pixels != nullptr)
            Upload(entry, pixels, 0, entry.height);
        LetScratchGo();
    }
    entries_.emplace(id, std::move(entry));
    return id;
}

void SdlTextureStore::Update(TextureId id, const Color32* pixels) {
    auto it = entries_.find(id);
    if (it == entries_.end() || pixels == nullptr)
        return;
    Entry& entry = it->second;
    if (entry.pixels.Empty() && entry.reread) {
        // New pixels are no longer the file's: from now on the copy is the only source.
        entry.reread = nullptr;
        entry.pixels = PixelImage(entry.width, entry.height);
    }
    if (entry.pixels.Empty())
        return;
    std::memcpy(entry.pixels.Data(), pixels, entry.pixels.PixelCount() * sizeof(Color32));
    if (entry.texture != nullptr)
        Upload(entry, pixels, 0, entry.height);
}

void SdlTextureStore::UploadRows(TextureId id, const Color32* pixels, int top, int count) {
    auto it = entries_.find(id);
    if (it == entries_.end() || it->second.texture == nullptr || pixels == nullptr)
        return;
    const Entry& entry = it->second;
    top = std::clamp(top, 0, entry.height);
    count = std::clamp(count, 0, entry.height - top);
    if (count > 0)
        Upload(entry, pixels, top, count);
    if (top + count == entry.height)
        LetScratchGo();
}

bool SdlTextureStore::Read(TextureId id, const PixelImage*& image, FilterMode& filter) const {
    auto it = entries_.find(id);
    if (it == entries_.end())
        return false;
    const Entry& entry = it->second;
    if (entry.reread) {
        std::lock_guard lock(reread_);
        if (entry.pixels.Empty()) {
            PixelImage again;
            if (!entry.reread(again) || again.Width() != entry.width ||
                again.Height() != entry.height) {
                return false;
            }
            entry.pixels = std::move(again);
        }
    }
    image = &entry.pixels;
    filter = entry.filter;
    return true;
}

std::size_t SdlTextureStore::CopiedBytes() const {
    std::lock_guard lock(reread_);
    std::size_t bytes = 0;
    for (const auto& [id, entry] : entries_)
        bytes += entry.pixels.PixelCount() * sizeof(Color32);
    return bytes;
}

void SdlTextureStore::Destroy(TextureId id) {
    auto it = entries_.find(id);
    if (it == entries_.end())
        return;
    if (it->second.texture != nullptr)
        SDL_DestroyTexture(it->second.texture);
    entries_.erase(it);
}

SDL_Texture* SdlTextureStore::Find(TextureId id) const {
    auto it = entries_.find(id);
    return it == entries_.end() ? nullptr : it->second.texture;
}

void SdlTextureStore::Upload(const Entry& entry, const Color32* pixels, int top, int count) {
    // Engine images start at the bottom row; SDL textures at the top one.
    const auto w = static_cast<std::size_t>(entry.width);
    const auto h = static_cast<std::size_t>(entry.height);
    const auto first = static_cast<std::size_t>(top);
    const auto rows = static_cast<std::size_t>(count);
    flipped_.resize(w * rows);
    for (std::size_t y = 0; y < rows; ++y) {
        std::memcpy(flipped_.data() + y * w, pixels + (h - 1 - first - y) * w, w * sizeof(Color32));
    }
    const SDL_Rect strip{0, top, entry.width, count};
    SDL_UpdateTexture(entry.texture, &strip, flipped_.data(), entry.width * 4);
}

void SdlTextureStore::LetScratchGo() {
    // A big picture is made once, at a load: its scratch rows would only hold memory. The
    // textures updated every frame are the captures, small enough to keep theirs.
    constexpr std::size_t kKeptScratch = 512 * 512;
    if (flipped_.capacity() > kKeptScratch)
        std::vector<Color32>().swap(flipped_);
}

}  // namespace engine
