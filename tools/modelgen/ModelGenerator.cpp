/*
 * Builds one variant's mesh and bakes its chosen clips, or all if it names none; recipe and
 * variant are only pointed to and must outlive the result.
 */
#include "tools/modelgen/ModelGenerator.h"

namespace kv::modelgen {

ModelOutput GenerateModel(const ModelRecipe& recipe, const VariantDef& variant) {
    ModelOutput out;
    out.recipe = &recipe;
    out.variant = &variant;
    out.mesh = BuildMesh(recipe, variant);
    for (const auto& clip : recipe.clips)
        if (variant.clips.empty() || variant.clips.count(clip.name))
            out.clips.push_back(BakeClip(recipe, clip, variant.scale));
    return out;
}

}  // namespace kv::modelgen
