#pragma once
// The quad a 3D look is shown on in the 2D street: a mesh of two triangles spanning the capture,
// drawn with the material of the sprite it stands in for, and switched off until the first
// capture is ready.

#include "engine/world/DynamicMesh.h"

namespace engine {
class GameObject;
class MeshRenderer;
class SpriteRenderer;
}  // namespace engine

namespace kv {

struct LookQuad {
    static engine::MeshRenderer& Build(engine::GameObject& holder, engine::DynamicMeshPtr& mesh,
                                       const engine::SpriteRenderer* source);
};

}  // namespace kv
