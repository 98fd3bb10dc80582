#pragma once
// MeshBuilder: builds a variant's body from the recipe's primitives in the rest pose, flat
// shaded (every triangle has its own corners) and skinned: up to four bone weights a corner,
// limbs sharing weight with their neighbours at the joints so elbows and knees bend smoothly.

#include <array>
#include <string>
#include <vector>

#include "engine/base/Math.h"
#include "tools/modelgen/ModelRecipe.h"

namespace kv::modelgen {

struct SkinnedVertex {
    engine::Vec3 position;
    engine::Vec3 normal;
    std::array<int, 4> joints{0, 0, 0, 0};
    std::array<float, 4> weights{1, 0, 0, 0};
};

// One flat colour of the body: its own material in the file.
struct MeshGroup {
    std::string material;
    Rgb color;
    std::vector<SkinnedVertex> vertices;  // three a triangle, counter-clockwise seen from outside
};

std::vector<MeshGroup> BuildMesh(const ModelRecipe& recipe, const VariantDef& variant);

}  // namespace kv::modelgen
