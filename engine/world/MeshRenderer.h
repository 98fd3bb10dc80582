#pragma once
// MeshRenderer: draws a DynamicMesh at its object's transform, sorted like sprites. Vertex
// colours are multiplied by color() and the material's tint; the texture is the property
// block's, else the material's main texture, else plain white.

#include "engine/world/DynamicMesh.h"
#include "engine/world/WorldRenderer.h"

namespace engine {

class MeshRenderer : public WorldRenderer {
public:
    const DynamicMeshPtr& mesh() const { return mesh_; }
    void SetMesh(DynamicMeshPtr mesh) { mesh_ = std::move(mesh); }

    Color color() const { return color_; }
    void SetColor(Color color) { color_ = color; }

    std::unique_ptr<Component> Clone() const override {
        return std::make_unique<MeshRenderer>(*this);
    }

    bool LocalBounds(Bounds& out) const override;
    void Emit(const WorldDrawItem& item, const ScreenProjector& projector,
              DrawList& out) const override;

private:
    DynamicMeshPtr mesh_;
    Color color_ = Color::White();
};

}  // namespace engine
