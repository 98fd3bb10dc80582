#pragma once
// GlbWriter: writes one model variant as a glTF 2.0 binary: the node tree (root, optional
// armature, bones, attachment points, the body), a skin, one material per flat colour and one
// animation per clip with its frame rate, loop flag, stride and events in the animation's extras.

#include <cstdint>
#include <string>
#include <vector>

#include "tools/modelgen/ClipBaker.h"
#include "tools/modelgen/MeshBuilder.h"
#include "tools/modelgen/ModelRecipe.h"

namespace kv::modelgen {

struct ModelOutput {
    const ModelRecipe* recipe = nullptr;
    const VariantDef* variant = nullptr;
    std::vector<MeshGroup> mesh;
    std::vector<BakedClip> clips;
};

std::vector<std::uint8_t> WriteGlb(const ModelOutput& model);

}  // namespace kv::modelgen
