#pragma once

#include <cstdint>
#include <vector>

#include "engine/base/Math.h"
#include "engine/render/Color.h"
#include "engine/render/DrawList.h"

namespace engine {

// Collects the triangles of one graphic (positions in the graphic's local space until the UI
// pass transforms them). Clear() keeps capacity so a builder reused each frame stops allocating.
class MeshBuilder {
public:
    void Clear() {
        vertices_.clear();
        indices_.clear();
    }

    // Returns the new vertex's index.
    uint16_t AddVert(Vec2 position, Color color, Vec2 uv = {}) {
        return AddVert(position, ToColor32(color), uv);
    }
    uint16_t AddVert(Vec2 position, Color32 color, Vec2 uv = {}) {
        vertices_.push_back({position, uv, color});
        return static_cast<uint16_t>(vertices_.size() - 1);
    }
    void AddTriangle(uint16_t a, uint16_t b, uint16_t c) {
        indices_.push_back(a);
        indices_.push_back(b);
        indices_.push_back(c);
    }
    // Corners in order around the quad: triangles 0-1-2 and 2-3-0.
    void AddQuad(uint16_t a, uint16_t b, uint16_t c, uint16_t d) {
        AddTriangle(a, b, c);
        AddTriangle(c, d, a);
    }
    // An axis-aligned quad from min to max with uvs from uvMin to uvMax.
    void AddRectQuad(Vec2 min, Vec2 max, Vec2 uvMin, Vec2 uvMax, Color32 color);

    int VertexCount() const { return static_cast<int>(vertices_.size()); }
    int IndexCount() const { return static_cast<int>(indices_.size()); }
    std::vector<DrawVertex>& Vertices() { return vertices_; }
    const std::vector<DrawVertex>& Vertices() const { return vertices_; }
    const std::vector<uint16_t>& Indices() const { return indices_; }

private:
    std::vector<DrawVertex> vertices_;
    std::vector<uint16_t> indices_;
};

}  // namespace engine
