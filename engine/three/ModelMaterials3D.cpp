/*
 * Turns a loaded model's materials into the rasterizer's form and wraps a posed instance for a
 * scene. ToMaterials3D runs ToMaterial3D over the model's list; the result can be handed to
 * ToMeshInstance3D, which takes the address of the skinned mesh instead of copying its vertices.
 */
#include "engine/three/ModelMaterials3D.h"

namespace engine {

Material3D ToMaterial3D(const ModelMaterial& material) {
    Material3D out;
    out.baseColor = material.baseColor;
    out.texture = material.baseColorTexture;
    out.cull = material.doubleSided ? CullMode::None : CullMode::Back;
    out.blend = material.alphaMode == AlphaMode::Blend ? BlendMode::Alpha : BlendMode::Opaque;
    return out;
}

std::vector<Material3D> ToMaterials3D(const Model3D& model) {
    std::vector<Material3D> out;
    out.reserve(model.materials.size());
    for (const ModelMaterial& m : model.materials)
        out.push_back(ToMaterial3D(m));
    return out;
}

MeshInstance3D ToMeshInstance3D(const ModelInstance& instance,
                                std::span<const Material3D> materials, Color color) {
    MeshInstance3D out;
    out.mesh = &instance.SkinnedMesh();
    out.model = Mat4::Identity();
    out.materials = materials;
    out.color = color;
    return out;
}

}  // namespace engine
