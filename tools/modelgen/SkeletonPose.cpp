/*
 * Keeps a rig's local transforms and derives world transforms from them. Writes through Rotation
 * or Position change only the local side, so Solve must run before world values are read;
 * SetWorldRotation and SolveTwoBone do that themselves. The limb solver works by setting world
 * rotations one bone at a time.
 */
#include "tools/modelgen/SkeletonPose.h"

#include <algorithm>
#include <cmath>

namespace kv::modelgen {

using engine::Quat;
using engine::Vec3;

SkeletonPose::SkeletonPose(const std::vector<BoneDef>& bones, float scale)
    : bones_(bones),
      scale_(scale),
      rot_(bones.size()),
      worldRot_(bones.size()),
      pos_(bones.size()),
      worldPos_(bones.size()) {
    for (std::size_t i = 0; i < bones_.size(); ++i)
        pos_[i] = RestOffset(static_cast<int>(i));
    Solve();
}

Vec3 SkeletonPose::RestOffset(int bone) const {
    return bones_[static_cast<std::size_t>(bone)].offset * scale_;
}

// Sums the scaled offsets up to the root, independent of the current pose.
Vec3 SkeletonPose::RestWorldPosition(int bone) const {
    Vec3 p;
    for (; bone >= 0; bone = Parent(bone))
        p += RestOffset(bone);
    return p;
}

// Each bone reads its parent's fresh result, so a parent stored after its child would supply stale
// values.
void SkeletonPose::Solve() {
    for (std::size_t i = 0; i < bones_.size(); ++i) {
        const int parent = bones_[i].parent;
        if (parent < 0) {
            worldRot_[i] = rot_[i];
            worldPos_[i] = pos_[i];
        } else {
            const auto p = static_cast<std::size_t>(parent);
            worldRot_[i] = (worldRot_[p] * rot_[i]).Normalized();
            worldPos_[i] = worldPos_[p] + worldRot_[p] * pos_[i];
        }
    }
}

void SkeletonPose::SetWorldRotation(int bone, Quat world) {
    const int parent = Parent(bone);
    const Quat parentWorld = parent < 0 ? Quat::Identity() : WorldRotation(parent);
    // World is parent times local, so local is the parent's inverse times world. The parent's
    // world rotation must be current.
    Rotation(bone) = (parentWorld.Inverse() * world).Normalized();
    Solve();
}

void SkeletonPose::SolveTwoBone(int upper, int lower, int end, Vec3 goal, Vec3 hint) {
    const Vec3 a0 = WorldPosition(upper);
    const float a = (WorldPosition(lower) - a0).Magnitude();
    const float b = (WorldPosition(end) - WorldPosition(lower)).Magnitude();
    Vec3 toGoal = goal - a0;
    float d = toGoal.Magnitude();
    const Vec3 dir = d > 1e-5f ? toGoal / d : Vec3{0, -1, 0};
    // Keeps the triangle solvable and d above zero. A goal out of reach leaves the limb almost
    // straight, pointing at it.
    d = std::clamp(d, std::fabs(a - b) + 0.001f, a + b - 0.001f);
    Vec3 bend = hint - dir * engine::Dot(hint, dir);
    bend = bend.SqrMagnitude() > 1e-10f ? bend.Normalized() : Vec3{};
    // Law of cosines: a = b = 0.45 and d = 0.72 give along 0.36 and out 0.27.
    const float along = (a * a - b * b + d * d) / (2 * d);
    const float out = std::sqrt(std::max(0.0f, a * a - along * along));
    const Vec3 elbow = a0 + dir * along + bend * out;

    const Quat turnUpper = Quat::FromToRotation(WorldPosition(lower) - a0, elbow - a0);
    SetWorldRotation(upper, turnUpper * WorldRotation(upper));
    const Vec3 target = a0 + dir * d;
    // Must follow the upper turn, whose Solve has already moved lower and end.
    const Quat turnLower = Quat::FromToRotation(WorldPosition(end) - WorldPosition(lower),
                                                target - WorldPosition(lower));
    SetWorldRotation(lower, turnLower * WorldRotation(lower));
}

}  // namespace kv::modelgen
