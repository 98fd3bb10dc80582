/*
 * Stacks the poses of several sources, later layers over earlier ones. Evaluate keeps a copy of
 * the incoming pose, lets each active source write into a scratch pose, and merges the covered
 * nodes into the result by weight.
 */
#include "engine/three/LayerMixer.h"

namespace engine {

LayerMixer::LayerMixer(const Model3D& model, int layerCount)
    : model_(&model),
      layers_(static_cast<std::size_t>(std::max(layerCount, 1))),
      beneath_(model.nodes.size()),
      scratch_(model.nodes.size()) {
    for (std::size_t i = 0; i < layers_.size(); ++i)
        SetMask(static_cast<int>(i), AvatarMask());
}

void LayerMixer::Connect(int layer, PoseSource* source) {
    layers_[layer].source = source;
}

void LayerMixer::SetWeight(int layer, float weight) {
    layers_[layer].weight = std::isfinite(weight) ? Clamp01(weight) : 0.0f;
}

// The mask is resolved to one flag per node here, so changing the mask object later has no effect
// until it is set again.
void LayerMixer::SetMask(int layer, const AvatarMask& mask) {
    auto& covers = layers_[layer].covers;
    covers.resize(model_->nodes.size());
    for (std::size_t n = 0; n < covers.size(); ++n)
        covers[n] = mask.Includes(model_->nodes[n].part);
}

// Layers at zero weight advance too, so their time keeps running while unseen.
void LayerMixer::Advance(float seconds) {
    for (Layer& layer : layers_) {
        if (layer.source)
            layer.source->Advance(seconds);
    }
}

void LayerMixer::Evaluate(LocalPose& pose) {
    std::copy(pose.begin(), pose.end(), beneath_.begin());
    for (const Layer& layer : layers_) {
        if (!layer.source || layer.weight <= 0.0f)
            continue;
        // Each source starts from the incoming pose, not from the layers below, so nodes it leaves
        // unwritten carry the incoming values.
        std::copy(beneath_.begin(), beneath_.end(), scratch_.begin());
        layer.source->Evaluate(scratch_);
        for (std::size_t n = 0; n < pose.size(); ++n) {
            if (!layer.covers[n])
                continue;
            pose[n] =
                layer.weight >= 1.0f ? scratch_[n] : Blend(pose[n], scratch_[n], layer.weight);
        }
    }
}

}  // namespace engine
