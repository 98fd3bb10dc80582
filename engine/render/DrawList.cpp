/*
 * Collects a frame's triangles, text and scissors into flat arrays that commands refer to by
 * index. Each add call first drops input that is empty or falls under an empty clip, then extends
 * the last command or appends a new one, so command order stays paint order. Clips stay stored
 * after they are popped, because commands already recorded still point at them; only Clear removes
 * them.
 */
#include "engine/render/DrawList.h"

#include <cmath>

namespace engine {

void DrawList::Clear() {
    vertices_.Clear();
    indices_.Clear();
    commands_.clear();
    texts_.clear();
    chars_.clear();
    clips_.clear();
    clipStack_.clear();
    ahead_.clear();
}

void DrawList::PushClip(const RectInt& rect) {
    RectInt r = rect;
    if (!clipStack_.empty())
        r = clips_[static_cast<std::size_t>(clipStack_.back())].Intersect(r);
    // A negative size is stored as zero, so no clip in the list has a negative width or height.
    if (r.width < 0)
        r.width = 0;
    if (r.height < 0)
        r.height = 0;
    // Reuse the last entry when the same scissor comes back (siblings under one mask).
    if (!clips_.empty() && clips_.back() == r) {
        // The index is pushed even though the rect is reused, so each push still has its own pop.
        // Sharing the index also lets triangle batches merge, since TriangleCommand compares clip
        // indices and not rectangles.
        clipStack_.push_back(static_cast<int32_t>(clips_.size() - 1));
        return;
    }
    clips_.push_back(r);
    clipStack_.push_back(static_cast<int32_t>(clips_.size() - 1));
}

void DrawList::PopClip() {
    if (!clipStack_.empty())
        clipStack_.pop_back();
}

const RectInt* DrawList::CurrentClip() const {
    // Points into clips_, so a later PushClip may invalidate it when the vector grows.
    return clipStack_.empty() ? nullptr : &clips_[static_cast<std::size_t>(clipStack_.back())];
}

// Only the very last command can be extended: a text run or another texture in between starts a
// new one, which keeps later drawing on top. Call it before appending indices, because a new
// command takes the current index count as its start. The reference holds until commands_ grows.
DrawCommand& DrawList::TriangleCommand(TextureId texture) {
    const int32_t clip = clipStack_.empty() ? -1 : clipStack_.back();
    if (!commands_.empty()) {
        DrawCommand& last = commands_.back();
        if (last.kind == DrawKind::Triangles && last.texture == texture && last.clip == clip)
            return last;
    }
    DrawCommand& c = commands_.emplace_back();
    c.kind = DrawKind::Triangles;
    c.texture = texture;
    c.firstIndex = static_cast<uint32_t>(indices_.size());
    c.indexCount = 0;
    c.clip = clip;
    return c;
}

void DrawList::AddTriangles(TextureId texture, std::span<const DrawVertex> vertices,
                            std::span<const uint16_t> indices) {
    if (vertices.empty() || indices.size() < 3)
        return;
    const RectInt* clip = CurrentClip();
    if (clip != nullptr && clip->Empty())
        return;
    DrawCommand& c = TriangleCommand(texture);
    // Taken before the vertices are appended: with 4 vertices already stored, a local index of 2
    // becomes 6.
    const auto base = static_cast<uint32_t>(vertices_.size());
    vertices_.Append(vertices);
    AppendIndices(base, indices, c);
}

std::span<DrawVertex> DrawList::AddTrianglesInPlace(TextureId texture, std::size_t vertexCount,
                                                    std::span<const uint16_t> indices) {
    if (vertexCount == 0 || indices.size() < 3)
        return {};
    const RectInt* clip = CurrentClip();
    if (clip != nullptr && clip->Empty())
        return {};
    DrawCommand& c = TriangleCommand(texture);
    const auto base = static_cast<uint32_t>(vertices_.size());
    DrawVertex* out = vertices_.Extend(vertexCount);
    // The indices are complete here, while the vertices are still the caller's to write through
    // the returned span.
    AppendIndices(base, indices, c);
    return {out, vertexCount};
}

void DrawList::AppendIndices(uint32_t base, std::span<const uint16_t> indices, DrawCommand& c) {
    // A trailing partial triangle is dropped rather than drawn with whatever follows.
    const std::size_t whole = indices.size() - indices.size() % 3;
    uint32_t* out = indices_.Extend(whole);
    const uint16_t* in = indices.data();
    for (std::size_t i = 0; i < whole; ++i)
        out[i] = base + in[i];
    c.indexCount += static_cast<uint32_t>(whole);
}

void DrawList::AddQuad(TextureId texture, const DrawVertex& v0, const DrawVertex& v1,
                       const DrawVertex& v2, const DrawVertex& v3) {
    const DrawVertex v[4] = {v0, v1, v2, v3};
    static constexpr uint16_t kIdx[6] = {0, 1, 2, 2, 3, 0};
    AddTriangles(texture, v, kIdx);
}

void DrawList::AddRect(const Rect& r, Color color) {
    const Color32 c = ToColor32(color);
    AddQuad(kWhiteTexture, {{r.xMin(), r.yMin()}, {0, 0}, c}, {{r.xMin(), r.yMax()}, {0, 1}, c},
            {{r.xMax(), r.yMax()}, {1, 1}, c}, {{r.xMax(), r.yMin()}, {1, 0}, c});
}

void DrawList::AddText(TextRun run, std::string_view text) {
    if (text.empty())
        return;
    const RectInt* clip = CurrentClip();
    if (clip != nullptr && clip->Empty())
        return;
    // The offset is read before the append, so it marks where this run begins. The count is in
    // bytes, not code points, which is what TextOf needs to cut the run out again.
    run.firstChar = static_cast<uint32_t>(chars_.size());
    run.charCount = static_cast<uint32_t>(text.size());
    chars_.append(text);
    DrawCommand& c = commands_.emplace_back();
    c.kind = DrawKind::Text;
    c.text = static_cast<uint32_t>(texts_.size());
    c.clip = clipStack_.empty() ? -1 : clipStack_.back();
    texts_.push_back(run);
}

}  // namespace engine
