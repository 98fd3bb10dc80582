/*
 * Builds the flat rectangle that a rendered figure is displayed on and hands back its renderer,
 * still disabled. The mesh goes out through the reference argument, so the caller holds it as well
 * as the renderer.
 */
#include "game/player/looks/LookQuad.h"

#include <cstdint>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/world/MeshRenderer.h"
#include "engine/world/SpriteRenderer.h"
#include "game/player/looks/LookPoseRules.h"

namespace kv {

engine::MeshRenderer& LookQuad::Build(engine::GameObject& holder, engine::DynamicMeshPtr& mesh,
                                      const engine::SpriteRenderer* source) {
    using engine::Vec2;
    using engine::Vec3;
    auto& quad = holder.AddComponent<engine::MeshRenderer>();
    mesh = std::make_shared<engine::DynamicMesh>();
    // Half the width is 3.4 * 1.4 * 0.5 = 2.38; the height runs from -0.77 to 3.99. StageToQuad
    // scales by the same DisplayScale, so a size changed here alone would shift rendered points.
    const float w = LookConstants::QuadHalfWidth;
    const Vec3 vertices[] = {{-w, LookConstants::QuadBottom, 0},
                             {-w, LookConstants::QuadTop, 0},
                             {w, LookConstants::QuadBottom, 0},
                             {w, LookConstants::QuadTop, 0}};
    const Vec2 uvs[] = {{0, 0}, {0, 1}, {1, 0}, {1, 1}};
    const std::uint16_t indices[] = {0, 1, 2, 2, 1, 3};
    mesh->SetVertices(vertices);
    mesh->SetUVs(uvs);
    mesh->SetIndices(indices);
    mesh->RecalculateBounds();
    quad.SetMesh(mesh);
    if (source != nullptr)
        quad.SetSharedMaterial(source->sharedMaterial());
    quad.SetEnabled(false);
    return quad;
}

}  // namespace kv
