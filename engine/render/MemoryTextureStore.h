#pragma once

#include <unordered_map>

#include "engine/render/Texture.h"

namespace engine {

// Keeps every texture as a CPU image. Used by default, by tests, and by software renderers that
// sample textures on the CPU.
class MemoryTextureStore : public TextureStore {
public:
    TextureId Create(const TextureDesc& desc, const Color32* pixels) override;
    void Update(TextureId id, const Color32* pixels) override;
    void Destroy(TextureId id) override;
    bool Read(TextureId id, const PixelImage*& image, FilterMode& filter) const override;

    // nullptr for an unknown id.
    const PixelImage* Find(TextureId id) const;
    const TextureDesc* FindDesc(TextureId id) const;
    std::size_t Count() const { return entries_.size(); }

private:
    struct Entry {
        TextureDesc desc;
        PixelImage image;
    };
    std::unordered_map<TextureId, Entry> entries_;
    TextureId next_ = 1;
};

}  // namespace engine
