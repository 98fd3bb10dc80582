#pragma once

#include <cstdint>
#include <span>

#include "engine/base/Math.h"
#include "engine/render/Color.h"
#include "engine/render/DrawList.h"
#include "engine/render/PodBuffer.h"

namespace engine {

// Collects the triangles of one graphic (positions in the graphic's local space until the UI
// pass transforms them). Clear() keeps capacity so a builder reused each frame stops allocating.
class MeshBuilder {
public:
    void Clear() {
        vertices_.Clear();
        indices_.Clear();
    }

    // Returns the new vertex's index.
    uint16_t AddVert(Vec2 position, Color color, Vec2 uv = {}) {
        return AddVert(position, ToColor32(color), uv);
    }
    uint16_t AddVert(Vec2 position, Color32 color, Vec2 uv = {}) {
        *vertices_.Extend(1) = {position, uv, color};
        return static_cast<uint16_t>(vertices_.size() - 1);
    }
    // `count` new vertices for the caller to write in one go, the first at index
    // VertexCount() before the call: a shape of many corners pays one growth check.
    std::span<DrawVertex> AddVerts(std::size_t count) { return {vertices_.Extend(count), count}; }
    void AddTriangle(uint16_t a, uint16_t b, uint16_t c) {
        uint16_t* out = indices_.Extend(3);
        out[0] = a;
        out[1] = b;
        out[2] = c;
    }
    // `count` new indices for the caller to write, three to a triangle.
    std::span<uint16_t> AddIndices(std::size_t count) { return {indices_.Extend(count), count}; }
    // Corners in order around the quad: triangles 0-1-2 and 2-3-0.
    void AddQuad(uint16_t a, uint16_t b, uint16_t c, uint16_t d) {
        AddTriangle(a, b, c);
        AddTriangle(c, d, a);
    }
    // An axis-aligned quad from min to max with uvs from uvMin to uvMax.
    void AddRectQuad(Vec2 min, Vec2 max, Vec2 uvMin, Vec2 uvMax, Color32 color);

    int VertexCount() const { return static_cast<int>(vertices_.size()); }
    int IndexCount() const { return static_cast<int>(indices_.size()); }
    std::span<DrawVertex> Vertices() { return vertices_.Span(); }
    std::span<const DrawVertex> Vertices() const { return vertices_.Span(); }
    std::span<const uint16_t> Indices() const { return indices_.Span(); }

private:
    PodBuffer<DrawVertex> vertices_;
    PodBuffer<uint16_t> indices_;
};

}  // namespace engine
