/*
 * Finds nodes and clips by name in a loaded model and answers questions about its skeleton and
 * rest pose with plain linear scans.
 */
#include "engine/three/Model3D.h"

namespace engine {

// When several nodes share a name the lowest index wins; callers must test for -1 before using the
// result as an index.
int Model3D::FindNode(std::string_view nodeName) const {
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        if (nodes[i].name == nodeName)
            return static_cast<int>(i);
    }
    return -1;
}

bool Model3D::IsHumanoid() const {
    for (int b = 0; b < kHumanBoneCount; ++b) {
        if (humanBones[b] < 0 && IsRequiredHumanBone(static_cast<HumanBone>(b)))
            return false;
    }
    return true;
}

std::shared_ptr<const ModelClip> Model3D::FindClip(std::string_view clipName) const {
    for (const auto& clip : clips) {
        if (clip->name == clipName)
            return clip;
    }
    return nullptr;
}

LocalPose Model3D::RestPose() const {
    LocalPose pose(nodes.size());
    for (std::size_t i = 0; i < nodes.size(); ++i)
        pose[i] = nodes[i].rest;
    return pose;
}

}  // namespace engine
