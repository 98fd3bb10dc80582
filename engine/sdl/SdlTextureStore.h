#pragma once
// Engine textures as SDL textures on one SDL renderer (the window's, or the memory screen's).
//
// Each texture's pixels are also kept on the CPU side (Read), so cameras drawing into render
// targets sample the same pictures in the window and headless. A picture that can be read again
// from its file is the exception: it is uploaded without a copy, and the copy is made again
// from the file the first time a render target samples it (the game draws none, and its
// pictures' copies were a third of its memory).
//
// The window's store also keeps only the pictures that are drawn (KeepDrawnOnly): a picture read
// from a file that no frame drew for a minute lets its texture go, and the first draw after that
// asks its pixels back from the decode workers (engine::ResourcePrefetch) and skips it until
// they are up, a share of a frame's upload budget at a time. Headless stores keep everything,
// so a script's screenshots see the frames they always saw.
//
// Textures may outlive the renderer (a resource cache freed at exit): after Release() the store
// keeps handing out and forgetting ids but holds no SDL texture, so late frees stay harmless.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/HeapTrim.h"
#include "engine/render/Texture.h"
#include "engine/resources/TextureResidency.h"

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
    // As CreateRereadable, with no texture made until a frame first draws it (or asks ahead).
    // Only a store keeping drawn pictures only makes one so.
    TextureId CreateAway(const TextureDesc& desc, Reread reread);
    void Update(TextureId id, const Color32* pixels) override;
    // Uploads `count` rows of the picture from row `top` (counted from its top): a big picture
    // goes up a strip a frame. `pixels` is the whole picture, as for Update; no copy is kept.
    void UploadRows(TextureId id, const Color32* pixels, int top, int count);
    // Uploads as many of the picture's rows from `top` as `budget` bytes allow (one at least)
    // and takes them from the budget; the rows up afterwards.
    int UploadWithin(TextureId id, const PixelImage& pixels, int top, std::size_t& budget);
    // Making a texture touches all its memory once: it costs a frame's upload budget as much as
    // its pixels, and a big one takes the rest of its frame. False when nothing is left.
    static bool ChargeMaking(const PixelImage& pixels, std::size_t& budget);
    void Destroy(TextureId id) override;
    bool Read(TextureId id, const PixelImage*& image, FilterMode& filter) const override;

    // nullptr for kWhiteTexture, an unknown id, a picture let go, or after Release().
    SDL_Texture* Find(TextureId id) const;
    // A draw of the current frame: false when the picture is not up (on its way back, which a
    // let-go picture starts now); else `texture` is what to draw with (nullptr: plain white).
    bool ForDraw(TextureId id, SDL_Texture*& texture);
    // A picture about to be drawn (a window being built): brought back now if it was let go.
    void AskAhead(TextureId id) override;

    // Never let go, however long no frame draws it.
    void KeepUp(TextureId id) { residency_.Pin(id); }
    // Ages the pictures; the renderer calls it as each frame begins.
    void NextFrame();
    void KeepDrawnOnly(bool keep) { keepsDrawnOnly_ = keep; }
    bool KeepsDrawnOnly() const { return keepsDrawnOnly_; }
    const TextureResidency& Residency() const { return residency_; }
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
        std::string name;
        unsigned ticket = 0;  // which asking back may still land
        // Frames a draw found it missing since it was last let go, for the report.
        unsigned missed = 0;
        std::uint64_t missedIn = 0;
    };
    struct Returning;
    static constexpr int kTrimAfterFrames = 30;
    TextureId Add(const TextureDesc& desc, const Color32* pixels, bool copy, Reread reread,
                  bool away);
    bool MakeTexture(Entry& entry);
    void Upload(const Entry& entry, const Color32* pixels, int top, int count);
    void LetScratchGo();
    void BringBack(TextureId id);
    bool UploadBack(TextureId id, Returning& back, std::size_t& budget);
    void Report() const;
    void FinishAskedBack();

    SDL_Renderer* renderer_;
    std::unordered_map<TextureId, Entry> entries_;
    std::vector<Color32> flipped_;
    mutable std::mutex reread_;  // render targets may be drawn on several threads
    TextureId next_ = 1;
    TextureResidency residency_;
    std::vector<TextureId> drop_;
    // The GL frees a texture into its heap's holes: pages come back to the system only trimmed.
    HeapTrim trim_;
    bool keepsDrawnOnly_ = false;
    std::uint64_t reportEvery_ = 0;   // frames; KV_TEXTURE_REPORT=seconds lists the pictures
    std::uint64_t finishesSeen_ = 0;  // the prefetch's finishes as of the last frame
};

}  // namespace engine
