// One frame of the busiest street's characters on the CPU: 13 humanoids (a 21-bone rig of
// about 3,000 vertices each) sampled (a cross-fade of two clips and an upper-body layer),
// blended and skinned; beside a plain copy of the same vertex arrays, the memory floor.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/three/AnimationGraph.h"
#include "engine/three/ClipPlayer.h"
#include "engine/three/LayerMixer.h"
#include "engine/three/ModelInstance.h"
#include "engine/three/ModelLoader.h"
#include "engine/three/PoseMixer.h"
#include "tests/support/TestHumanoid.h"

namespace {

using namespace engine;

constexpr int kCharacters = 13;

// One humanoid with its own pose and clip times; the model is shared. The mixers and the graph are
// handed pointers to sibling members, so a Character must stay at its address, and Street keeps
// each one in a unique_ptr.
struct Character {
    explicit Character(const std::shared_ptr<const Model3D>& model, float phase)
        : instance(model),
          walk(*model, model->FindClip("walk")),
          wave(*model, model->FindClip("wave")),
          smoke(*model, model->FindClip("smoke")),
          mixer(*model, 2),
          layers(*model, 2),
          graph(instance) {
        walk.SetLooping(true);
        wave.SetLooping(true);
        smoke.SetLooping(true);
        // Starts each character elsewhere in the walk, 0.07 apart with the thirteenth at 0.84, so
        // they don't all sample the same moment.
        walk.SetTime(phase);
        mixer.Connect(0, &walk);
        mixer.Connect(1, &wave);
        mixer.SetWeight(0, 0.7f);
        mixer.SetWeight(1, 0.3f);
        // Layer 0 is the whole-body blend, 70% walk and 30% wave; smoke is laid over it at 0.6
        // through the upper-body mask.
        layers.Connect(0, &mixer);
        layers.Connect(1, &smoke);
        layers.SetMask(1, AvatarMask::UpperBody());
        layers.SetWeight(1, 0.6f);
        graph.SetOutput(&layers);
        // Evaluating with no time passed and skinning once gives a pose before the first timed
        // pass. BM_Skin13 relies on it, as it never evaluates.
        graph.Evaluate(0.0f);
        instance.Skin();
    }
    // Declared before the graph, whose constructor takes it: members are initialised in this
    // order, whatever the initialiser list says.
    ModelInstance instance;
    ClipPlayer walk, wave, smoke;
    PoseMixer mixer;
    LayerMixer layers;
    AnimationGraph graph;
};

struct Street {
    std::shared_ptr<const Model3D> model;
    std::vector<std::unique_ptr<Character>> characters;

    Street() {
        model =
            ModelLoader::LoadMemory(kv_test::HumanoidGlb({.rings = 6, .sides = 24}), "bench.glb")
                .model;
        for (int i = 0; i < kCharacters; ++i)
            characters.push_back(std::make_unique<Character>(model, 0.07f * i));
    }
    std::size_t Vertices() const {
        return characters.front()->instance.SkinnedMesh().positions.size();
    }
};

// Built at the first call, ahead of the timed loop, and then shared: clip times carry on from one
// benchmark to the next.
Street& TheStreet() {
    static Street street;
    return street;
}

void BM_AnimateAndSkin13(benchmark::State& state) {
    Street& street = TheStreet();
    for (auto _ : state) {
        for (auto& c : street.characters) {
            c->graph.Evaluate(1.0f / 60.0f);
            benchmark::DoNotOptimize(c->instance.Skin().positions.data());
        }
    }
    state.counters["vertices"] = static_cast<double>(street.Vertices());
}
BENCHMARK(BM_AnimateAndSkin13)->Unit(benchmark::kMicrosecond);

// BM_AnimateAndSkin13 without the skinning; reading a matrix keeps the evaluation's result in use.
void BM_SampleAndBlend13(benchmark::State& state) {
    Street& street = TheStreet();
    for (auto _ : state) {
        for (auto& c : street.characters) {
            c->graph.Evaluate(1.0f / 60.0f);
            benchmark::DoNotOptimize(c->instance.World(0).m.data());
        }
    }
}
BENCHMARK(BM_SampleAndBlend13)->Unit(benchmark::kMicrosecond);

void BM_Skin13(benchmark::State& state) {
    Street& street = TheStreet();
    for (auto _ : state) {
        // No Evaluate here: the pose stays as it was last left, and only Skin is timed.
        for (auto& c : street.characters)
            benchmark::DoNotOptimize(c->instance.Skin().positions.data());
    }
}
BENCHMARK(BM_Skin13)->Unit(benchmark::kMicrosecond);

// The floor: the bind-pose positions and normals copied into 13 vertex arrays of the same
// size, as skinning writes them.
void BM_CopyVertexArrays13(benchmark::State& state) {
    Street& street = TheStreet();
    const Mesh3D& bind = street.model->meshes[0].mesh;
    // Starting as copies of the mesh, the arrays already have their full size, so the loop only
    // overwrites and never allocates.
    std::vector<Mesh3D> out(kCharacters, bind);
    for (auto _ : state) {
        for (Mesh3D& m : out) {
            std::copy(bind.positions.begin(), bind.positions.end(), m.positions.begin());
            std::copy(bind.normals.begin(), bind.normals.end(), m.normals.begin());
            benchmark::DoNotOptimize(m.positions.data());
        }
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_CopyVertexArrays13)->Unit(benchmark::kMicrosecond);

}  // namespace
