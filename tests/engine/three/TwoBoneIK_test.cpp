/*
 * Checks the two-bone limb solver first as plain numbers and then on a posed humanoid. The table
 * sends joint, goal and hint positions through SolveTwoBone and compares the clamped reach and the
 * knee position. The model test lets SolveTwoBoneIK turn real bones, then feeds the resulting pose
 * back into SolveTwoBone to predict where a second, out-of-reach solve must put the knee, so its
 * steps build on each other.
 */
#include "engine/three/TwoBoneIK.h"

#include <gtest/gtest.h>

#include "engine/three/ModelInstance.h"
#include "tests/engine/three/ThreeTestSupport.h"

namespace {

using namespace engine;

// Bone lengths are not stored: they follow from the distances upper to middle and middle to end.
// reach is the distance to the goal after clamping, so it differs from the real distance in the
// two clamped rows. name becomes the test's suffix, so it must be unique and hold just letters,
// digits and underscores.
struct SolveCase {
    const char* name;
    Vec3 upper, middle, end, goal, hint;
    float reach;
    Vec3 knee;
};

class TwoBoneNumbers : public testing::TestWithParam<SolveCase> {};

TEST_P(TwoBoneNumbers, KneeLandsWhereTheClampedTriangleSaysIt) {
    const SolveCase& c = GetParam();
    const TwoBoneSolution s = SolveTwoBone(c.upper, c.middle, c.end, c.goal, c.hint);
    EXPECT_NEAR(s.reach, c.reach, 1e-5f);
    // Near full stretch the knee's offset is the root of a small difference, which magnifies
    // rounding: at along = 0.4995 and out = 0.0224 an error in along grows about 22 times.
    EXPECT_NEAR(s.middle.x, c.knee.x, 1e-4f);
    EXPECT_NEAR(s.middle.y, c.knee.y, 1e-4f);
    EXPECT_NEAR(s.middle.z, c.knee.z, 1e-4f);
}

// A straight leg of 0.5 + 0.5 hanging from the origin, bending forward (+z).
INSTANTIATE_TEST_SUITE_P(
    Table, TwoBoneNumbers,
    testing::Values(
        // along = (0.25 - 0.25 + 0.36) / 1.2 = 0.3; out = sqrt(0.25 - 0.09) = 0.4
        SolveCase{"reachable",
                  {0, 0, 0},
                  {0, -0.5f, 0},
                  {0, -1, 0},
                  {0, -0.6f, 0},
                  {0, 0, 1},
                  0.6f,
                  {0, -0.3f, 0.4f}},
        // beyond reach: d = 0.999, along = 0.4995, out = sqrt(0.25 - 0.4995^2)
        SolveCase{"too_far_is_clamped_short_of_straight",
                  {0, 0, 0},
                  {0, -0.5f, 0},
                  {0, -1, 0},
                  {0, -3, 0},
                  {0, 0, 1},
                  0.999f,
                  {0, -0.4995f, 0.0223551f}},
        // bones 0.6 and 0.4, goal 0.1 away: d = |0.6 - 0.4| + 0.001 = 0.201
        SolveCase{"too_close_is_clamped_short_of_folded",
                  {0, 0, 0},
                  {0, -0.6f, 0},
                  {0, -1, 0},
                  {0, -0.1f, 0},
                  {0, 0, 1},
                  0.201f,
                  {0, -0.598012f, 0.0487968f}},
        // the hint's part along the limb does not count
        SolveCase{"hint_made_perpendicular",
                  {0, 0, 0},
                  {0, -0.5f, 0},
                  {0, -1, 0},
                  {0, -0.6f, 0},
                  {0, -5, 2},
                  0.6f,
                  {0, -0.3f, 0.4f}},
        // a hint along the limb gives no bend direction: the knee stays on the line
        SolveCase{"hint_along_the_limb",
                  {0, 0, 0},
                  {0, -0.5f, 0},
                  {0, -1, 0},
                  {0, -0.6f, 0},
                  {0, 1, 0},
                  0.6f,
                  {0, -0.3f, 0}},
        // a sideways goal: the triangle turns with it
        SolveCase{"goal_to_the_side",
                  {0, 0, 0},
                  {0, -0.5f, 0},
                  {0, -1, 0},
                  {0.6f, 0, 0},
                  {0, 0, 1},
                  0.6f,
                  {0.3f, 0, 0.4f}}),
    [](const testing::TestParamInfo<SolveCase>& p) { return std::string(p.param.name); });

TEST(TwoBoneIK, LegOfAPosedModelReachesTheGoalAndBendsTowardTheHint) {
    const auto model = kv_test::LoadHumanoid();
    ModelInstance instance(model);
    const int thigh = instance.Bone(HumanBone::LeftUpperLeg);
    const int knee = instance.Bone(HumanBone::LeftLowerLeg);
    const int foot = instance.Bone(HumanBone::LeftFoot);
    const Vec3 hip = instance.WorldPosition(thigh);
    // The goal is sqrt(0.36 + 0.09) = 0.671 from the hip, inside the 0.82 the two bones span, so
    // no clamping takes part and the foot must land on it.
    const Vec3 goal = hip + Vec3{0.0f, -0.6f, 0.3f};
    SolveTwoBoneIK(instance, thigh, knee, foot, goal, Vec3::Forward());
    const Vec3 reached = instance.WorldPosition(foot);
    EXPECT_NEAR(Distance(reached, goal), 0.0f, 1e-4f);
    EXPECT_GT(instance.WorldPosition(knee).z, hip.z) << "the knee bends forward";
    EXPECT_NEAR(Distance(instance.WorldPosition(knee), hip), 0.42f, 1e-4f) << "bones keep length";
    // Turning the thigh about its own joint leaves that joint in place, hence the exact
    // comparison.
    EXPECT_EQ(instance.WorldPosition(thigh), hip);

    // Out of reach: the knee goes where the clamped triangle puts it, and the shin points at
    // the goal itself.
    const Vec3 far = hip + Vec3{0.0f, -2.0f, 0.1f};
    // Solved from the pose the first solve left, before the bones move again; turning them kept
    // their lengths, 0.42 and 0.4.
    const TwoBoneSolution s = SolveTwoBone(hip, instance.WorldPosition(knee),
                                           instance.WorldPosition(foot), far, Vec3::Forward());
    // The goal is about 2.0 away, so the reach is clamped to 0.42 + 0.4 - 0.001 = 0.819.
    EXPECT_NEAR(s.reach, 0.82f - 0.001f, 1e-5f);
    SolveTwoBoneIK(instance, thigh, knee, foot, far, Vec3::Forward());
    EXPECT_NEAR(Distance(instance.WorldPosition(knee), s.middle), 0.0f, 1e-4f);
    // The foot is expected one shin length, 0.4, from the solved knee in the direction of the far
    // goal, not on the line from hip to goal.
    const Vec3 shin = s.middle + (far - s.middle).Normalized() * 0.4f;
    EXPECT_NEAR(Distance(instance.WorldPosition(foot), shin), 0.0f, 1e-4f);
}

}  // namespace
