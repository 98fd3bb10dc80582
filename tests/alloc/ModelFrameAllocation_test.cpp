// A warm frame of a 3D character (sampling a cross-fade and an upper-body layer, a two-bone
// solve, skinning) must not touch the heap.

#include <gtest/gtest.h>

#include "CountingNew.h"
#include "engine/three/AnimationGraph.h"
#include "engine/three/ClipPlayer.h"
#include "engine/three/LayerMixer.h"
#include "engine/three/ModelInstance.h"
#include "engine/three/ModelLoader.h"
#include "engine/three/PoseMixer.h"
#include "engine/three/TwoBoneIK.h"
#include "tests/support/TestHumanoid.h"

using namespace engine;

// Frame 0 runs outside the counter, then 30 more are counted. The mixer, layers, graph and bone
// indices are set up before either, so a frame only changes weights and a pose.
TEST(ModelFrameAllocation, WarmCharacterFrameAllocatesNothing) {
    const ModelLoadResult r = ModelLoader::LoadMemory(kv_test::HumanoidGlb(), "alloc.glb");
    ASSERT_TRUE(r.Ok()) << r.error;
    const auto& model = r.model;
    ModelInstance instance(model);
    ClipPlayer walk(*model, model->FindClip("walk")), wave(*model, model->FindClip("wave"));
    ClipPlayer smoke(*model, model->FindClip("smoke"));
    walk.SetLooping(true);
    PoseMixer mixer(*model, 2);
    mixer.Connect(0, &walk);
    mixer.Connect(1, &wave);
    LayerMixer layers(*model, 2);
    layers.Connect(0, &mixer);
    layers.Connect(1, &smoke);
    layers.SetMask(1, AvatarMask::UpperBody());
    AnimationGraph graph(instance);
    graph.SetOutput(&layers);
    const int thigh = instance.Bone(HumanBone::LeftUpperLeg);
    const int knee = instance.Bone(HumanBone::LeftLowerLeg);
    const int foot = instance.Bone(HumanBone::LeftFoot);
    auto frame = [&](int i) {
        // The two weights add up to 1 on a ramp that repeats every ten frames: i = 3 gives 0.7
        // walk and 0.3 wave, i = 10 is back to walk alone.
        mixer.SetWeight(0, 1.0f - 0.1f * (i % 10));
        mixer.SetWeight(1, 0.1f * (i % 10));
        layers.SetWeight(1, 0.5f);
        graph.Evaluate(1.0f / 60.0f);
        // The solve bends the leg in the pose that Evaluate has just set, and skinning comes last
        // so that it uses the corrected bones.
        SolveTwoBoneIK(instance, thigh, knee, foot, {0.1f, 0.2f, 0.1f}, Vec3::Forward());
        instance.Skin();
    };
    // Whatever is allocated on first use must happen here, before the counter exists.
    frame(0);
    kv_alloc::CountAllocations count;
    for (int i = 1; i <= 30; ++i)
        frame(i);
    EXPECT_EQ(count.Count(), 0);
}
