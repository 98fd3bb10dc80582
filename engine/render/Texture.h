#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/render/Color.h"
#include "engine/render/PixelImage.h"

namespace engine {

enum class FilterMode : uint8_t { Point, Bilinear };
enum class WrapMode : uint8_t { Clamp, Repeat };

struct TextureDesc {
    std::string name;
    int width = 0;
    int height = 0;
    FilterMode filter = FilterMode::Bilinear;
    WrapMode wrap = WrapMode::Clamp;
};

// Texture ids in draw commands. 0 is reserved for "no texture" (a plain white texel).
using TextureId = uint32_t;
inline constexpr TextureId kWhiteTexture = 0;

// Where textures live. The backend implements it (GPU textures in the window, CPU copies in the
// software renderer); MemoryTextureStore below keeps plain copies for tests and headless runs.
class TextureStore {
public:
    virtual ~TextureStore() = default;
    // Pixels are desc.width * desc.height RGBA32 values, row 0 at the bottom. Returns a new id,
    // never kWhiteTexture.
    virtual TextureId Create(const TextureDesc& desc, const Color32* pixels) = 0;
    // Replaces every pixel of an existing texture (same size).
    virtual void Update(TextureId id, const Color32* pixels) = 0;
    virtual void Destroy(TextureId id) = 0;
    // The pixels and filter of a texture, for drawing on the CPU (render targets). Stores that
    // keep no CPU copy say false, and such textures are drawn as plain white.
    virtual bool Read(TextureId /*id*/, const PixelImage*& /*image*/,
                      FilterMode& /*filter*/) const {
        return false;
    }
    // The texture is about to be drawn: a store that lets idle pictures go keeps it, or brings
    // it back now, so that its first draw finds it up.
    virtual void AskAhead(TextureId /*id*/) {}
};

// A texture owned through shared pointers: the last owner releases it in the store that made it.
// No readable copy is kept here; the store decides whether it keeps one.
class Texture {
public:
    Texture(TextureStore* store, TextureId id, TextureDesc desc);
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    TextureId Id() const { return id_; }
    int Width() const { return desc_.width; }
    int Height() const { return desc_.height; }
    const std::string& Name() const { return desc_.name; }
    FilterMode Filter() const { return desc_.filter; }
    WrapMode Wrap() const { return desc_.wrap; }

    // Uploads new pixels of the same size.
    void Update(const Color32* pixels);
    // It will be drawn soon (a look about to be swapped in): see TextureStore::AskAhead.
    void AskAhead() const;

private:
    TextureStore* store_;
    TextureId id_;
    TextureDesc desc_;
};

using TexturePtr = std::shared_ptr<Texture>;

// The store new textures go to. Defaults to a process-wide MemoryTextureStore; the backend installs
// its own at start-up (nullptr restores the default). Textures keep a pointer to the store that
// made them, so a store must outlive its textures.
TextureStore& Textures();
void SetTextureStore(TextureStore* store);

// Creates a texture in Textures(). Returns nullptr for a non-positive size or a pixel count that
// does not match.
TexturePtr CreateTexture(const TextureDesc& desc, const Color32* pixels);
TexturePtr CreateTexture(const TextureDesc& desc, const PixelImage& image);

}  // namespace engine
