#pragma once
// PoseMixer: a weighted blend of several inputs (a cross-fade of two clips, idle and walk, a
// row of action clips of which one shows at a time).
//
// Weights are used as they are, not normalised: when they add up to less than 1 the pose
// beneath (what Evaluate receives) takes the rest of the weight; above 1 they are scaled down
// to sum 1. Two contributions blend exactly (lerp, slerp); more are combined as a normalised
// weighted sum of rotations.

#include <vector>

#include "engine/three/Model3D.h"
#include "engine/three/PoseSource.h"

namespace engine {

class PoseMixer final : public PoseSource {
public:
    PoseMixer(const Model3D& model, int inputCount = 2);

    int InputCount() const { return static_cast<int>(inputs_.size()); }
    // Input sources are not owned; a source may be disconnected with nullptr.
    void Connect(int input, PoseSource* source);
    PoseSource* Input(int input) const { return inputs_[input].source; }
    void SetWeight(int input, float weight);
    float Weight(int input) const { return inputs_[input].weight; }

    void Advance(float seconds) override;
    void Evaluate(LocalPose& pose) override;

private:
    struct Slot {
        PoseSource* source = nullptr;
        float weight = 0.0f;
    };
    std::vector<Slot> inputs_;
    std::vector<LocalPose> scratch_;  // one per input
    std::vector<const LocalPose*> used_;
    std::vector<float> usedWeights_;
};

}  // namespace engine
