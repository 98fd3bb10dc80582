#pragma once
// Which pictures keep their texture: a picture that can be made again from its file and that no
// frame drew for a while lets its texture go; drawn again, it is asked back and skipped until
// its pixels are up. The window's texture store keeps this book beside its textures; the book
// itself knows nothing of SDL, so its rule is tested on its own.
//
// - A picture drawn in the current frame is never let go, nor one on its way back.
// - A picture too small to matter (below `minBytes`) or that cannot be made again stays.
// - A picture may be born away: its texture is made only when a frame first draws it (the
//   player's flat sheet, drawn only when his 3D look is missing).
// - Asking ahead (a window being built) brings a picture back before its first draw and counts
//   as a draw of the current frame.

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/render/Texture.h"

namespace engine {

class TextureResidency {
public:
    enum class State : std::uint8_t {
        Resident,  // its texture is up
        Away,      // let go (or never made); the next draw asks it back
        Coming,    // asked back: its pixels are being decoded or uploaded
    };

    // What a draw of the picture does now.
    enum class Draw : std::uint8_t {
        Now,     // its texture is up, or the book does not know it (drawn as it stands)
        Skip,    // on its way back
        AskBack  // was away: the caller starts bringing it back, and skips it this frame
    };

    struct Picture {
        std::size_t bytes = 0;
        std::uint64_t lastDrawn = 0;  // the frame that last drew (or asked for) it
        std::uint64_t asked = 0;      // the frame it was last asked back in
        State state = State::Resident;
        bool droppable = false;
    };

    // A minute of frames at 60 a second; pictures below 256 KB (a 256 × 256 picture) stay.
    static constexpr std::uint64_t kDefaultIdleFrames = 60 * 60;
    static constexpr std::size_t kDefaultMinBytes = std::size_t{256} << 10;

    explicit TextureResidency(std::uint64_t idleFrames = kDefaultIdleFrames,
                              std::size_t minBytes = kDefaultMinBytes);

    // `rereadable`: its pixels can be made again from its file. `away`: born without a texture.
    void Add(TextureId id, std::size_t bytes, bool rereadable, bool away = false);
    void Remove(TextureId id);
    // Its pixels can no longer be made again (updated in code): it stays from now on.
    void Pin(TextureId id);

    Draw Drawn(TextureId id);
    // As a draw, for a picture about to be drawn: true when the caller should bring it back.
    bool AskAhead(TextureId id);
    // Its texture is up again.
    void Arrived(TextureId id);
    // Bringing it back failed or was dropped: the next draw asks again. A picture on its way
    // for longer than `kGiveUpFrames` is taken as lost too (its work was dropped with a scene).
    void Lost(TextureId id);
    static constexpr std::uint64_t kGiveUpFrames = 5 * 60;

    // Starts the next frame and appends to `drop` the pictures to let go now (it may allocate
    // only the first time it grows).
    void NextFrame(std::vector<TextureId>& drop);

    const Picture* Find(TextureId id) const;
    std::uint64_t Frame() const { return frame_; }
    std::size_t ResidentBytes() const;
    std::size_t AwayCount() const;

private:
    std::uint64_t idleFrames_;
    std::size_t minBytes_;
    std::uint64_t frame_ = 0;
    std::unordered_map<TextureId, Picture> pictures_;
};

}  // namespace engine
