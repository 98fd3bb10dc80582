/*
 * Tests how a clip turns a time into a pose, first on single channels and then through a
 * ClipPlayer. SampleChannel finds the keys around the time and writes the part of the
 * NodeTransform its channel drives; the player does so for the channels whose node names the model
 * knows, after wrapping or holding the time. Events are tested apart from poses: they fire for a
 * window of time that has just been passed.
 */
#include "engine/three/ModelClip.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/three/ClipPlayer.h"
#include "tests/engine/three/ThreeTestSupport.h"

namespace {

using namespace engine;

struct SampleCase {
    const char* name;
    KeyInterpolation interpolation;
    float time;
    Vec3 expected;
};

// Keys at 0, 1 and 3 s: (0, 0, 0), (2, 0, 0), (2, 4, 0).
class ClipSampling : public testing::TestWithParam<SampleCase> {};

TEST_P(ClipSampling, AtAndBetweenKeys) {
    const SampleCase& c = GetParam();
    const ClipChannel ch = kv_test::Translation("Hips", {0.0f, 1.0f, 3.0f},
                                                {0, 0, 0, 2, 0, 0, 2, 4, 0}, c.interpolation);
    NodeTransform out;
    out.rotation = Quat::AngleAxis(30.0f, Vec3::Up());
    ModelClip::SampleChannel(ch, c.time, out);
    EXPECT_NEAR(out.translation.x, c.expected.x, 1e-5f);
    EXPECT_NEAR(out.translation.y, c.expected.y, 1e-5f);
    EXPECT_NEAR(out.translation.z, c.expected.z, 1e-5f);
    EXPECT_NEAR(Angle(out.rotation, Quat::AngleAxis(30.0f, Vec3::Up())), 0.0f, 1e-3f)
        << "a translation channel leaves the rotation alone";
}

// Linear at 2.5 s lies (2.5 - 1) / 2 = 0.75 of the way from the second key to the third, so y =
// 0.75 * 4 = 3. Times outside 0 to 3 s take the first or last key.
INSTANTIATE_TEST_SUITE_P(
    Table, ClipSampling,
    testing::Values(SampleCase{"linear_first_key", KeyInterpolation::Linear, 0.0f, {0, 0, 0}},
                    SampleCase{"linear_on_middle_key", KeyInterpolation::Linear, 1.0f, {2, 0, 0}},
                    SampleCase{"linear_between", KeyInterpolation::Linear, 0.25f, {0.5f, 0, 0}},
                    SampleCase{"linear_long_gap", KeyInterpolation::Linear, 2.5f, {2, 3, 0}},
                    SampleCase{"linear_before_start", KeyInterpolation::Linear, -1.0f, {0, 0, 0}},
                    SampleCase{"linear_after_end", KeyInterpolation::Linear, 9.0f, {2, 4, 0}},
                    SampleCase{"step_holds_until_next", KeyInterpolation::Step, 0.999f, {0, 0, 0}},
                    SampleCase{"step_on_key", KeyInterpolation::Step, 1.0f, {2, 0, 0}},
                    SampleCase{"step_late", KeyInterpolation::Step, 2.9f, {2, 0, 0}},
                    SampleCase{"step_after_end", KeyInterpolation::Step, 3.5f, {2, 4, 0}}),
    [](const testing::TestParamInfo<SampleCase>& p) { return std::string(p.param.name); });

TEST(ClipSampling, RotationsSlerpAlongTheShortArc) {
    const Quat quarter = Quat::AngleAxis(90.0f, Vec3::Up());
    for (const float sign : {1.0f, -1.0f}) {  // -q is the same rotation as q
        ClipChannel ch;
        ch.path = ChannelPath::Rotation;
        ch.times = {0.0f, 2.0f};
        // Four floats x, y, z, w for each key, the first being the identity. With the negative
        // sign the two keys have a negative dot product, and blending them as they stand would
        // turn the long way round, through 270 degrees.
        ch.values = {
            0, 0, 0, 1, sign * quarter.x, sign * quarter.y, sign * quarter.z, sign * quarter.w};
        NodeTransform out;
        ModelClip::SampleChannel(ch, 0.5f, out);
        EXPECT_NEAR(Angle(out.rotation, Quat::AngleAxis(22.5f, Vec3::Up())), 0.0f, 0.05f);
        ModelClip::SampleChannel(ch, 1.0f, out);
        EXPECT_NEAR(Angle(out.rotation, Quat::AngleAxis(45.0f, Vec3::Up())), 0.0f, 0.05f);
    }
}

// A cubic key holds nine floats here: in-tangent, value and out-tangent, three each. So values[12]
// is the second key's x and values[6] the x of the first key's out-tangent.
TEST(ClipSampling, CubicSplineFollowsItsTangents) {
    // Flat tangents from 0 to 1 over 2 s: the Hermite curve 3u^2 - 2u^3.
    ClipChannel ch = kv_test::Translation("Hips", {0.0f, 2.0f},
                                          {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0},
                                          KeyInterpolation::CubicSpline);
    NodeTransform out;
    ModelClip::SampleChannel(ch, 0.5f, out);
    EXPECT_NEAR(out.translation.x, 0.15625f, 1e-5f);
    ModelClip::SampleChannel(ch, 2.0f, out);
    EXPECT_NEAR(out.translation.x, 1.0f, 1e-6f);
    // An out-tangent of 2 units a second at the start lifts the early part.
    ch.values[6] = 2.0f;
    ModelClip::SampleChannel(ch, 0.5f, out);
    // The tangent's weight u^3 - 2u^2 + u is 0.140625 at u = 0.25; times the slope 2 and the 2 s
    // between the keys it adds 0.5625. Leaving out the key spacing would halve that.
    EXPECT_NEAR(out.translation.x, 0.15625f + (0.015625f - 2 * 0.0625f + 0.25f) * 2 * 2, 1e-5f);
}

TEST(ClipEvents, FireOnceAsTheirTimeIsPassed) {
    ModelClip clip;
    clip.events = {
        {0.0f, "Start"}, {0.32f, "Check4Hit"}, {0.32f, "PlaySFX", "Whoosh"}, {0.5f, "Check4Hit"}};
    std::vector<std::string> fired;
    auto record = [&](const ClipEvent& e) { fired.push_back(e.function + "@" + e.text); };
    // The window leaves out its start and takes in its end, so it has to begin below zero for the
    // event at 0 to fire.
    clip.ForEachEventPassed(-1.0f, 0.1f, record);
    clip.ForEachEventPassed(0.1f, 0.32f, record);
    clip.ForEachEventPassed(0.32f, 0.4f, record);  // 0.32 was passed already
    clip.ForEachEventPassed(0.4f, 0.6f, record);
    EXPECT_EQ(fired,
              (std::vector<std::string>{"Start@", "Check4Hit@", "PlaySFX@Whoosh", "Check4Hit@"}));
    ASSERT_TRUE(clip.FindEvent("PlaySFX"));
    EXPECT_EQ(clip.FindEvent("PlaySFX")->text, "Whoosh");
    EXPECT_FLOAT_EQ(clip.EventTime("Check4Hit", 0.0f), 0.32f) << "the first one";
}

TEST(ClipPlayer, BindsChannelsByNodeNameAndLoopsOrClamps) {
    const auto model = kv_test::LoadHumanoid();
    ASSERT_TRUE(model);
    auto clip = std::make_shared<ModelClip>();
    clip->length = 2.0f;
    // The hips rise from 0 to 2 in 2 s, so in the checks below y equals the time that was sampled.
    clip->channels.push_back(
        kv_test::Translation("Hips", {0.0f, 2.0f}, {0, 0, 0, 0, 2, 0}, KeyInterpolation::Linear));
    clip->channels.push_back(
        kv_test::Translation("Tail", {0.0f, 2.0f}, {0, 0, 0, 9, 9, 9}, KeyInterpolation::Linear));
    ClipPlayer player(*model, clip);
    EXPECT_EQ(player.BoundChannels(), 1);  // the model has no "Tail"
    LocalPose pose = model->RestPose();
    const int hips = model->Bone(HumanBone::Hips);

    player.SetTime(2.5f);
    player.Evaluate(pose);
    EXPECT_FLOAT_EQ(pose[hips].translation.y, 2.0f) << "held at the end";
    // The player still keeps 2.5 s, not the clamped 2, which is why looping gives 2.5 - 2 = 0.5
    // without setting the time again.
    player.SetLooping(true);
    player.Evaluate(pose);
    EXPECT_FLOAT_EQ(pose[hips].translation.y, 0.5f) << "wrapped to 0.5 s";
    player.SetTime(-0.5f);
    player.Evaluate(pose);
    EXPECT_FLOAT_EQ(pose[hips].translation.y, 1.5f) << "negative times wrap from the end";

    player.SetTime(0.0f);
    player.SetSpeed(0.5f);
    player.Advance(1.0f);
    EXPECT_FLOAT_EQ(player.Time(), 0.5f);
    // The nodes without a channel must still be at rest after all these evaluations, which also
    // shows that the unbound Tail wrote nowhere.
    for (std::size_t n = 0; n < pose.size(); ++n) {
        if (static_cast<int>(n) != hips) {
            EXPECT_EQ(pose[n], model->nodes[n].rest) << model->nodes[n].name;
        }
    }
}

}  // namespace
