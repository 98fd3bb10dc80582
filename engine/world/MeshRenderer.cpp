/*
 * Turns a mesh into screen-space triangles in a draw list. Emit reserves the vertices in the list
 * first, then writes each one in place, already placed in the world and projected.
 */
#include "engine/world/MeshRenderer.h"

namespace engine {

bool MeshRenderer::LocalBounds(Bounds& out) const {
    if (!mesh_ || !mesh_->drawable())
        return false;
    out = mesh_->bounds();
    return true;
}

void MeshRenderer::Emit(const WorldDrawItem& item, const ScreenProjector& projector,
                        DrawList& out) const {
    if (!mesh_)
        return;
    // Refresh runs before the drawable test and before the spans are taken, so both see the mesh
    // as it stands afterwards.
    mesh_->Refresh();
    if (!mesh_->drawable())
        return;
    const DynamicMesh& m = *mesh_;
    const auto positions = m.vertices();
    const auto colors = m.colors();
    const auto uvs = m.uvs();
    const std::span<DrawVertex> v =
        out.AddTrianglesInPlace(TextureFor(nullptr), positions.size(), m.indices());
    if (v.empty())
        return;
    const Color tint = Tint(color_);
    const Color32 plain = ToColor32(tint);
    const bool white = tint == Color::White();
    for (std::size_t i = 0; i < positions.size(); ++i) {
        const Vec3 s = projector.Project(item.placement.Apply(positions[i]));
        // Vertices beyond the end of the colour list take the tint alone. Under a white tint,
        // stored colours pass through unmultiplied.
        Color32 c = plain;
        if (i < colors.size())
            c = white ? colors[i] : ToColor32(ToColor(colors[i]) * tint);
        v[i] = {{s.x, s.y}, i < uvs.size() ? uvs[i] : Vec2{}, c};
    }
}

}  // namespace engine
