/*
 * Stores each texture's description and pixels in a map under an id that counts up from 1. Destroy
 * doesn't hand an id back for reuse, so lookups with a stale id fail instead of finding a newer
 * texture.
 */
#include "engine/render/MemoryTextureStore.h"

#include <algorithm>

namespace engine {

TextureId MemoryTextureStore::Create(const TextureDesc& desc, const Color32* pixels) {
    const TextureId id = next_++;
    Entry& e = entries_[id];
    e.desc = desc;
    e.image.Resize(desc.width, desc.height);
    if (pixels != nullptr)
        std::copy_n(pixels, e.image.PixelCount(), e.image.Data());
    return id;
}

void MemoryTextureStore::Update(TextureId id, const Color32* pixels) {
    auto it = entries_.find(id);
    if (it == entries_.end() || pixels == nullptr)
        return;
    // Reads as many pixels as the stored image holds, so the caller's buffer must be at least that
    // long.
    std::copy_n(pixels, it->second.image.PixelCount(), it->second.image.Data());
}

void MemoryTextureStore::Destroy(TextureId id) {
    entries_.erase(id);
}

bool MemoryTextureStore::Read(TextureId id, const PixelImage*& image, FilterMode& filter) const {
    auto it = entries_.find(id);
    if (it == entries_.end())
        return false;
    // Hands out a pointer into the map entry, not a copy; it survives other textures being added
    // but not this one's Destroy.
    image = &it->second.image;
    filter = it->second.desc.filter;
    return true;
}

const PixelImage* MemoryTextureStore::Find(TextureId id) const {
    auto it = entries_.find(id);
    return it == entries_.end() ? nullptr : &it->second.image;
}

const TextureDesc* MemoryTextureStore::FindDesc(TextureId id) const {
    auto it = entries_.find(id);
    return it == entries_.end() ? nullptr : &it->second.desc;
}

}  // namespace engine
