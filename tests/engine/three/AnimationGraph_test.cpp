/*
 * Checks how animation clips become a pose: players sample clips, mixers blend or layer the
 * players, and a graph advances its output and writes the result to a model instance. Test clips
 * mostly hold a constant value, so the expected pose depends on the weights and not on time.
 * Evaluation works on top of a pose passed in, which the mixer tests start from the rest pose. The
 * graph tests use moving clips to check time steps and root motion.
 */
#include "engine/three/AnimationGraph.h"

#include <gtest/gtest.h>

#include "engine/three/ClipPlayer.h"
#include "engine/three/LayerMixer.h"
#include "engine/three/PoseMixer.h"
#include "tests/engine/three/ThreeTestSupport.h"

namespace {

using namespace engine;

// Makes a one-second clip with equal keys at both ends, so the hips stay at height y whatever the
// time. Values are listed as x, y, z for each key.
std::shared_ptr<ModelClip> HoldHips(float y) {
    auto clip = std::make_shared<ModelClip>();
    clip->length = 1.0f;
    clip->channels.push_back(
        kv_test::Translation("Hips", {0.0f, 1.0f}, {0, y, 0, 0, y, 0}, KeyInterpolation::Linear));
    return clip;
}

// Loads the humanoid and looks up its bones. Members initialise in order of declaration, so the
// model must stay ahead of the indices taken from it.
class Mixing : public testing::Test {
protected:
    std::shared_ptr<Model3D> model = kv_test::LoadHumanoid();
    int hips = model->Bone(HumanBone::Hips);
    int leg = model->Bone(HumanBone::LeftUpperLeg);
    int arm = model->Bone(HumanBone::RightUpperArm);
    int head = model->Bone(HumanBone::Head);
};

struct WeightCase {
    float a, b;
    float hipsY;  // clip a holds the hips at 1, clip b at 2, the rest pose has them at 0.95
};

class MixerWeights : public Mixing, public testing::WithParamInterface<WeightCase> {};

// Weights that sum to less than 1 leave the remainder to the pose passed in: 0.25 x 1 + 0.25 x 2 +
// 0.5 x 0.95 = 1.225. Sums above 1 are scaled down, so 1 and 1 give (1 + 2) / 2 = 1.5.
TEST_P(MixerWeights, BlendTheInputsAndGiveTheRestToThePoseBeneath) {
    const WeightCase& c = GetParam();
    ClipPlayer a(*model, HoldHips(1.0f)), b(*model, HoldHips(2.0f));
    PoseMixer mixer(*model, 2);
    mixer.Connect(0, &a);
    mixer.Connect(1, &b);
    mixer.SetWeight(0, c.a);
    mixer.SetWeight(1, c.b);
    LocalPose pose = model->RestPose();
    mixer.Evaluate(pose);
    EXPECT_NEAR(pose[hips].translation.y, c.hipsY, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(Table, MixerWeights,
                         testing::Values(WeightCase{1.0f, 0.0f, 1.0f}, WeightCase{0.0f, 1.0f, 2.0f},
                                         WeightCase{0.25f, 0.75f, 1.75f},
                                         WeightCase{0.5f, 0.0f, 0.975f},  // half of the rest
                                         WeightCase{0.25f, 0.25f, 1.225f},
                                         WeightCase{1.0f, 1.0f, 1.5f},  // scaled to sum 1
                                         WeightCase{0.0f, 0.0f, 0.95f}));

TEST_F(Mixing, CrossFadeSlerpsRotations) {
    ClipPlayer a(*model, kv_test::HoldRotation("LeftUpperLeg", Quat::Identity()));
    ClipPlayer b(*model, kv_test::HoldRotation("LeftUpperLeg", Quat::AngleAxis(90, Vec3::Right())));
    PoseMixer mixer(*model, 2);
    mixer.Connect(0, &a);
    mixer.Connect(1, &b);
    mixer.SetWeight(0, 0.25f);
    mixer.SetWeight(1, 0.75f);
    LocalPose pose = model->RestPose();
    mixer.Evaluate(pose);
    // Three quarters of the way from 0 to 90 degrees is 67.5.
    EXPECT_NEAR(Angle(pose[leg].rotation, Quat::AngleAxis(67.5f, Vec3::Right())), 0.0f, 0.05f);
}

TEST_F(Mixing, UpperBodyLayerOverridesArmsAndSpineButNotHipsOrLegs) {
    const Quat walkTurn = Quat::AngleAxis(30, Vec3::Right());
    const Quat smokeTurn = Quat::AngleAxis(-80, Vec3::Forward());
    // The "walk" moves the legs, hips and arms; the "smoke" everything as well.
    auto walkClip = kv_test::HoldRotation("LeftUpperLeg", walkTurn);
    // The helper returns a clip for a single bone, so its first channel is borrowed to build a
    // clip that moves several.
    walkClip->channels.push_back(kv_test::HoldRotation("RightUpperArm", walkTurn)->channels[0]);
    walkClip->channels.push_back(HoldHips(0.9f)->channels[0]);
    auto smokeClip = kv_test::HoldRotation("LeftUpperLeg", smokeTurn);
    smokeClip->channels.push_back(kv_test::HoldRotation("RightUpperArm", smokeTurn)->channels[0]);
    smokeClip->channels.push_back(kv_test::HoldRotation("Head", smokeTurn)->channels[0]);
    smokeClip->channels.push_back(HoldHips(0.5f)->channels[0]);
    ClipPlayer walk(*model, walkClip), smoke(*model, smokeClip);
    LayerMixer layers(*model, 2);
    layers.Connect(0, &walk);
    layers.Connect(1, &smoke);
    // Limits the second layer to the upper body; its leg and hips channels must then have no
    // effect at any weight tried below.
    layers.SetMask(1, AvatarMask::UpperBody());

    for (const float weight : {1.0f, 0.5f, 0.0f}) {
        layers.SetWeight(1, weight);
        LocalPose pose = model->RestPose();
        layers.Evaluate(pose);
        const Quat arm90 = Slerp(walkTurn, smokeTurn, weight);
        EXPECT_NEAR(Angle(pose[arm].rotation, arm90), 0.0f, 0.05f) << weight;
        // The walk has no head channel, so beneath the smoke lies the rest rotation, which is the
        // identity here.
        EXPECT_NEAR(Angle(pose[head].rotation, Slerp(Quat::Identity(), smokeTurn, weight)), 0.0f,
                    0.05f)
            << weight;
        EXPECT_NEAR(Angle(pose[leg].rotation, walkTurn), 0.0f, 0.05f) << weight;
        // Stays at the walk's height, although the smoke clip holds the hips at 0.5.
        EXPECT_FLOAT_EQ(pose[hips].translation.y, 0.9f) << weight;
    }
}

TEST_F(Mixing, GraphAdvancesByItsStepAndHoldsAtZero) {
    ModelInstance instance(model);
    AnimationGraph graph(instance);
    auto clip = std::make_shared<ModelClip>();
    // The hips rise from 0 to 1 in one second, so their height equals the player's time.
    clip->length = 1.0f;
    clip->channels.push_back(
        kv_test::Translation("Hips", {0.0f, 1.0f}, {0, 0, 0, 0, 1, 0}, KeyInterpolation::Linear));
    ClipPlayer player(*model, clip);
    PoseMixer mixer(*model, 2);
    // The second input stays unconnected, and the mixer has to work without it.
    mixer.Connect(0, &player);
    mixer.SetWeight(0, 1.0f);
    graph.SetOutput(&mixer);

    graph.Evaluate(0.25f);
    EXPECT_FLOAT_EQ(instance.Local()[hips].translation.y, 0.25f);
    // The graph must refresh world positions as well as the local pose.
    EXPECT_FLOAT_EQ(instance.WorldPosition(hips).y, 0.25f);
    graph.Evaluate(0.0f);
    EXPECT_FLOAT_EQ(player.Time(), 0.25f);
    player.SetTime(0.75f);  // set by hand, shown by a zero step
    graph.Evaluate(0.0f);
    EXPECT_FLOAT_EQ(instance.WorldPosition(hips).y, 0.75f);
    // A NaN added to the time would stay there for good, since sums with NaN are NaN.
    graph.Evaluate(std::numeric_limits<float>::quiet_NaN());
    EXPECT_FLOAT_EQ(player.Time(), 0.75f) << "a step that is not a number moves nothing";
}

TEST_F(Mixing, RootMotionOffPinsTheArmatureButNotTheHips) {
    // The hop clip animates the armature node above the hips.
    const auto hopper = kv_test::LoadHumanoid({.armatureClip = true});
    ModelInstance instance(hopper);
    ClipPlayer hop(*hopper, hopper->FindClip("hop"));
    AnimationGraph graph(instance);
    graph.SetOutput(&hop);
    hop.SetTime(0.5f);
    // A zero step shows the time set by hand without moving it on.
    graph.Evaluate(0.0f);
    const int armature = hopper->FindNode("Armature");
    EXPECT_FLOAT_EQ(instance.WorldPosition(armature).y, 0.0f);
    graph.SetRootMotion(true);
    graph.Evaluate(0.0f);
    // With root motion on, the same moment of the same clip lifts the armature.
    EXPECT_FLOAT_EQ(instance.WorldPosition(armature).y, 0.25f);

    ClipPlayer walk(*hopper, hopper->FindClip("walk"));
    graph.SetRootMotion(false);
    graph.SetOutput(&walk);
    walk.SetTime(0.5f);
    graph.Evaluate(0.0f);
    // With root motion off again the hips still follow their own channel; pinning applies to the
    // armature alone.
    EXPECT_FLOAT_EQ(instance.WorldPosition(hopper->Bone(HumanBone::Hips)).y, 0.9f);
}

}  // namespace
