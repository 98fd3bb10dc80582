/*
 * Keeps the facts about each humanoid bone in one constant table. Three lookups index it directly
 * by the enum's value, while the lookup by name scans the same rows and turns the matching index
 * back into a bone.
 */
#include "engine/three/HumanBones.h"

namespace engine {

namespace {

struct BoneInfo {
    std::string_view name;
    bool required;
    BodyPart part;
};

// Rows must follow the order of HumanBone: LeftHand has value 11 and so reads row 11. Swapped rows
// would still compile but give wrong answers.
constexpr std::array<BoneInfo, kHumanBoneCount> kBones{{
    {"Hips", true, BodyPart::Root},
    {"Spine", true, BodyPart::Body},
    {"Chest", false, BodyPart::Body},
    {"Neck", false, BodyPart::Head},
    {"Head", true, BodyPart::Head},
    {"LeftShoulder", false, BodyPart::LeftArm},
    {"RightShoulder", false, BodyPart::RightArm},
    {"LeftUpperArm", true, BodyPart::LeftArm},
    {"RightUpperArm", true, BodyPart::RightArm},
    {"LeftLowerArm", true, BodyPart::LeftArm},
    {"RightLowerArm", true, BodyPart::RightArm},
    {"LeftHand", true, BodyPart::LeftArm},
    {"RightHand", true, BodyPart::RightArm},
    {"LeftUpperLeg", true, BodyPart::LeftLeg},
    {"RightUpperLeg", true, BodyPart::RightLeg},
    {"LeftLowerLeg", true, BodyPart::LeftLeg},
    {"RightLowerLeg", true, BodyPart::RightLeg},
    {"LeftFoot", true, BodyPart::LeftLeg},
    {"RightFoot", true, BodyPart::RightLeg},
    {"LeftToes", false, BodyPart::LeftLeg},
    {"RightToes", false, BodyPart::RightLeg},
}};

}  // namespace

// The view points at a string literal, so it stays valid for the whole run.
std::string_view HumanBoneName(HumanBone bone) {
    return kBones[static_cast<int>(bone)].name;
}

std::optional<HumanBone> HumanBoneFromName(std::string_view name) {
    for (int i = 0; i < kHumanBoneCount; ++i) {
        // The whole name must match, case included: "hips" finds nothing.
        if (kBones[i].name == name)
            return static_cast<HumanBone>(i);
    }
    return std::nullopt;
}

bool IsRequiredHumanBone(HumanBone bone) {
    return kBones[static_cast<int>(bone)].required;
}

BodyPart BodyPartOf(HumanBone bone) {
    return kBones[static_cast<int>(bone)].part;
}

}  // namespace engine
