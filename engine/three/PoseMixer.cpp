/*
 * Blends the poses of weighted inputs into one. Evaluate runs each input that has a source and a
 * positive weight on its own copy of the incoming pose, gathers the results and weights in used_
 * and usedWeights_, then copies, blends the pair or sums, depending on how many there are.
 */
#include "engine/three/PoseMixer.h"

namespace engine {

PoseMixer::PoseMixer(const Model3D& model, int inputCount)
    : inputs_(static_cast<std::size_t>(std::max(inputCount, 1))),
      scratch_(inputs_.size(), LocalPose(model.nodes.size())) {
    used_.reserve(inputs_.size() + 1);
    usedWeights_.reserve(inputs_.size() + 1);
}

void PoseMixer::Connect(int input, PoseSource* source) {
    inputs_[input].source = source;
}

void PoseMixer::SetWeight(int input, float weight) {
    // NaN would slip past the weight test in Evaluate and spoil the total, so it counts as 0, as
    // infinity does.
    inputs_[input].weight = std::isfinite(weight) ? std::max(0.0f, weight) : 0.0f;
}

void PoseMixer::Advance(float seconds) {
    for (Slot& slot : inputs_) {
        if (slot.source)
            slot.source->Advance(seconds);
    }
}

void PoseMixer::Evaluate(LocalPose& pose) {
    used_.clear();
    usedWeights_.clear();
    float total = 0.0f;
    for (std::size_t i = 0; i < inputs_.size(); ++i) {
        const Slot& slot = inputs_[i];
        if (!slot.source || slot.weight <= 0.0f)
            continue;
        LocalPose& p = scratch_[i];
        std::copy(pose.begin(), pose.end(), p.begin());
        slot.source->Evaluate(p);
        used_.push_back(&p);
        usedWeights_.push_back(slot.weight);
        total += slot.weight;
    }
    if (used_.empty())
        return;
    if (total < 1.0f) {
        // One input at 0.3 becomes a pair with weights 0.3 and 0.7, so t below is 0.7 towards the
        // pose beneath.
        used_.push_back(&pose);  // the pose beneath takes the rest
        usedWeights_.push_back(1.0f - total);
        total = 1.0f;
    }
    const std::size_t nodes = pose.size();
    if (used_.size() == 1) {
        if (used_[0] != &pose)
            std::copy(used_[0]->begin(), used_[0]->end(), pose.begin());
        return;
    }
    if (used_.size() == 2) {
        const float t = usedWeights_[1] / total;
        const LocalPose& a = *used_[0];
        const LocalPose& b = *used_[1];
        for (std::size_t n = 0; n < nodes; ++n)
            pose[n] = Blend(a[n], b[n], t);
        return;
    }
    // `pose` may be among the inputs: node n is read in full before it is overwritten.
    for (std::size_t n = 0; n < nodes; ++n) {
        Vec3 t, s;
        Quat q{0, 0, 0, 0};
        const Quat first = (*used_[0])[n].rotation;
        for (std::size_t k = 0; k < used_.size(); ++k) {
            const NodeTransform& x = (*used_[k])[n];
            const float w = usedWeights_[k] / total;
            t += x.translation * w;
            s += x.scale * w;
            // q and -q are the same rotation; flipping to the first one's side stops opposite
            // signs from cancelling in the sum.
            const float sign = Dot(first, x.rotation) < 0.0f ? -w : w;
            q = {q.x + x.rotation.x * sign, q.y + x.rotation.y * sign, q.z + x.rotation.z * sign,
                 q.w + x.rotation.w * sign};
        }
        pose[n] = {t, q.Normalized(), s};
    }
}

}  // namespace engine
