/*
 * Poses a model in a fixed order: rest pose, output source, root nodes put back, then world
 * transforms from the finished local ones.
 */
#include "engine/three/AnimationGraph.h"

namespace engine {

AnimationGraph::AnimationGraph(ModelInstance& target) : target_(&target) {}

void AnimationGraph::Evaluate(float seconds) {
    // NaN or infinite time becomes zero, which still re-poses without advancing.
    if (!std::isfinite(seconds))
        seconds = 0.0f;
    target_->ResetToRest();
    if (output_) {
        if (seconds != 0.0f)
            output_->Advance(seconds);
        output_->Evaluate(target_->Local());
    }
    if (!rootMotion_) {
        const Model3D& model = target_->model();
        for (std::size_t n = 0; n < model.nodes.size(); ++n) {
            const ModelNode& node = model.nodes[n];
            if (node.parent < 0 && !HumanBoneFromName(node.name))
                target_->Local()[n] = node.rest;
        }
    }
    target_->UpdateWorld();
}

}  // namespace engine
