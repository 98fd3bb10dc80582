#pragma once
// ModelMaterials3D: a loaded model's materials as the rasterizer shades them, and the posed
// model as one instance of a capture's scene.
//
// Mapping: the base colour and texture carry over; a double-sided material is not culled;
// "BLEND" draws alpha-blended; "MASK" draws opaque (the rasterizer has no cut-out test, and our
// models use no masks).

#include <span>
#include <vector>

#include "engine/three/Material3D.h"
#include "engine/three/Model3D.h"
#include "engine/three/ModelInstance.h"
#include "engine/three/Scene3D.h"

namespace engine {

Material3D ToMaterial3D(const ModelMaterial& material);
// One per model material, in the model's order (sub-mesh material indices point into it).
std::vector<Material3D> ToMaterials3D(const Model3D& model);

// The instance's latest Skin() as a scene instance. Skinned positions are already in the
// instance's world (its root transform applied), so the instance matrix is the identity. The
// instance and the materials must outlive the capture.
MeshInstance3D ToMeshInstance3D(const ModelInstance& instance,
                                std::span<const Material3D> materials,
                                Color color = Color::White());

}  // namespace engine
