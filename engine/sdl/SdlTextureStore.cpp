/*
 * Keeps the engine's pictures as SDL textures under ids and, when keepsDrawnOnly_ is set, destroys
 * those the residency book reports as unused. A draw of a picture that is away makes BringBack
 * decode it on a worker; UploadBack then sends it up in strips within a byte budget, possibly over
 * several calls. The book's state, the entry's texture and its ticket have to change together,
 * because late results are recognised by the ticket alone. NextFrame drives the dropping and the
 * finishing.
 */
#include "engine/sdl/SdlTextureStore.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <utility>

#include "engine/resources/ResourcePrefetch.h"

namespace engine {

// A let-go picture's pixels decoded again on a worker, going up a strip at a time.
struct SdlTextureStore::Returning {
    PixelImage pixels;
    // Copied from the entry when the decode is asked for; if the two differ at the finish, the
    // result is stale and is discarded.
    unsigned ticket = 0;
    int uploaded = 0;  // rows, from the top
};

SdlTextureStore::SdlTextureStore(SDL_Renderer* renderer) : renderer_(renderer) {
    // The value is multiplied by 60 to get frames: 2 reports every 120 frames, while 0, a negative
    // number or text that is no number leaves reporting off.
    if (const char* every = std::getenv("KV_TEXTURE_REPORT"))
        reportEvery_ = static_cast<std::uint64_t>(std::max(0, std::atoi(every))) * 60;
}

SdlTextureStore::~SdlTextureStore() {
    Release();
}

// Has to run while the renderer is still alive, since destroying an SDL renderer frees its
// textures too. The entries stay, so kept pixels can still be read, and the null renderer makes
// every later MakeTexture fail.
void SdlTextureStore::Release() {
    for (auto& [id, entry] : entries_) {
        if (entry.texture != nullptr)
            SDL_DestroyTexture(entry.texture);
        entry.texture = nullptr;
    }
    renderer_ = nullptr;
}

TextureId SdlTextureStore::Create(const TextureDesc& desc, const Color32* pixels) {
    return Add(desc, pixels, true, nullptr, false);
}

TextureId SdlTextureStore::CreateRereadable(const TextureDesc& desc, const Color32* pixels,
                                            Reread reread) {
    // A picture that can be read again needs no copy in memory; without a reread the copy is the
    // only source left.
    const bool copy = !reread;
    return Add(desc, pixels, copy, std::move(reread), false);
}

TextureId SdlTextureStore::CreateAway(const TextureDesc& desc, Reread reread) {
    const bool copy = !reread;
    // Starting away needs a way back, so a picture without a reread gets its texture at once, as
    // does every picture in a store that keeps them all.
    const bool away = keepsDrawnOnly_ && !copy;
    return Add(desc, nullptr, copy, std::move(reread), away);
}

TextureId SdlTextureStore::Add(const TextureDesc& desc, const Color32* pixels, bool copy,
                               Reread reread, bool away) {
    const TextureId id = next_++;
    const bool rereadable = static_cast<bool>(reread);
    Entry entry{nullptr, desc.width, desc.height, desc.filter, {}, std::move(reread), desc.name};
    if (copy) {
        entry.pixels = PixelImage(desc.width, desc.height);
        if (pixels != nullptr && !entry.pixels.Empty())
            std::memcpy(entry.pixels.Data(), pixels, entry.pixels.PixelCount() * sizeof(Color32));
    }
    // A failed texture does not fail the call: the entry is still stored and the caller gets a
    // valid id whose texture is null.
    if (!away && MakeTexture(entry)) {
        if (pixels != nullptr)
            Upload(entry, pixels, 0, entry.height);
        LetScratchGo();
    }
    // Negative sizes count as 0, as a direct cast to an unsigned type would give a huge byte
    // count.
    const std::size_t bytes =
        static_cast<std::size_t>(std::max(0, desc.width)) * std::max(0, desc.height) * 4;
    residency_.Add(id, bytes, rereadable, away);
    entries_.emplace(id, std::move(entry));
    return id;
}

bool SdlTextureStore::MakeTexture(Entry& entry) {
    // After Release, or for a picture with no area, there is nothing to create; callers treat
    // false as no texture.
    if (renderer_ == nullptr || entry.width <= 0 || entry.height <= 0)
        return false;
    entry.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                      entry.width, entry.height);
    if (entry.texture == nullptr)
        return false;
    SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(entry.texture, entry.filter == FilterMode::Point ? SDL_ScaleModeNearest
                                                                             : SDL_ScaleModeLinear);
    return true;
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
        residency_.Pin(id);
        ++entry.ticket;  // a picture on its way back would bring the file's pixels
        if (entry.texture == nullptr && MakeTexture(entry))
            residency_.Arrived(id);
    }
    // Still empty at this point means the picture has no area, so there is nothing to copy or
    // upload.
    if (entry.pixels.Empty())
        return;
    std::memcpy(entry.pixels.Data(), pixels, entry.pixels.PixelCount() * sizeof(Color32));
    if (entry.texture != nullptr)
        Upload(entry, pixels, 0, entry.height);
}

int SdlTextureStore::UploadWithin(TextureId id, const PixelImage& pixels, int top,
                                  std::size_t& budget) {
    const std::size_t rowBytes = static_cast<std::size_t>(pixels.Width()) * sizeof(Color32);
    const int left = pixels.Height() - top;
    if (rowBytes == 0 || left <= 0)
        return std::max(top, 0);
    // At least one row goes up even when the budget is spent, so repeated calls always come to an
    // end. With 1024 pixels a row takes 4096 bytes, and a budget of 1048576 allows 256 rows.
    const int rows = static_cast<int>(
        std::clamp<std::size_t>(budget / rowBytes, 1, static_cast<std::size_t>(left)));
    UploadRows(id, pixels.Data(), top, rows);
    // The subtraction is capped at what is left, because the unsigned budget would wrap round to a
    // huge value when the forced single row costs more than remains.
    budget -= std::min(budget, static_cast<std::size_t>(rows) * rowBytes);
    return top + rows;
}

// Creating a texture is charged as if all its pixels were uploaded. False means the budget is used
// up and the rows have to wait for a later call.
bool SdlTextureStore::ChargeMaking(const PixelImage& pixels, std::size_t& budget) {
    budget -= std::min(budget, pixels.PixelCount() * sizeof(Color32));
    return budget > 0;
}

// The pixels are the whole picture, not just the strip; top counts rows from the upper edge, and
// Upload picks the matching source rows.
void SdlTextureStore::UploadRows(TextureId id, const Color32* pixels, int top, int count) {
    auto it = entries_.find(id);
    if (it == entries_.end() || it->second.texture == nullptr || pixels == nullptr)
        return;
    const Entry& entry = it->second;
    top = std::clamp(top, 0, entry.height);
    // Rows past the lower edge are cut off: for height 100, top 90 and count 20, only 10 go up.
    count = std::clamp(count, 0, entry.height - top);
    if (count > 0)
        Upload(entry, pixels, top, count);
    // The scratch rows are kept between strips and looked at only after the last one, so a picture
    // sent in parts does not allocate them anew each time.
    if (top + count == entry.height)
        LetScratchGo();
}

// The image returned points into the entry and is not a copy. For a picture with a reread, the
// first successful call decodes it and keeps the pixels, so later calls find them there.
bool SdlTextureStore::Read(TextureId id, const PixelImage*& image, FilterMode& filter) const {
    auto it = entries_.find(id);
    if (it == entries_.end())
        return false;
    const Entry& entry = it->second;
    if (entry.reread) {
        // The lock covers both the check and the fill, so two readers cannot decode into the same
        // entry at once.
        std::lock_guard lock(reread_);
        if (entry.pixels.Empty()) {
            PixelImage again;
            if (!entry.reread(again) || again.Width() != entry.width ||
                again.Height() != entry.height) {
                // A failed decode or one of another size stores nothing, so the outputs stay
                // untouched and the next call tries again.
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
    // Read may be filling in a copy meanwhile, so the sum takes the same lock.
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
    residency_.Remove(id);
    entries_.erase(it);
}

SDL_Texture* SdlTextureStore::Find(TextureId id) const {
    auto it = entries_.find(id);
    return it == entries_.end() ? nullptr : it->second.texture;
}

// True means draw now, with a null texture standing for plain white; false means the picture is
// not up yet and the caller has no texture to draw with.
bool SdlTextureStore::ForDraw(TextureId id, SDL_Texture*& texture) {
    texture = nullptr;
    if (id == kWhiteTexture)
        return true;
    auto it = entries_.find(id);
    if (it == entries_.end())
        return true;  // drawn plain white, as ever
    const TextureResidency::Draw draw = residency_.Drawn(id);
    if (draw == TextureResidency::Draw::Now) {
        texture = it->second.texture;
        return true;
    }
    if (draw == TextureResidency::Draw::AskBack)
        BringBack(id);
    Entry& entry = it->second;
    // Counts frames, not draws: three draws in one frame add 1. The test for 0 catches the first
    // miss even if missedIn already happens to equal the current frame.
    if (entry.missed == 0 || entry.missedIn != residency_.Frame()) {
        entry.missedIn = residency_.Frame();
        ++entry.missed;
    }
    return false;
}

void SdlTextureStore::AskAhead(TextureId id) {
    if (residency_.AskAhead(id))
        BringBack(id);
}

void SdlTextureStore::NextFrame() {
    trim_.EndFrame();
    // Pictures that finish here are marked as arrived before the book moves to its next frame and
    // picks what to drop.
    FinishAskedBack();
    drop_.clear();
    residency_.NextFrame(drop_);
    bool letGo = false;
    for (const TextureId id : drop_) {
        auto it = entries_.find(id);
        if (it == entries_.end())
            continue;
        if (!keepsDrawnOnly_ || renderer_ == nullptr) {
            // The book has already picked this picture to go, so it is told the picture is there
            // after all; otherwise later draws would wait for it.
            residency_.Arrived(id);  // a store keeping every picture lets none go
            continue;
        }
        if (it->second.texture != nullptr) {
            SDL_DestroyTexture(it->second.texture);
            letGo = true;
        }
        it->second.texture = nullptr;
        // Makes any decode still under way stale, so it cannot refill a picture that was just let
        // go.
        ++it->second.ticket;
    }
    // A trim is asked for only if a texture was really destroyed, and it is put off by
    // kTrimAfterFrames.
    if (letGo)
        trim_.Ask(kTrimAfterFrames);
    if (reportEvery_ != 0 && residency_.Frame() % reportEvery_ == 0)
        Report();
}

void SdlTextureStore::FinishAskedBack() {
    if (!keepsDrawnOnly_)
        return;
    // The window's frames finish the prefetch's work, this store's among it; a scripted window
    // run's do not, and the pictures it asked back would never come.
    const std::uint64_t finishes = ResourcePrefetch::Finishes();
    if (finishes == finishesSeen_)
        ResourcePrefetch::FinishOwn(ResourcePrefetch::FrameBudget);
    finishesSeen_ = finishes;
}

void SdlTextureStore::BringBack(TextureId id) {
    auto it = entries_.find(id);
    // Without a reread or a renderer nothing could ever come back, so the book is told to stop
    // waiting.
    if (it == entries_.end() || !it->second.reread || renderer_ == nullptr) {
        residency_.Arrived(id);
        return;
    }
    Entry& entry = it->second;
    // Each request takes a new number, so of several decodes under way for one picture only the
    // latest is accepted.
    const unsigned ticket = ++entry.ticket;
    ResourcePrefetch::Run(
        [reread = entry.reread, ticket]() -> std::shared_ptr<void> {
            auto back = std::make_shared<Returning>();
            back->ticket = ticket;
            if (!reread(back->pixels))
                return nullptr;  // asked again once the book gives up on it
            return back;
        },
        [this, id](std::shared_ptr<void>& item, std::size_t& budget) {
            return UploadBack(id, *std::static_pointer_cast<Returning>(item), budget);
        });
}

// True means this result is done with, whether used or discarded; false asks to be called again
// with more budget, going on from back.uploaded.
bool SdlTextureStore::UploadBack(TextureId id, Returning& back, std::size_t& budget) {
    auto it = entries_.find(id);
    if (it == entries_.end() || it->second.ticket != back.ticket || renderer_ == nullptr)
        return true;  // gone, let go again, or replaced meanwhile
    Entry& entry = it->second;
    // UploadWithin takes its row width from the decoded picture and Upload from the entry, so a
    // picture of another size is given up as lost before any row is read.
    if (back.pixels.Width() != entry.width || back.pixels.Height() != entry.height) {
        residency_.Lost(id);
        return true;
    }
    if (entry.texture == nullptr) {
        if (!MakeTexture(entry)) {
            residency_.Lost(id);
            return true;
        }
        // If making the texture uses up the budget, the next call finds it present and goes
        // straight to the rows.
        if (!ChargeMaking(back.pixels, budget))
            return false;
    }
    back.uploaded = UploadWithin(id, back.pixels, back.uploaded, budget);
    if (back.uploaded < entry.height)
        return false;
    ResourcePrefetch::LetGo(std::make_shared<PixelImage>(std::move(back.pixels)));
    back.pixels = PixelImage();
    if (reportEvery_ != 0) {
        const TextureResidency::Picture* picture = residency_.Find(id);
        const auto frames = picture ? residency_.Frame() - picture->asked : 0;
        std::fprintf(stderr, "texture %s back %llu frames after it was asked, missing from %u\n",
                     entry.name.c_str(), static_cast<unsigned long long>(frames), entry.missed);
    }
    entry.missed = 0;
    // Only now may ForDraw hand the texture out; until the last row is up, the book keeps it from
    // being drawn half filled.
    residency_.Arrived(id);
    return true;
}

void SdlTextureStore::Report() const {
    std::size_t up = 0;
    std::size_t held = 0;
    std::fprintf(stderr, "textures at frame %llu:\n",
                 static_cast<unsigned long long>(residency_.Frame()));
    for (const auto& [id, entry] : entries_) {
        const TextureResidency::Picture* picture = residency_.Find(id);
        if (picture == nullptr)
            continue;
        held += picture->bytes;
        const bool resident = picture->state == TextureResidency::State::Resident;
        up += resident ? picture->bytes : 0;
        // A picture that is not resident but has a texture is still being filled, so it is listed
        // as coming. A 1024 by 1024 picture shows as 4.00 MB.
        std::fprintf(stderr, "  %4u %-44s %5d x %-5d %7.2f MB %-8s idle %llu\n", id,
                     entry.name.empty() ? "(unnamed)" : entry.name.c_str(), entry.width,
                     entry.height, static_cast<double>(picture->bytes) / (1 << 20),
                     resident ? "up" : (entry.texture != nullptr ? "coming" : "away"),
                     static_cast<unsigned long long>(residency_.Frame() - picture->lastDrawn));
    }
    std::fprintf(stderr, "  %zu pictures, %.1f MB, %.1f MB of them up\n", entries_.size(),
                 static_cast<double>(held) / (1 << 20), static_cast<double>(up) / (1 << 20));
}

void SdlTextureStore::Upload(const Entry& entry, const Color32* pixels, int top, int count) {
    // Engine images start at the bottom row; SDL textures at the top one.
    const auto w = static_cast<std::size_t>(entry.width);
    const auto h = static_cast<std::size_t>(entry.height);
    const auto first = static_cast<std::size_t>(top);
    const auto rows = static_cast<std::size_t>(count);
    flipped_.resize(w * rows);
    for (std::size_t y = 0; y < rows; ++y) {
        // For a picture 4 rows high with top 1 and count 2, the strip takes source rows 2 and then
        // 1.
        std::memcpy(flipped_.data() + y * w, pixels + (h - 1 - first - y) * w, w * sizeof(Color32));
    }
    const SDL_Rect strip{0, top, entry.width, count};
    SDL_UpdateTexture(entry.texture, &strip, flipped_.data(), entry.width * 4);
}

void SdlTextureStore::LetScratchGo() {
    // A big picture is made once, at a load: its scratch rows would only hold memory. The
    // textures updated every frame are the captures, small enough to keep theirs.
    constexpr std::size_t kKeptScratch = 512 * 512;
    // Swapping with an empty vector really frees the memory, which clear() would not. Up to 262144
    // pixels of capacity is kept for the next upload.
    if (flipped_.capacity() > kKeptScratch)
        std::vector<Color32>().swap(flipped_);
}

}  // namespace engine
