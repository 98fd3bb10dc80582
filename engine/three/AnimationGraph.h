#pragma once
// AnimationGraph: drives one ModelInstance from a pose source (a clip player, a mixer, a layer
// mixer over mixers). Its time moves only when the owner evaluates: Evaluate(dt) advances every
// player below the output by dt and then poses the instance; Evaluate(0) re-poses it after the
// owner set times and weights by hand.
//
// Root motion is off unless switched on: the top nodes of the tree that are not humanoid bones
// (the "Armature" above the hips) keep their rest transform, so clips never carry the model
// off its spot. The hips themselves still sway, turn and drop as the clip says.

#include "engine/three/ModelInstance.h"
#include "engine/three/PoseSource.h"

namespace engine {

class AnimationGraph {
public:
    explicit AnimationGraph(ModelInstance& target);

    void SetOutput(PoseSource* source) { output_ = source; }
    PoseSource* Output() const { return output_; }
    void SetRootMotion(bool on) { rootMotion_ = on; }
    bool RootMotion() const { return rootMotion_; }

    // Advances by `seconds`, poses the instance (from its rest pose) and updates its world
    // transforms. A source reached through two mixers advances twice: give each one parent.
    void Evaluate(float seconds);

private:
    ModelInstance* target_;
    PoseSource* output_ = nullptr;
    bool rootMotion_ = false;
};

}  // namespace engine
