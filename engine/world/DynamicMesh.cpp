/*
 * Stores the vertex and index arrays of a changeable mesh along with two derived values, its
 * bounds and whether it can be drawn. Bounds are recomputed at once when positions are set, unless
 * they were given by hand. The drawable verdict is only marked stale by changes and worked out at
 * the next query.
 */
#include "engine/world/DynamicMesh.h"

#include <algorithm>

namespace engine {

void DynamicMesh::SetVertices(std::span<const Vec3> vertices) {
    vertices_.assign(vertices.begin(), vertices.end());
    // A shorter vertex list can leave old indices out of range, so the verdict must be renewed
    // here too.
    IndicesChanged();
    if (!manualBounds_)
        RecalculateBounds();
}

void DynamicMesh::SetColors(std::span<const Color32> colors) {
    colors_.assign(colors.begin(), colors.end());
}

void DynamicMesh::SetUVs(std::span<const Vec2> uvs) {
    uvs_.assign(uvs.begin(), uvs.end());
}

void DynamicMesh::SetIndices(std::span<const uint16_t> indices) {
    indices_.assign(indices.begin(), indices.end());
    IndicesChanged();
}

bool DynamicMesh::SetIndices(std::size_t start, std::span<const uint16_t> indices) {
    // A start equal to the size is allowed and appends. With 6 indices, writing 5 from 4 on grows
    // the list to 9.
    if (start > indices_.size())
        return false;
    if (start + indices.size() > indices_.size())
        indices_.resize(start + indices.size());
    std::copy(indices.begin(), indices.end(),
              indices_.begin() + static_cast<std::ptrdiff_t>(start));
    IndicesChanged();
    return true;
}

void DynamicMesh::SetIndexCount(std::size_t count) {
    indices_.resize(count);
    IndicesChanged();
}

void DynamicMesh::Clear() {
    vertices_.clear();
    colors_.clear();
    uvs_.clear();
    indices_.clear();
    bounds_ = {};
    manualBounds_ = false;
    IndicesChanged();
}

void DynamicMesh::SetBounds(const Bounds& bounds) {
    bounds_ = bounds;
    manualBounds_ = true;
}

void DynamicMesh::RecalculateBounds() {
    manualBounds_ = false;
    if (vertices_.empty()) {
        bounds_ = {};
        return;
    }
    // Starts at the first vertex, so the origin is not drawn into the box.
    Bounds b{vertices_[0], {}};
    for (const Vec3& v : vertices_)
        b.Encapsulate(v);
    bounds_ = b;
}

bool DynamicMesh::drawable() const {
    if (!checked_) {
        valid_ = indices_.size() >= 3 && indices_.size() % 3 == 0 &&
                 std::all_of(indices_.begin(), indices_.end(),
                             [n = vertices_.size()](uint16_t i) { return i < n; });
        checked_ = true;
    }
    return valid_;
}

}  // namespace engine
