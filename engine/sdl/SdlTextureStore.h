#pragma once
// Engine textures as SDL textures on one SDL renderer (the window's, or the memory screen's).
//
// Each texture's pixels are also kept on the CPU side (Read), so cameras drawing into render
// targets sample the same pictures in the window and headless. A picture that can be read again
// from its file is the exception: it is uploaded without a copy, and the copy is made again
// from the file the first time a render target samples it (the game draws none, and its
// pictures' copies were a third of its memory).
//
// Textures may outlive the renderer (a resource cache freed at exit): after Release() the store
// keeps handing out and forgetting ids but holds no SDL texture, so late frees stay harmless.

#include <cstddef>
#include <functional>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "engine/render/Texture.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

class SdlTextureStore : public TextureStore {
public:
    explicit SdlTextureStore(SDL_Renderer* renderer);
    ~SdlTextureStore() override;

    TextureId Create(const TextureDesc& desc, const Color32* pixels) override;
    // Makes the texture's pixels again (false when it cannot); called on the first Read.
    using Reread = std::function<bool(PixelImage&)>;
    // As Create, keeping no CPU copy until a Read asks for one.
    TextureId CreateRereadable(const TextureDesc& desc, const Color32* pixels, Reread reread);
    void Update(TextureId id, const Color32* pixels) override;
    // Uploads `count` rows of the picture from row `top` (counted from its top): a big picture
    // goes up a strip a frame. `pixels` is the whole picture, as for Update; no copy is kept.
    void UploadRows(TextureId id, const Color32* pixels, int top, int count);
    void Destroy(TextureId id) override;
    bool Read(TextureId id, const PixelImage*& image, FilterMode& filter) const override;

    // nullptr for kWhiteTexture, an unknown id, or after Release().
    SDL_Texture* Find(TextureId id) const;
    std::size_t Count() const { return entries_.size(); }
    // The bytes of the CPU copies held now.
    std::size_t CopiedBytes() const;

    // Frees every SDL texture; call before the renderer is destroyed.
    void Release();

private:
    struct Entry {
        SDL_Texture* texture;
        int width;
        int height;
        FilterMode filter;
        mutable PixelImage pixels;  // empty while a rereadable picture was not read
        Reread reread;
    };
    TextureId Add(const TextureDesc& desc, const Color32* pixels, bool copy, Reread reread);
    void Upload(const Entry& entry, const Color32* pixels, int top, int count);
    void LetScratchGo();

    SDL_Renderer* renderer_;
    std::unordered_map<TextureId, Entry> entries_;
    std::vector<Color32> flipped_;
    mutable std::mutex reread_;  // render targets may be drawn on several threads
    TextureId next_ = 1;
};

}  // namespace engine
