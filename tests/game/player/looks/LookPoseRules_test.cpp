/*
 * Runs the look rules on hand-made inputs and compares the results with numbers worked out by
 * hand, with no scene, model or rendering. The priority rules are fed from case tables that switch
 * flags step by step, so a failure names the row whose precedence moved. LookClipBlend keeps
 * state: its tests call Step repeatedly on one object, so the order of the calls and the time
 * given to each decide the expected weights. FacingYaw and ChooseVariant take their memory and
 * their random draws from the caller, which lets the tests script both.
 */
#include "game/player/looks/LookPoseRules.h"

#include <gtest/gtest.h>

#include <vector>

namespace kv {
namespace {

using engine::Vec2;
using engine::Vec3;

// ---- when the model replaces the sprite ------------------------------------------------------

struct ModelRuleCase {
    const char* name;
    PlayerModelInputs in;
    bool expected;
};

PlayerModelInputs Walking() {
    PlayerModelInputs in;
    in.spriteAnimatorEnabled = true;
    return in;
}

// push_back copies the input, so a block can go on changing the same variable for its next row
// without disturbing the rows already stored.
std::vector<ModelRuleCase> ModelRuleCases() {
    std::vector<ModelRuleCase> cases;
    cases.push_back({"walking on foot", Walking(), true});
    {
        PlayerModelInputs in = Walking();
        in.spriteAnimatorEnabled = false;
        cases.push_back({"nothing animates him", in, false});
    }
    {
        // A fall wins over every later rule, even the overturned bike's.
        PlayerModelInputs in;
        // Built on a default input rather than Walking(), so the model has to show without the
        // animator flag being set, and although overturned and duelOnly each hide it in rows of
        // their own.
        in.motorFallShown = true;
        in.overturned = true;
        in.duelOnly = true;
        cases.push_back({"motor fall first", in, true});
    }
    {
        PlayerModelInputs in = Walking();
        // duelOnly hides the model until an exception holds. caught is cleared again before
        // hitReacting is set, so the last row proves the hit exception by itself.
        in.duelOnly = true;
        cases.push_back({"duel-only look off the duel", in, false});
        in.caught = true;
        cases.push_back({"duel-only look while caught", in, true});
        in.caught = false;
        in.hitReacting = true;
        cases.push_back({"duel-only look during a hit", in, true});
    }
    {
        PlayerModelInputs in = Walking();
        in.ridingAlive = true;
        cases.push_back({"riding without the humanoid pose", in, false});
        in.showsHumanoidMotor = true;
        cases.push_back({"riding with the humanoid pose", in, true});
        in.ridingAlive = false;
        in.pushing = true;
        in.showsHumanoidMotor = false;
        cases.push_back({"pushing without the humanoid pose", in, false});
    }
    {
        PlayerModelInputs in = Walking();
        in.overturned = true;
        cases.push_back({"bike overturned, no fall shown", in, false});
    }
    for (int k = 0; k < 5; ++k) {
        PlayerModelInputs in;
        // The pointers refer to this pass's own in, so one flag is set per pass and the other four
        // keep their defaults. Walking() is not used: the flag must bring up the model without the
        // animator's help.
        bool* flags[] = {&in.hasScavengeClip, &in.deathPlaying, &in.sleeping, &in.hitReacting,
                         &in.showingPanic};
        *flags[k] = true;
        cases.push_back({"a pose with the animator off", in, true});
    }
    return cases;
}

TEST(LookPoseRules, UsesPlayerModelTakesTheFirstRuleThatApplies) {
    for (const ModelRuleCase& c : ModelRuleCases())
        EXPECT_EQ(UsesPlayerModel(c.in), c.expected) << c.name;
}

// ---- the on-foot clip table --------------------------------------------------------------------

LookClipLengths Lengths() {
    // Indexed by the LookClip value. Clips whose time is scaled or wrapped get lengths other than
    // the 1 s filler, so an expected time shows that the clip's own length was used.
    LookClipLengths l{};
    l.fill(1.0f);
    l[static_cast<int>(LookClip::Death)] = 2.0f;
    l[static_cast<int>(LookClip::Sleep)] = 10.0f;
    l[static_cast<int>(LookClip::Hit1)] = 0.6f;
    l[static_cast<int>(LookClip::Hit2)] = 0.8f;
    l[static_cast<int>(LookClip::Panic)] = 1.5f;
    l[static_cast<int>(LookClip::RequestMoney)] = 2.4f;
    l[static_cast<int>(LookClip::Scavenge)] = 3.0f;
    return l;
}

// One row of the clip table. A negative time demands fixedTime == false and skips the time
// comparison; zero or more demands fixedTime == true and that time.
struct ClipCase {
    const char* name;
    OnFootInputs in;
    LookClip clip;
    float time;  // < 0: free-running
    bool atOnce;
};

std::vector<ClipCase> ClipCases() {
    std::vector<ClipCase> cases;
    OnFootInputs all;
    // Everything from the duel to scavenging applies at once here. Clearing the winning row's flag
    // uncovers the next one, so the list checks the order of precedence, and a row depends on the
    // changes made by the rows above it.
    all.hasDuelClip = true;
    all.duelTime = 0.3f;
    all.deathPlaying = true;
    all.deathDuration = 1.0f;
    all.deathPoseTime = 0.25f;
    all.sleeping = true;
    all.sleepElapsed = 5.0f;
    all.hitReacting = true;
    all.hitElapsed = 0.15f;
    all.hitClipLength = 0.3f;
    all.showingPanic = true;
    all.panicElapsed = 3.5f;
    all.performing = true;
    all.performanceTime = 0.4f;
    all.hasScavengeClip = true;
    all.scavengeTime = 9.0f;
    // Peel the rows off one by one: each is the first that applies.
    OnFootInputs in = all;
    cases.push_back({"duel first", in, LookClip::Duel, 0.3f, true});
    in.hasDuelClip = false;
    // 2.0 x 0.25 / 1.0 = 0.5. With deathPoseTime 1.7 the ratio passes 1 and is held there, so the
    // pose rests at the clip's end, 2.0 s.
    cases.push_back({"death: length x PoseTime / Duration", in, LookClip::Death, 0.5f, true});
    in.deathPoseTime = 1.7f;
    cases.push_back({"death clamps at its end", in, LookClip::Death, 2.0f, true});
    in.deathPlaying = false;
    cases.push_back({"sleep: elapsed / 10", in, LookClip::Sleep, 5.0f, true});
    in.sleeping = false;
    // 0.6 x 0.15 / 0.3 = 0.3: the clip is stretched to end together with hitClipLength. The
    // alternate clip is 0.8 s long and gives 0.4 at the same half-way point.
    cases.push_back({"hit: its length x elapsed / recoil", in, LookClip::Hit1, 0.3f, true});
    in.hitAlternate = true;
    cases.push_back({"the alternate recoil", in, LookClip::Hit2, 0.4f, true});
    in.hitReacting = false;
    // 3.5 s over a 1.5 s clip leaves 0.5 s after two whole rounds.
    cases.push_back({"panic wraps over its clip", in, LookClip::Panic, 0.5f, true});
    in.showingPanic = false;
    cases.push_back({"busking: performanceTime / 1.6", in, LookClip::RequestMoney, 0.6f, true});
    in.performing = false;
    // 9.0 is three times the clip's 3.0 s, so wrapping would give 0; the time is held just under
    // the end instead. This is the one fixed time in the table that does not switch at once.
    cases.push_back({"scavenging stops short of the end", in, LookClip::Scavenge, 2.9999f, false});
    in.hasScavengeClip = false;
    cases.push_back({"standing", in, LookClip::Idle, -1.0f, false});
    in.bedPose = true;
    cases.push_back({"the bed pose switches at once", in, LookClip::Idle, -1.0f, true});
    in.bedPose = false;
    in.showingSmoking = true;
    cases.push_back({"smoking while standing", in, LookClip::Smoke, -1.0f, false});
    in.moving = true;
    cases.push_back({"walking while smoking keeps the walk", in, LookClip::Walk, -1.0f, false});
    in.running = true;
    cases.push_back({"running", in, LookClip::Run, -1.0f, false});
    in.exhausted = true;
    // running is still true, so exhaustion outranks it. With moving cleared next, exhaustion also
    // outranks smoking while standing.
    cases.push_back({"exhausted walking", in, LookClip::ExhaustedWalk, -1.0f, false});
    in.moving = false;
    cases.push_back({"exhausted standing", in, LookClip::ExhaustedIdle, -1.0f, false});
    return cases;
}

TEST(LookPoseRules, OnFootClipTableGivesClipAndTime) {
    for (const ClipCase& c : ClipCases()) {
        const ClipChoice got = ChooseOnFootClip(c.in, Lengths());
        EXPECT_EQ(got.clip, c.clip) << c.name;
        EXPECT_EQ(got.fixedTime, c.time >= 0.0f) << c.name;
        if (c.time >= 0.0f) {
            EXPECT_NEAR(got.time, c.time, 1e-4f) << c.name;
        }
        EXPECT_EQ(got.atOnce, c.atOnce) << c.name;
    }
}

TEST(LookPoseRules, FreeClipsRunAtStaminaRateOnlyWhileMovingAndSmokingNeedsNoExhaustedClip) {
    OnFootInputs in;
    in.staminaMultiplier = 0.6f;
    in.showingSmoking = true;
    EXPECT_FLOAT_EQ(ChooseOnFootClip(in, Lengths()).rate, 1.0f);
    EXPECT_TRUE(ChooseOnFootClip(in, Lengths()).puffing);
    in.moving = true;
    EXPECT_FLOAT_EQ(ChooseOnFootClip(in, Lengths()).rate, 0.6f);
    // Exhausted with an exhausted clip: no smoking; without one he smokes as usual.
    in.exhausted = true;
    EXPECT_FALSE(ChooseOnFootClip(in, Lengths()).puffing);
    LookClipLengths none = Lengths();
    // A length of zero stands for a clip the model lacks. The choice falls back to Walk although
    // exhausted is still true, and puffing comes back with it.
    none[static_cast<int>(LookClip::ExhaustedWalk)] = 0.0f;
    const ClipChoice fallback = ChooseOnFootClip(in, none);
    EXPECT_EQ(fallback.clip, LookClip::Walk);
    EXPECT_TRUE(fallback.puffing);
}

// ---- cross-fade and the smoking layer ----------------------------------------------------------

ClipChoice Free(LookClip clip, bool puffing = false) {
    // Sets just the clip and puffing. fixedTime and atOnce keep their defaults, so the blend's own
    // clock and fade are what the test sees.
    ClipChoice c;
    c.clip = clip;
    c.puffing = puffing;
    return c;
}

TEST(LookClipBlend, FirstClipShowsAtFullWeightThenChangesFadeOver012Seconds) {
    LookClipBlend blend;
    // The last three arguments are the step in seconds, the chosen clip's length and the smoke
    // clip's length. With no earlier clip there is nothing to fade from, so the weight is 1 at
    // once and no slot is dropped.
    LookClipBlend::Frame f = blend.Step(LookClip::Idle, Free(LookClip::Idle), 0.02f, 1.0f, 4.0f);
    EXPECT_TRUE(f.changed);
    EXPECT_EQ(f.droppedSlot, -1);
    EXPECT_FLOAT_EQ(f.weight, 1.0f);

    f = blend.Step(LookClip::Walk, Free(LookClip::Walk), 0.03f, 1.0f, 4.0f);
    EXPECT_TRUE(f.changed);
    // 0.03 / 0.12 = 0.25: the step that makes the change already counts towards the fade. Another
    // 0.06 s adds 0.5, and the step after that would reach 1.25 and is held at 1.
    EXPECT_NEAR(f.weight, 0.25f, 1e-5f);
    const int walkSlot = f.slot;
    f = blend.Step(LookClip::Walk, Free(LookClip::Walk), 0.06f, 1.0f, 4.0f);
    EXPECT_FALSE(f.changed);
    EXPECT_EQ(f.slot, walkSlot);
    EXPECT_NEAR(f.weight, 0.75f, 1e-5f);
    f = blend.Step(LookClip::Walk, Free(LookClip::Walk), 0.06f, 1.0f, 4.0f);
    EXPECT_FLOAT_EQ(f.weight, 1.0f);
}

TEST(LookClipBlend, TwoChangesWithinAFadeDropTheOldestClip) {
    LookClipBlend blend;
    blend.Step(LookClip::Idle, Free(LookClip::Idle), 0.02f, 1.0f, 4.0f);
    const LookClipBlend::Frame walk =
        blend.Step(LookClip::Walk, Free(LookClip::Walk), 0.02f, 1.0f, 4.0f);
    const LookClipBlend::Frame run =
        blend.Step(LookClip::Run, Free(LookClip::Run), 0.02f, 1.0f, 4.0f);
    // Idle sat on the input the run now takes; the walk fades out under it.
    EXPECT_EQ(run.droppedSlot, 1 - walk.slot);
    EXPECT_EQ(run.slot, 1 - walk.slot);
    EXPECT_EQ(blend.Previous(), LookClip::Walk);
    EXPECT_EQ(blend.Current(), LookClip::Run);
}

TEST(LookClipBlend, AtOnceSwitchesWithoutFadeAndDropsTheSmokingLayer) {
    LookClipBlend blend;
    blend.Step(LookClip::Walk, Free(LookClip::Walk, true), 0.06f, 1.0f, 4.0f);
    blend.Step(LookClip::Walk, Free(LookClip::Walk, true), 0.03f, 1.0f, 4.0f);
    // (0.06 + 0.03) / 0.12 = 0.75. The layer has to be partly up here, or the zero expected after
    // the hit would prove nothing.
    EXPECT_NEAR(blend.SmokeWeight(), 0.75f, 1e-5f);
    ClipChoice hit;
    hit.clip = LookClip::Hit1;
    hit.fixedTime = true;
    hit.time = 0.2f;
    hit.atOnce = true;
    const LookClipBlend::Frame f = blend.Step(LookClip::Hit1, hit, 0.01f, 0.6f, 4.0f);
    EXPECT_TRUE(f.changed);
    EXPECT_FLOAT_EQ(f.weight, 1.0f);
    EXPECT_FLOAT_EQ(f.smokeWeight, 0.0f);
    EXPECT_FLOAT_EQ(f.time, 0.2f);
}

TEST(LookClipBlend, SmokingArmRisesOnlyOverTheWalkAndFreeTimesWrap) {
    LookClipBlend blend;
    LookClipBlend::Frame f =
        blend.Step(LookClip::Walk, Free(LookClip::Walk, true), 0.06f, 1.0f, 4.0f);
    // The smoking layer rises by 0.06 / 0.12 a step even under the first clip, which itself starts
    // at full weight.
    EXPECT_NEAR(f.smokeWeight, 0.5f, 1e-5f);
    f = blend.Step(LookClip::Walk, Free(LookClip::Walk, true), 0.06f, 1.0f, 4.0f);
    EXPECT_FLOAT_EQ(f.smokeWeight, 1.0f);
    EXPECT_NEAR(f.smokeTime, 0.12f, 1e-5f);
    // Running takes the arm down over the fade; the walk time wrapped over its length.
    f = blend.Step(LookClip::Run, Free(LookClip::Run, true), 0.06f, 1.0f, 4.0f);
    EXPECT_NEAR(f.smokeWeight, 0.5f, 1e-5f);
    for (int i = 0; i < 20; ++i)
        f = blend.Step(LookClip::Run, Free(LookClip::Run, true), 0.06f, 1.0f, 4.0f);
    EXPECT_GE(f.time, 0.0f);
    EXPECT_LE(f.time, 1.0f);
    EXPECT_NEAR(f.time, 0.26f, 1e-4f);  // 21 steps of 0.06 s = 1.26 s
    // Standing smokes with the whole body: the smoke clip follows the smoke clock.
    f = blend.Step(LookClip::Smoke, Free(LookClip::Smoke, true), 0.1f, 4.0f, 4.0f);
    EXPECT_FLOAT_EQ(f.time, f.smokeTime);
}

// ---- facing --------------------------------------------------------------------------------

TEST(LookPoseRules, FacingYawFollowsPoseFlipAndFourWayInput) {
    // FacingYaw keeps the last four-way facing in this variable between calls, so the order of the
    // calls below matters.
    std::optional<float> last;
    FacingInputs in;
    EXPECT_FLOAT_EQ(FacingYaw(in, last), 115.0f);
    in.flipped = true;
    EXPECT_FLOAT_EQ(FacingYaw(in, last), -115.0f);
    in.motorPose = true;
    EXPECT_FLOAT_EQ(FacingYaw(in, last), -90.0f);
    in.bedPose = true;
    EXPECT_FLOAT_EQ(FacingYaw(in, last), 90.0f);

    struct Case {
        Vec2 input;
        float yaw;
    };
    FacingInputs four;
    four.fourWayFacing = true;
    four.flipped = true;
    // No input is remembered yet, so the flip decides. The calls above shared last and ended on
    // 90, so -90 also shows that they left no facing behind in it.
    EXPECT_FLOAT_EQ(FacingYaw(four, last), -90.0f);  // before any input
    for (const Case c :
         {Case{{0, 1}, 0.0f}, Case{{0, -1}, 180.0f}, Case{{1, 0}, 90.0f}, Case{{-1, 0}, -90.0f},
          Case{{0.5f, 0.5f}, 90.0f}, Case{{-0.5f, -0.5f}, -90.0f}, Case{{0.2f, -0.7f}, 180.0f}}) {
        // The larger axis wins, so (0.2, -0.7) faces 180. An even split goes to the sideways
        // facing: (0.5, 0.5) gives 90.
        four.movementInput = c.input;
        EXPECT_FLOAT_EQ(FacingYaw(four, last), c.yaw) << c.input.x << "," << c.input.y;
    }
    four.movementInput = {};
    EXPECT_FLOAT_EQ(FacingYaw(four, last), 180.0f);  // the last input's facing stays
    four.hasDuelClip = true;
    EXPECT_FLOAT_EQ(FacingYaw(four, last), -90.0f);  // a duel faces sideways
}

// ---- stage and quad ------------------------------------------------------------------------

TEST(LookPoseRules, HeadAndSmokingAnchorMapFromTheStageAtDisplayScale) {
    const Vec3 stage{0, 4000, 0};
    const Vec3 head{0.1f, 4001.5f, 0.3f};
    EXPECT_FALSE(RenderedHeadLocal(false, true, head, stage));
    EXPECT_FALSE(RenderedHeadLocal(true, false, head, stage));
    EXPECT_FALSE(RenderedHeadLocal(true, true, std::nullopt, stage));
    const std::optional<Vec3> local = RenderedHeadLocal(true, true, head, stage);
    ASSERT_TRUE(local);
    // The head's offset from the stage, (0.1, 1.5), times 1.4 gives (0.14, 2.1), and the depth of
    // 0.3 is dropped. y has the wider tolerance because floats near 4000 are about 0.00024 apart.
    EXPECT_NEAR(local->x, 0.14f, 1e-4f);
    EXPECT_NEAR(local->y, 2.1f, 1e-3f);
    EXPECT_FLOAT_EQ(local->z, 0.0f);

    SmokingBones bones;
    bones.head = head;
    bones.modelForward = {1, 0, 0};
    const Vec3 tip{0.17f, -0.027f, 0};
    // Exhaling: the mouth, in front of the head and a little below it.
    const std::optional<Vec3> mouth = SmokingAnchorLocal(true, true, bones, stage, tip);
    ASSERT_TRUE(mouth);
    // The mouth is 0.105 along modelForward and 0.03 below the head, then scaled: x = 0.205 x 1.4
    // = 0.287. tip is not added while exhaling.
    EXPECT_NEAR(mouth->x, (0.1f + 0.105f) * 1.4f, 1e-4f);
    EXPECT_NEAR(mouth->y, (1.5f - 0.03f) * 1.4f, 1e-3f);
    // Holding without a grip bone needs both hands.
    bones.rightHand = Vec3{0.3f, 4001.2f, 0};
    EXPECT_FALSE(SmokingAnchorLocal(true, false, bones, stage, tip));
    bones.leftHand = Vec3{-0.3f, 4000.9f, 0};
    bones.rightHandForward = {0, 1, 0};
    const std::optional<Vec3> hand = SmokingAnchorLocal(true, false, bones, stage, tip);
    ASSERT_TRUE(hand);
    // rightHandForward points up, so its 0.055 shows in y: 1.255 x 1.4 = 1.757. The left hand has
    // to exist, but its position does not enter the expected point.
    EXPECT_NEAR(hand->x, 0.3f * 1.4f, 1e-4f);
    EXPECT_NEAR(hand->y, (1.2f + 0.055f) * 1.4f, 1e-3f);
    // With the grip the walking cigarette's reach is added.
    bones.grip = Vec3{0.2f, 4001.0f, 0};
    const std::optional<Vec3> grip = SmokingAnchorLocal(true, false, bones, stage, tip);
    ASSERT_TRUE(grip);
    // The grip is scaled first and tip is added unscaled: 0.28 + 0.17 = 0.45 and 1.4 - 0.027 =
    // 1.373.
    EXPECT_NEAR(grip->x, 0.2f * 1.4f + 0.17f, 1e-4f);
    EXPECT_NEAR(grip->y, 1.4f - 0.027f, 1e-3f);
    EXPECT_FALSE(SmokingAnchorLocal(false, true, bones, stage, tip));
}

// ---- the rider's legs ----------------------------------------------------------------------

TEST(LookPoseRules, RiderLegGoesFromPegToAReachClampedGroundPoint) {
    const Vec3 peg{0.4f, 0.5f, 0};
    const Vec3 ground{0.2f, -0.5f, 0};
    const Vec3 thigh{0.0f, 0.9f, 0};
    const Vec3 right{0, 0, -1};
    const Vec3 forward{1, 0, 0};
    // The last two arguments are the side and how far the foot is down, from 0 on the peg to 1 on
    // the ground. right points to -z, so side 1 moves the goal to z = -0.15.
    const RiderLegGoal on = RiderLeg(peg, ground, thigh, 0.06f, 0.8f, right, forward, 1, 0);
    EXPECT_NEAR(on.goal.z, -0.15f, 1e-5f);  // the peg, a hip's width to the side
    EXPECT_NEAR(on.goal.x, 0.4f, 1e-5f);
    EXPECT_NEAR(on.hint.x, 1.0f, 1e-5f);
    const RiderLegGoal down = RiderLeg(peg, ground, thigh, 0.06f, 0.8f, right, forward, 1, 1);
    // The ground is 1.34 away; the leg reaches 0.99 x 0.8 of it along that line.
    const Vec3 reach = down.goal - thigh;
    EXPECT_NEAR(reach.Magnitude(), 0.792f, 1e-4f);
    // Shortening the leg keeps its direction, so x / y still equals that of the full line to the
    // ground point raised by 0.06: 0.2 / -1.34.
    EXPECT_NEAR(reach.x / reach.y, 0.2f / (-0.5f + 0.06f - 0.9f), 1e-4f);
    EXPECT_NEAR(down.hint.x, 0.65f, 1e-5f);
    EXPECT_NEAR(down.hint.z, -1.0f, 1e-5f);

    // Feet go down over 0.22 s at rest, up over 0.16 s moving; weight eases.
    EXPECT_NEAR(StepMotorFeet(0.0f, true, 0.11f), 0.5f, 1e-5f);
    EXPECT_NEAR(StepMotorFeet(1.0f, false, 0.08f), 0.5f, 1e-5f);
    EXPECT_FLOAT_EQ(StepMotorFeet(0.9f, true, 0.5f), 1.0f);
    EXPECT_FLOAT_EQ(SmoothWeight(0.5f), 0.5f);
    EXPECT_NEAR(SmoothWeight(0.25f), 0.15625f, 1e-6f);
}

// ---- pedestrians ---------------------------------------------------------------------------

float Sequence(void* state) {
    // Plays back scripted draws in place of a random source; state must point to a
    // std::vector<float>. front() on an empty vector is undefined, so a test has to supply a value
    // for each draw the choice makes.
    auto* values = static_cast<std::vector<float>*>(state);
    const float v = values->front();
    values->erase(values->begin());
    return v;
}

TEST(LookPoseRules, VariantChoicePrefersTheLeastWornAndBreaksTiesFairly) {
    // Five walkers spread 2/2/1: the next one takes the third, whatever the early tie drew.
    const int spread[] = {2, 2, 1};
    for (const float draw : {0.1f, 0.9f}) {
        // One value is enough: variant 1 ties with variant 0 and draws, then variant 2 is lower
        // and takes over without a draw.
        std::vector<float> values{draw};
        EXPECT_EQ(ChooseVariant(spread, Sequence, &values), 2);
    }
    std::vector<float> none;
    const int unset[] = {-1, -1};
    EXPECT_EQ(ChooseVariant(unset, Sequence, &none), -1);
    // Three tying variants: the second replaces the pick below 1/2, the third below 1/3.
    const int tie[] = {0, -1, 0, 0};
    std::vector<float> keepFirst{0.6f, 0.5f};
    EXPECT_EQ(ChooseVariant(tie, Sequence, &keepFirst), 0);
    std::vector<float> takeLast{0.6f, 0.3f};
    EXPECT_EQ(ChooseVariant(tie, Sequence, &takeLast), 3);
    std::vector<float> takeMiddle{0.4f, 0.5f};
    EXPECT_EQ(ChooseVariant(tie, Sequence, &takeMiddle), 2);
    // A new minimum always wins, whatever the random draw.
    const int later[] = {1, 1, 0};
    std::vector<float> high{0.99f};
    EXPECT_EQ(ChooseVariant(later, Sequence, &high), 2);
}

TEST(LookPoseRules, StrideLockedRateMatchesTheBodysSpeedAndFallsBackWhenStill) {
    // A stride of 1.64 a second drawn at 0.76 x 1.4: 1.7458 units a second at rate 1.
    EXPECT_NEAR(StrideLockedRate(2.3f, 1.64f, 0.76f * 1.4f, 1.0f), 2.3f / (1.64f * 1.064f), 1e-4f);
    EXPECT_FLOAT_EQ(StrideLockedRate(0.0f, 1.64f, 1.0f, 0.7f), 0.7f);
    EXPECT_FLOAT_EQ(StrideLockedRate(2.0f, 0.0f, 1.0f, 0.7f), 0.7f);
}

TEST(LookPoseRules, StrideFollowsTheDistanceAtTheModelsOwnSpeedAndWraps) {
    // 0.6 units at perspective 0.5 is 1.2 model units: 1 s at 1.2 units a second.
    EXPECT_NEAR(AdvanceStride(0.2f, 0.6f, 0.5f, 1.2f, 1.1f), 0.1f, 1e-5f);
    EXPECT_NEAR(AdvanceStride(0.0f, 0.3f, 1.0f, 1.2f, 1.1f), 0.25f, 1e-5f);
    EXPECT_FLOAT_EQ(AdvanceStride(0.4f, 1.0f, 0.0f, 1.2f, 1.1f), 0.4f);
}

TEST(LookPoseRules, HopMovesOnlyInItsAirborneFramesAndCountsEveryHopInAStep) {
    const float fps = 30.0f, length = 3.0f;  // airborne from 34/30 to 68/30 s
    EXPECT_FALSE(HopAirborne(1.0f, fps));
    EXPECT_TRUE(HopAirborne(34.0f / fps, fps));
    EXPECT_FALSE(HopAirborne(68.0f / fps, fps));
    // Grounded part of the clip: no distance.
    EXPECT_FLOAT_EQ(AdvanceHop(0.1f, 0.5f, 1.0f, 2.0f, length, fps).distance, 0.0f);
    // Half the airborne part: half a clip length's walk.
    const float a = 34.0f / fps, w = 34.0f / fps;
    const HopStep half = AdvanceHop(a, w / 2, 1.0f, 2.0f, length, fps);
    EXPECT_NEAR(half.distance, length * 2.0f / 2, 1e-4f);
    // Two and a bit hops in one step: two whole airborne spans plus what is new.
    const HopStep many = AdvanceHop(0.0f, 2 * length + a + w / 4, 1.0f, 2.0f, length, fps);
    EXPECT_NEAR(many.distance, length * 2.0f * 2.25f, 1e-3f);
    EXPECT_NEAR(many.time, a + w / 4, 1e-4f);
    // A faster playback covers the same ground per hop.
    const HopStep fast = AdvanceHop(a, w / 4, 2.0f, 2.0f, length, fps);
    // At rate 2, w / 4 seconds cross half the airborne span, worth 1.5 units. The clip then lasts
    // 1.5 s of real time, so a whole hop is worth 3 units and the mean speed stays at 2.
    EXPECT_NEAR(fast.distance, length * 2.0f / 2 / 2, 1e-3f);
}

// ---- the portrait's head ------------------------------------------------------------------

std::vector<std::uint8_t> Picture(int w, int h, int x0, int x1, int y0, int y1) {
    // Fills a half-open rectangle, x1 and y1 excluded. Just alpha is written and the colour stays
    // 0; row 0 is the bottom row.
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(w * h) * 4, 0);
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            rgba[static_cast<std::size_t>(y * w + x) * 4 + 3] = 255;
    return rgba;
}

TEST(LookPoseRules, HeadRectIsTheTop42PercentWithAMarginButNoneBelow) {
    // A body from row 10 to row 109 (100 rows), a narrower head on top.
    std::vector<std::uint8_t> rgba = Picture(80, 128, 20, 60, 10, 70);
    const std::vector<std::uint8_t> head = Picture(80, 128, 30, 50, 70, 110);
    for (std::size_t i = 0; i < rgba.size(); ++i)
        rgba[i] = std::max(rgba[i], head[i]);
    // Faint pixels do not count.
    rgba[static_cast<std::size_t>(120 * 80 + 5) * 4 + 3] = 31;
    const std::optional<PixelRect> r = FindHeadRect(rgba, 80, 128);
    ASSERT_TRUE(r);
    // h = ceil(100 x 0.42) = 42: rows 68 .. 109; margin max(2, ceil(3.36)) = 4.
    EXPECT_EQ(r->y, 68);
    EXPECT_EQ(r->height, 114 - 68);
    // Rows 68 and 69 are body rows (20 .. 59); the margin widens them by 4.
    EXPECT_EQ(r->x, 16);
    EXPECT_EQ(r->width, 64 - 16);

    // Clamped at the picture's edges.
    const std::vector<std::uint8_t> edge = Picture(16, 16, 0, 16, 0, 16);
    const std::optional<PixelRect> e = FindHeadRect(edge, 16, 16);
    // ceil(16 x 0.42) = 7 rows, 9 to 15, with the least margin of 2. Left, right and top would run
    // past the picture and are cut back to it.
    ASSERT_TRUE(e);
    EXPECT_EQ(e->x, 0);
    EXPECT_EQ(e->width, 16);
    EXPECT_EQ(e->y + e->height, 16);

    const std::vector<std::uint8_t> empty(16 * 16 * 4, 0);
    EXPECT_FALSE(FindHeadRect(empty, 16, 16));
}

}  // namespace
}  // namespace kv
