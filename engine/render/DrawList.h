#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/PodBuffer.h"

#include "engine/base/Math.h"
#include "engine/render/Color.h"
#include "engine/render/FontProvider.h"
#include "engine/render/Rect.h"
#include "engine/render/Texture.h"

namespace engine {

// Screen space for drawing: pixels, origin at the BOTTOM-left corner of the screen, y up.
// Backends with a top-left origin flip y (screenY = height - y).
struct DrawVertex {
    Vec2 position;
    Vec2 uv;  // u right, v up (0,0 = the texture's bottom-left corner)
    Color32 color;
};

// One line of text drawn by the backend. The engine has already broken lines, aligned them and
// measured them with the run's FontProvider.
struct TextRun {
    const FontProvider* font = nullptr;
    int size = 14;  // layout size
    FontStyle style;
    Vec2 origin;         // screen pixels: the left end of the baseline
    float scale = 1;     // screen pixels per layout unit (uniform)
    float width = 0;     // measured advance in layout units; width * scale pixels on screen
    float rotation = 0;  // degrees counter-clockwise about the origin (0 for most text)
    Color color = Color::White();
    uint32_t firstChar = 0;  // into DrawList::TextChars()
    uint32_t charCount = 0;
};

enum class DrawKind : uint8_t { Triangles, Text };

struct DrawCommand {
    DrawKind kind = DrawKind::Triangles;
    TextureId texture = kWhiteTexture;  // Triangles only
    uint32_t firstIndex = 0;            // Triangles: range of Indices()
    uint32_t indexCount = 0;
    uint32_t text = 0;  // Text: index into Texts()
    int32_t clip = -1;  // index into Clips(), -1 = whole screen
};

// A frame's worth of drawing in order: later commands draw over earlier ones, straight (not
// premultiplied) alpha blending, no face culling (triangles may wind either way). Clear() keeps
// capacity, so a list reused every frame stops allocating once it has seen its largest frame.
class DrawList {
public:
    void Clear();

    // Scissor rectangles nest: a pushed rect is intersected with the current one.
    void PushClip(const RectInt& rect);
    void PopClip();
    // The current scissor, or nullptr when none is active.
    const RectInt* CurrentClip() const;

    // Appends triangles; indices are relative to the given vertices. Consecutive triangle batches
    // with the same texture and clip merge into one command.
    void AddTriangles(TextureId texture, std::span<const DrawVertex> vertices,
                      std::span<const uint16_t> indices);
    // Like AddTriangles, but hands back the new vertices for the caller to fill in (empty when
    // nothing was added). The span is valid until the next call that adds to the list.
    std::span<DrawVertex> AddTrianglesInPlace(TextureId texture, std::size_t vertexCount,
                                              std::span<const uint16_t> indices);
    // Two triangles 0-1-2, 2-3-0 (corners in order around the quad).
    void AddQuad(TextureId texture, const DrawVertex& v0, const DrawVertex& v1,
                 const DrawVertex& v2, const DrawVertex& v3);
    // An axis-aligned solid rectangle.
    void AddRect(const Rect& screenRect, Color color);
    // A text run; run.firstChar and run.charCount are filled in here.
    void AddText(TextRun run, std::string_view text);
    // A picture not drawn this frame but about to be (just outside a camera's view): a window
    // that lets idle pictures go keeps it, or brings it back, before its first draw.
    void AskAhead(TextureId texture) {
        if (texture != kWhiteTexture)
            ahead_.push_back(texture);
    }

    std::span<const DrawVertex> Vertices() const { return vertices_.Span(); }
    std::span<const uint32_t> Indices() const { return indices_.Span(); }
    std::span<const DrawCommand> Commands() const { return commands_; }
    std::span<const TextRun> Texts() const { return texts_; }
    std::span<const RectInt> Clips() const { return clips_; }
    std::span<const TextureId> Ahead() const { return ahead_; }
    std::string_view TextOf(const TextRun& run) const {
        return std::string_view(chars_).substr(run.firstChar, run.charCount);
    }
    const RectInt* ClipOf(const DrawCommand& c) const {
        return c.clip < 0 ? nullptr : &clips_[static_cast<std::size_t>(c.clip)];
    }

private:
    DrawCommand& TriangleCommand(TextureId texture);
    void AppendIndices(uint32_t base, std::span<const uint16_t> indices, DrawCommand& c);

    PodBuffer<DrawVertex> vertices_;
    PodBuffer<uint32_t> indices_;
    std::vector<DrawCommand> commands_;
    std::vector<TextRun> texts_;
    std::string chars_;
    std::vector<RectInt> clips_;      // every distinct scissor used this frame
    std::vector<int32_t> clipStack_;  // indices into clips_
    std::vector<TextureId> ahead_;
};

}  // namespace engine
