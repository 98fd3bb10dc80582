#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <vector>

#include "engine/base/Math.h"
#include "engine/render/Bounds.h"
#include "engine/render/Color.h"

namespace engine {

// A mesh the game rewrites while it plays (fly swarms, smoke, water): positions, colours and
// uvs per vertex, 16-bit triangle indices. Setting arrays keeps capacity, so a mesh rewritten
// every frame at a steady size allocates nothing. Colours and uvs shorter than the positions
// count as white and (0, 0) for the missing vertices.
//
// Bounds follow the positions (RecalculateBounds after SetVertices) until SetBounds gives them
// by hand; by-hand bounds stay until RecalculateBounds is called again. A mesh whose indices
// name a vertex it does not have draws nothing.
class DynamicMesh {
public:
    std::span<const Vec3> vertices() const { return vertices_; }
    std::span<const Color32> colors() const { return colors_; }
    std::span<const Vec2> uvs() const { return uvs_; }
    std::span<const uint16_t> indices() const { return indices_; }

    void SetVertices(std::span<const Vec3> vertices);
    void SetColors(std::span<const Color32> colors);
    void SetUVs(std::span<const Vec2> uvs);
    void SetIndices(std::span<const uint16_t> indices);
    // Overwrites indices from `start` on, growing the list when it runs past the end; the rest
    // stays. Refused (false) when start lies past the end.
    bool SetIndices(std::size_t start, std::span<const uint16_t> indices);
    // Shortens or lengthens (with zeros) the index list.
    void SetIndexCount(std::size_t count);
    void Clear();

    const Bounds& bounds() const { return bounds_; }
    void SetBounds(const Bounds& bounds);
    void RecalculateBounds();
    bool manualBounds() const { return manualBounds_; }

    // Indices in range and a whole number of triangles.
    bool drawable() const;

    // A mesh that follows something costly to work out is brought up to date only when it is
    // about to be drawn: renderers call Refresh before they read it, so frames nobody sees (off
    // screen, headless) skip the work.
    void SetRefresh(std::function<void()> refresh) { refresh_ = std::move(refresh); }
    void Refresh() {
        if (refresh_)
            refresh_();
    }

private:
    void IndicesChanged() { checked_ = false; }

    std::vector<Vec3> vertices_;
    std::vector<Color32> colors_;
    std::vector<Vec2> uvs_;
    std::vector<uint16_t> indices_;
    Bounds bounds_;
    std::function<void()> refresh_;
    bool manualBounds_ = false;
    mutable bool checked_ = false;
    mutable bool valid_ = false;
};

using DynamicMeshPtr = std::shared_ptr<DynamicMesh>;

}  // namespace engine
