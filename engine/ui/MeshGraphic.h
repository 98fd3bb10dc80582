#pragma once

#include <functional>

#include "engine/render/Texture.h"
#include "engine/ui/Graphic.h"

namespace engine {

// A graphic made of custom triangles (local units, vertex colours, optional texture). The mesh
// is built by `populate` (or an override of OnPopulateMesh in a subclass) and kept until
// SetVerticesDirty() or a change of the rectangle's size asks for a rebuild.
class MeshGraphic : public Graphic {
public:
    MeshGraphic() = default;
    MeshGraphic(const MeshGraphic& other);
    std::unique_ptr<Component> Clone() const override {
        return std::make_unique<MeshGraphic>(*this);
    }

    std::function<void(MeshBuilder& mesh, const Rect& rect)> populate;
    TexturePtr texture;

    void OnPopulateMesh(MeshBuilder& mesh, const Rect& rect,
                        float referencePixelsPerUnit) const override;
    TextureId MainTexture() const override { return texture ? texture->Id() : kWhiteTexture; }
    void Emit(UiEmitContext& ctx, const Rect& rect, const Affine2& world, Color tint) override;
    void SetVerticesDirty() override { dirty_ = true; }
    // How many times the mesh was built (for tests and profiling).
    int RebuildCount() const { return rebuilds_; }

private:
    MeshBuilder mesh_;
    Vec2 builtSize_{-1, -1};
    bool dirty_ = true;
    int rebuilds_ = 0;
};

}  // namespace engine
