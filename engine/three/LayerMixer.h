#pragma once
// LayerMixer: layers over one another. Layer 0 is the base; each later layer overrides the
// nodes its avatar mask includes, blended in by the layer's weight (an upper-body smoking
// layer over the walk). A layer without a mask covers every node.

#include <vector>

#include "engine/three/AvatarMask.h"
#include "engine/three/Model3D.h"
#include "engine/three/PoseSource.h"

namespace engine {

class LayerMixer final : public PoseSource {
public:
    LayerMixer(const Model3D& model, int layerCount = 2);

    int LayerCount() const { return static_cast<int>(layers_.size()); }
    void Connect(int layer, PoseSource* source);
    PoseSource* Input(int layer) const { return layers_[layer].source; }
    void SetWeight(int layer, float weight);
    float Weight(int layer) const { return layers_[layer].weight; }
    void SetMask(int layer, const AvatarMask& mask);

    void Advance(float seconds) override;
    void Evaluate(LocalPose& pose) override;

private:
    struct Layer {
        PoseSource* source = nullptr;
        float weight = 1.0f;
        std::vector<bool> covers;  // per node, from the mask
    };
    const Model3D* model_;
    std::vector<Layer> layers_;
    LocalPose beneath_;
    LocalPose scratch_;
};

}  // namespace engine
