#pragma once
// AvatarMask: the body parts a layer animates. Nodes move with the part ModelNode::part gives
// them (a bone's own part; props and fingers below a hand with that hand's fingers).

#include <array>

#include "engine/three/HumanBones.h"

namespace engine {

class AvatarMask {
public:
    // Every part on.
    AvatarMask() { parts_.fill(true); }

    static AvatarMask None() {
        AvatarMask m;
        m.parts_.fill(false);
        return m;
    }
    // Spine, chest, head, both arms and hands with their fingers: an upper-body layer (the
    // smoking arm over the walk) that leaves hips and legs to the layer beneath.
    static AvatarMask UpperBody() {
        AvatarMask m = None();
        for (BodyPart p : {BodyPart::Body, BodyPart::Head, BodyPart::LeftArm, BodyPart::RightArm,
                           BodyPart::LeftFingers, BodyPart::RightFingers})
            m.Set(p, true);
        return m;
    }

    bool Includes(BodyPart part) const { return parts_[static_cast<int>(part)]; }
    void Set(BodyPart part, bool on) { parts_[static_cast<int>(part)] = on; }

private:
    std::array<bool, kBodyPartCount> parts_{};
};

}  // namespace engine
