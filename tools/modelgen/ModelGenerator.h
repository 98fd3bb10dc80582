#pragma once
// GenerateModel: one variant of a recipe, built and baked, ready to write or to preview.

#include "tools/modelgen/GlbWriter.h"

namespace kv::modelgen {

ModelOutput GenerateModel(const ModelRecipe& recipe, const VariantDef& variant);

}  // namespace kv::modelgen
