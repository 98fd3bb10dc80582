#pragma once
// SkeletonPose: local bone rotations and positions of one rig, with forward kinematics and the
// two-bone limb solve the gait baker plants feet with. Rest rotations are identity, so a local
// rotation is also the rotation away from the rest pose.

#include <vector>

#include "engine/base/Math.h"
#include "tools/modelgen/ModelRecipe.h"

namespace kv::modelgen {

class SkeletonPose {
public:
    SkeletonPose(const std::vector<BoneDef>& bones, float scale);

    std::size_t Size() const { return bones_.size(); }
    int Parent(int bone) const { return bones_[static_cast<std::size_t>(bone)].parent; }
    engine::Vec3 RestOffset(int bone) const;

    engine::Quat& Rotation(int bone) { return rot_[static_cast<std::size_t>(bone)]; }
    engine::Quat Rotation(int bone) const { return rot_[static_cast<std::size_t>(bone)]; }
    engine::Vec3& Position(int bone) { return pos_[static_cast<std::size_t>(bone)]; }
    engine::Vec3 Position(int bone) const { return pos_[static_cast<std::size_t>(bone)]; }

    // World transforms; bones are stored parents first, so one pass suffices.
    void Solve();
    engine::Quat WorldRotation(int bone) const { return worldRot_[static_cast<std::size_t>(bone)]; }
    engine::Vec3 WorldPosition(int bone) const { return worldPos_[static_cast<std::size_t>(bone)]; }
    engine::Vec3 RestWorldPosition(int bone) const;

    // Turns upper and lower so that end's head reaches goal, bending toward hint. Solves world
    // transforms again afterwards.
    void SolveTwoBone(int upper, int lower, int end, engine::Vec3 goal, engine::Vec3 hint);
    // Sets a bone's local rotation so that its world rotation becomes `world`.
    void SetWorldRotation(int bone, engine::Quat world);

private:
    std::vector<BoneDef> bones_;
    float scale_;
    std::vector<engine::Quat> rot_, worldRot_;
    std::vector<engine::Vec3> pos_, worldPos_;
};

}  // namespace kv::modelgen
