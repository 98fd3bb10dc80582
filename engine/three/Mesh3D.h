#pragma once
// Mesh3D: triangles as the rasterizer draws them. Model loading and skinning fill these arrays
// (skinning writes posed positions and normals into a mesh it keeps, so a warm frame allocates
// nothing); the rasterizer only reads them.

#include <cstdint>
#include <vector>

#include "engine/base/Math.h"
#include "engine/render/Color.h"

namespace engine {

struct Mesh3D {
    struct SubMesh {
        std::uint32_t firstIndex = 0;
        std::uint32_t indexCount = 0;  // a multiple of 3
        int material = 0;              // index into the drawing model's materials
    };

    std::vector<Vec3> positions;
    std::vector<Vec3> normals;  // empty: flat normals from each triangle
    std::vector<Vec2> uvs;      // empty: no texture coordinates
    std::vector<Color> colors;  // empty: white
    std::vector<std::uint32_t> indices;
    std::vector<SubMesh> subMeshes;  // empty: one sub-mesh of every index with material 0
};

}  // namespace engine
