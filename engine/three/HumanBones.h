#pragma once
// The humanoid bones every character rig names, and the body parts an avatar mask switches.
// Our own rigs (tools/modelgen) and models exported from a 3D editor use these node names; a
// model counts as humanoid when it has every required bone.

#include <array>
#include <optional>
#include <string_view>

namespace engine {

enum class HumanBone {
    Hips,
    Spine,
    Chest,
    Neck,
    Head,
    LeftShoulder,
    RightShoulder,
    LeftUpperArm,
    RightUpperArm,
    LeftLowerArm,
    RightLowerArm,
    LeftHand,
    RightHand,
    LeftUpperLeg,
    RightUpperLeg,
    LeftLowerLeg,
    RightLowerLeg,
    LeftFoot,
    RightFoot,
    LeftToes,
    RightToes,
};
inline constexpr int kHumanBoneCount = 21;

// The parts an avatar mask keeps or drops. Root is the hips and everything above them (the
// armature), Body the spine and chest, Head the neck and head; each arm runs from the shoulder
// to the hand, each leg from the upper leg to the toes; Fingers are the nodes below a hand.
enum class BodyPart {
    Root,
    Body,
    Head,
    LeftArm,
    RightArm,
    LeftFingers,
    RightFingers,
    LeftLeg,
    RightLeg,
};
inline constexpr int kBodyPartCount = 9;

// The node name of a bone ("Hips", "LeftUpperArm", ...).
std::string_view HumanBoneName(HumanBone bone);
// The bone a node name stands for, when it is one of the table's names (exact match).
std::optional<HumanBone> HumanBoneFromName(std::string_view name);
// Chest, Neck, the shoulders and the toes may be missing; every other bone is required.
bool IsRequiredHumanBone(HumanBone bone);
BodyPart BodyPartOf(HumanBone bone);

}  // namespace engine
