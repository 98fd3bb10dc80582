#include "engine/sdl/SdlTextureStore.h"

#include <SDL.h>

#include <cstring>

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
    const TextureId id = next_++;
    Entry entry{nullptr, desc.width, desc.height, desc.filter, PixelImage(desc.width, desc.height)};
    if (pixels != nullptr && !entry.pixels.Empty())
        std::memcpy(entry.pixels.Data(), pixels, entry.pixels.PixelCount() * sizeof(Color32));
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
            Upload(entry, pixels);
    }
    entries_.emplace(id, std::move(entry));
    return id;
}

void SdlTextureStore::Update(TextureId id, const Color32* pixels) {
    auto it = entries_.find(id);
    if (it == entries_.end() || pixels == nullptr || it->second.pixels.Empty())
        return;
    std::memcpy(it->second.pixels.Data(), pixels, it->second.pixels.PixelCount() * sizeof(Color32));
    if (it->second.texture != nullptr)
        Upload(it->second, pixels);
}

bool SdlTextureStore::Read(TextureId id, const PixelImage*& image, FilterMode& filter) const {
    auto it = entries_.find(id);
    if (it == entries_.end())
        return false;
    image = &it->second.pixels;
    filter = it->second.filter;
    return true;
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

void SdlTextureStore::Upload(const Entry& entry, const Color32* pixels) {
    // Engine images start at the bottom row; SDL textures at the top one.
    const auto w = static_cast<std::size_t>(entry.width);
    const auto h = static_cast<std::size_t>(entry.height);
    flipped_.resize(w * h);
    for (std::size_t y = 0; y < h; ++y) {
        std::memcpy(flipped_.data() + y * w, pixels + (h - 1 - y) * w, w * sizeof(Color32));
    }
    SDL_UpdateTexture(entry.texture, nullptr, flipped_.data(), entry.width * 4);
}

}  // namespace engine
