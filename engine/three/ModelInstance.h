#pragma once
// ModelInstance: one posed copy of a shared Model3D. It holds the local pose the animation
// writes, the world transforms computed from it, and the skinned triangles of the pose in a
// Mesh3D it keeps: after construction a frame (pose, UpdateWorld, Skin) allocates nothing.
//
// World space here is the stage the model stands on: the root transform places the model (its
// position, yaw and scale) and every node's world matrix includes it.

#include <memory>

#include "engine/three/Mesh3D.h"
#include "engine/three/Model3D.h"

namespace engine {

struct Bounds3 {
    Vec3 min;
    Vec3 max;
    bool empty = true;

    Vec3 Center() const { return (min + max) * 0.5f; }
    Vec3 Size() const { return max - min; }
};

class ModelInstance {
public:
    explicit ModelInstance(std::shared_ptr<const Model3D> model);

    const Model3D& model() const { return *model_; }
    const std::shared_ptr<const Model3D>& sharedModel() const { return model_; }
    int NodeCount() const { return static_cast<int>(local_.size()); }

    // The pose animation writes; call UpdateWorld after changing it.
    LocalPose& Local() { return local_; }
    const LocalPose& Local() const { return local_; }
    void ResetToRest();

    void SetRootTransform(const Mat4& root);
    const Mat4& RootTransform() const { return root_; }

    // World matrices and rotations of every node from the local pose and the root.
    void UpdateWorld();
    const Mat4& World(int node) const { return world_[node]; }
    Vec3 WorldPosition(int node) const;
    Quat WorldRotation(int node) const { return worldRotation_[node]; }
    // Turns the node so that its world rotation becomes `rotation` (its children follow), and
    // brings the world transforms up to date.
    void SetWorldRotation(int node, Quat rotation);

    // Node index of a humanoid bone, -1 when the model has none.
    int Bone(HumanBone bone) const { return model_->Bone(bone); }
    // Height of the foot bone above its sole, in world units (the root's scale applied).
    float FootSoleHeight(bool left) const;

    // Skins the current world pose (linear blend, up to four joints a vertex) into the kept
    // mesh and computes its bounds. Meshes without a skin follow their node rigidly.
    const Mesh3D& Skin();
    const Mesh3D& SkinnedMesh() const { return skinned_; }
    // World-space bounds of the latest Skin().
    const Bounds3& Bounds() const { return bounds_; }

private:
    struct Part {
        int node = 0;
        int mesh = 0;
        int skin = -1;  // -1: rigid
        std::uint32_t firstVertex = 0;
    };
    // Four floats the compiler keeps in one vector register (GCC and Clang).
    typedef float Float4 __attribute__((vector_size(16)));
    // An affine transform as its three axis columns and its translation, (x, y, z, 0) each:
    // blending and applying it are a few vector multiply-adds.
    struct Affine {
        Float4 c[4];
        bool unitScale;  // rotation and translation only: normals keep their length
    };

    std::shared_ptr<const Model3D> model_;
    LocalPose local_;
    Mat4 root_;
    Quat rootRotation_;
    std::vector<Mat4> world_;
    std::vector<Quat> worldRotation_;
    std::vector<Part> parts_;
    std::vector<std::vector<Affine>> joints_;  // per skin, per joint
    Mesh3D skinned_;
    Bounds3 bounds_;

    static Affine ToAffine(const Mat4& m);
    void SkinPart(const Part& part, Vec3& lo, Vec3& hi);
};

}  // namespace engine
