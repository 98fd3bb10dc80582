#pragma once
// Scene3D: what one capture draws. The scene only points at meshes and materials; their owners
// keep them alive and unchanged while a capture runs.

#include <span>
#include <vector>

#include "engine/base/Mat4.h"
#include "engine/render/Color.h"
#include "engine/three/Light3D.h"
#include "engine/three/Material3D.h"
#include "engine/three/Mesh3D.h"

namespace engine {

struct MeshInstance3D {
    const Mesh3D* mesh = nullptr;
    Mat4 model;                             // local to world
    std::span<const Material3D> materials;  // by sub-mesh material index; missing: plain white
    Color color = Color::White();           // the per-renderer colour, multiplies every material
};

struct Scene3D {
    std::vector<MeshInstance3D> instances;
    Lighting3D lighting;
};

}  // namespace engine
