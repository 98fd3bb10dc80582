#pragma once
// Model3D: a loaded model as the engine keeps it: its node tree, meshes, skins, materials and
// clips. Immutable once loaded and shared by every ModelInstance that poses it.
//
// Space: the engine's left-handed, y-up scenes. glTF is right-handed, so the loader mirrors x
// (a model facing +z in the file still faces +z, and its left hand stays on its left). Front
// faces wind clockwise as the camera sees them, as the rasterizer expects. Texture rows follow
// PixelImage (row 0 at the bottom) and v runs up: v = 1 - the file's v.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Mat4.h"
#include "engine/render/Color.h"
#include "engine/render/PixelImage.h"
#include "engine/three/HumanBones.h"
#include "engine/three/Mesh3D.h"
#include "engine/three/ModelClip.h"
#include "engine/three/NodeTransform.h"

namespace engine {

struct ModelNode {
    std::string name;
    int parent = -1;  // always lower than the node's own index
    NodeTransform rest;
    int mesh = -1;
    int skin = -1;
    BodyPart part = BodyPart::Root;  // the avatar-mask part the node moves with
};

struct ModelSkin {
    std::string name;
    std::vector<int> joints;  // node indices
    std::vector<Mat4> inverseBind;
};

// Up to four joint influences of a vertex, strongest first, summing to 1; unused slots have
// weight 0. Joint numbers index the skin's joint list.
struct VertexWeights {
    std::array<std::uint16_t, 4> joint{};
    std::array<float, 4> weight{};
};

struct ModelMesh {
    std::string name;
    Mesh3D mesh;                         // bind-pose positions and normals, uvs, colours, indices
    std::vector<VertexWeights> weights;  // empty: a rigid mesh that follows its node
};

enum class AlphaMode { Opaque, Mask, Blend };

// A material as the file describes it (glTF metallic-roughness, base colour only).
struct ModelMaterial {
    std::string name;
    Color baseColor = Color::White();                    // linear
    std::shared_ptr<const PixelImage> baseColorTexture;  // null: none
    AlphaMode alphaMode = AlphaMode::Opaque;
    float alphaCutoff = 0.5f;
    bool doubleSided = false;
};

class Model3D {
public:
    std::string name;              // the file it came from
    std::vector<ModelNode> nodes;  // parents before children
    std::vector<ModelMesh> meshes;
    std::vector<ModelSkin> skins;
    std::vector<ModelMaterial> materials;  // the last one is the default for primitives without
    std::vector<std::shared_ptr<const ModelClip>> clips;
    std::array<int, kHumanBoneCount> humanBones;  // node index per bone, -1 when missing
    // Height of each foot bone above its sole in the bind pose (model units): left, right.
    std::array<float, 2> footSoleHeight{0.0f, 0.0f};

    Model3D() { humanBones.fill(-1); }

    int FindNode(std::string_view nodeName) const;
    int Bone(HumanBone bone) const { return humanBones[static_cast<int>(bone)]; }
    // Every required humanoid bone is present.
    bool IsHumanoid() const;
    std::shared_ptr<const ModelClip> FindClip(std::string_view clipName) const;
    LocalPose RestPose() const;
};

}  // namespace engine
