/*
 * Draws a mesh that it caches between frames, rebuilding it in Emit when marked dirty or resized.
 */
#include "engine/ui/MeshGraphic.h"

namespace engine {

// The cached mesh is not copied, so a copy starts dirty and builds its own on its first Emit.
MeshGraphic::MeshGraphic(const MeshGraphic& other)
    : Graphic(other), populate(other.populate), texture(other.texture) {}

void MeshGraphic::OnPopulateMesh(MeshBuilder& mesh, const Rect& rect, float) const {
    if (populate)
        populate(mesh, rect);
}

void MeshGraphic::Emit(UiEmitContext& ctx, const Rect& rect, const Affine2& world, Color tint) {
    if (dirty_ || rect.size() != builtSize_) {
        mesh_.Clear();
        OnPopulateMesh(mesh_, rect, ctx.referencePixelsPerUnit);
        builtSize_ = rect.size();
        dirty_ = false;
        ++rebuilds_;
    }
    EmitMesh(ctx, mesh_, MainTexture(), world, tint);
}

}  // namespace engine
