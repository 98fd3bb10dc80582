// Any bytes as a model file: the loader gives a model or an error naming the file, never a
// crash; a model it accepts can be posed by each of its clips, mixed and skinned.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "engine/three/AnimationGraph.h"
#include "engine/three/ClipPlayer.h"
#include "engine/three/LayerMixer.h"
#include "engine/three/ModelInstance.h"
#include "engine/three/ModelLoader.h"
#include "engine/three/PoseMixer.h"
#include "engine/three/TwoBoneIK.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace engine;
    const ModelLoadResult r = ModelLoader::LoadMemory(ByteView(data, size), "fuzz.glb");
    if (!r.Ok()) {
        if (r.error.rfind("fuzz.glb: ", 0) != 0)
            std::abort();  // every error names the file
        return 0;
    }
    const auto& model = r.model;
    ModelInstance instance(model);
    std::vector<ClipPlayer> players;
    players.reserve(model->clips.size());
    for (const auto& clip : model->clips)
        players.emplace_back(*model, clip);
    PoseMixer mixer(*model, static_cast<int>(players.size()) + 1);
    for (std::size_t i = 0; i < players.size(); ++i) {
        players[i].SetLooping(i % 2 == 0);
        mixer.Connect(static_cast<int>(i), &players[i]);
        mixer.SetWeight(static_cast<int>(i), 0.5f);
    }
    LayerMixer layers(*model, 2);
    layers.Connect(0, &mixer);
    layers.SetMask(1, AvatarMask::UpperBody());
    AnimationGraph graph(instance);
    graph.SetOutput(&layers);
    for (const float step : {0.0f, 0.37f, 5.0f}) {
        graph.Evaluate(step);
        instance.Skin();
    }
    if (model->IsHumanoid()) {
        SolveTwoBoneIK(instance, instance.Bone(HumanBone::LeftUpperLeg),
                       instance.Bone(HumanBone::LeftLowerLeg), instance.Bone(HumanBone::LeftFoot),
                       {0.1f, 0.1f, 0.2f}, Vec3::Forward());
        instance.Skin();
    }
    return 0;
}
