#pragma once
// PoseSource: a node of an animation graph (a clip player, a mixer, a layer mixer). The graph's
// owner advances time by hand and evaluates once per sample; nothing runs on its own.

#include "engine/three/NodeTransform.h"

namespace engine {

class PoseSource {
public:
    virtual ~PoseSource() = default;
    // Moves the source's time by `seconds` (times its speed); mixers pass it to their inputs.
    virtual void Advance(float seconds) = 0;
    // Writes the source's pose into `pose`, which arrives holding the pose beneath it (the rest
    // pose at the graph's bottom); nodes the source does not animate keep that value.
    virtual void Evaluate(LocalPose& pose) = 0;
};

}  // namespace engine
