#include "engine/world/Animator.h"

#include <gtest/gtest.h>

#include <string>

#include "AnimatorTestSupport.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

using namespace engine;
using animtest::AnimationAssets;

namespace {

class AnimatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        animator = &scene.hero->AddComponent<Animator>();
        ASSERT_TRUE(animator->LoadController("hero/Hero"));
    }
    std::string Shown() const { return AnimationAssets::Shown(*scene.renderer); }
    float Normalized() const { return animator->GetCurrentStateInfo().normalizedTime; }

    AnimationAssets assets;
    animtest::HeroScene scene;
    Animator* animator = nullptr;
};

TEST_F(AnimatorTest, ParametersDriveTransitionsAndUpdateZeroShowsThemAtOnce) {
    EXPECT_EQ(animator->currentStateName(), "Idle");
    animator->SetFloat("speed", 2.3f);
    animator->Update(0);
    EXPECT_EQ(animator->currentStateName(), "Walk");
    EXPECT_EQ(Normalized(), 0);
    EXPECT_EQ(Shown(), "hero/walk_0") << "the new state's first frame, without advancing";

    animator->SetFloat("speed", 0);
    animator->Update(0);
    EXPECT_TRUE(animator->IsInState("Idle"));
    EXPECT_EQ(Shown(), "hero/idle_0");

    // Int equality, by hash as the game's constants do.
    constexpr int kMood = Animator::StringToHash("mood");
    animator->SetInteger(kMood, 1);
    animator->Update(0);
    EXPECT_EQ(animator->currentStateName(), "Idle");
    animator->SetInteger(kMood, 2);
    animator->Update(0);
    EXPECT_EQ(animator->currentStateName(), "Wave");
    EXPECT_EQ(animator->GetCurrentStateInfo().nameHash, AnimatorHash("Wave"));
}

TEST_F(AnimatorTest, UnknownOrMistypedParametersAreIgnored) {
    animator->SetFloat("Speed", 5);    // the name is case sensitive
    animator->SetInteger("speed", 5);  // speed is a float
    animator->SetBool("hit", true);    // hit is a trigger
    animator->Update(0);
    EXPECT_EQ(animator->currentStateName(), "Idle");
    EXPECT_FALSE(animator->HasParameter("Speed"));
    EXPECT_TRUE(animator->HasParameter("cadence"));
    EXPECT_EQ(animator->GetFloat("speed"), 0);
    EXPECT_FALSE(animator->GetBool("hit"));
}

struct PlaybackCase {
    const char* name;
    float animatorSpeed;
    float cadence;  // the walk state's speed parameter
    float seconds;
    float normalized;
    const char* sprite;
};

class AnimatorPlaybackTest : public AnimatorTest,
                             public ::testing::WithParamInterface<PlaybackCase> {};

// Normalized time counts loops in its whole part and the frame shown is that of the time within
// the loop; the animator's speed and the state's speed parameter both scale the time.
TEST_P(AnimatorPlaybackTest, NormalizedTimeAndFrameFollowTheScaledTime) {
    const PlaybackCase& c = GetParam();
    animator->SetFloat("speed", 1);
    animator->Update(0);
    ASSERT_EQ(animator->currentStateName(), "Walk");
    animator->SetSpeed(c.animatorSpeed);
    animator->SetFloat("cadence", c.cadence);
    animator->Update(c.seconds);
    EXPECT_NEAR(Normalized(), c.normalized, 1e-5);
    EXPECT_EQ(Shown(), c.sprite);
    EXPECT_EQ(animator->GetCurrentStateInfo().speedMultiplier, c.cadence);
    EXPECT_FLOAT_EQ(animator->GetCurrentStateInfo().length, 1.0f);
}

INSTANTIATE_TEST_SUITE_P(
    Speeds, AnimatorPlaybackTest,
    ::testing::Values(PlaybackCase{"Plain", 1, 1, 0.3f, 0.3f, "hero/walk_1"},
                      PlaybackCase{"Doubled", 2, 1, 0.3f, 0.6f, "hero/walk_2"},
                      PlaybackCase{"ParameterHalves", 1, 0.5f, 0.6f, 0.3f, "hero/walk_1"},
                      PlaybackCase{"SecondLoop", 1, 1, 1.8f, 1.8f, "hero/walk_3"},
                      PlaybackCase{"Paused", 0, 1, 0.7f, 0.0f, "hero/walk_0"}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(AnimatorTest, TriggerIsClearedByTheTransitionThatUsesIt) {
    animator->SetTrigger("hit");
    EXPECT_TRUE(animator->GetBool("hit"));
    animator->Update(0);
    EXPECT_EQ(animator->currentStateName(), "Hurt");
    EXPECT_FALSE(animator->GetBool("hit")) << "consumed by the transition";

    // In Hurt the any-state transition does not re-enter Hurt: the trigger waits, and the
    // state is not restarted.
    animator->Update(0.1f);
    animator->SetTrigger("hit");
    animator->Update(0.1f);
    EXPECT_EQ(animator->currentStateName(), "Hurt");
    EXPECT_NEAR(Normalized(), 0.4f, 1e-5);
    EXPECT_TRUE(animator->GetBool("hit"));
    animator->ResetTrigger("hit");
    EXPECT_FALSE(animator->GetBool("hit"));
}

TEST_F(AnimatorTest, ExitTimeOfAOnceClipFiresAtTheEnd) {
    animator->Play("Hurt");
    animator->Update(0.45f);
    EXPECT_EQ(animator->currentStateName(), "Hurt");
    animator->Update(0);
    EXPECT_EQ(animator->currentStateName(), "Hurt") << "Update(0) does not reach the exit time";
    animator->Update(0.05f);
    EXPECT_EQ(animator->currentStateName(), "Idle");
    EXPECT_EQ(Normalized(), 0);
}

// Below 1 on a looping state the exit time comes round once a loop: missed while the condition
// fails, the transition waits for the next pass instead of firing late.
TEST_F(AnimatorTest, ExitTimeBelowOneFiresOnEachPassOverIt) {
    animator->SetBool("armed", true);
    animator->Play("Wave");
    animator->Update(0.2f);  // Wave plays at speed 2: 0.4 of a loop
    animator->Update(0.1f);  // 0.6: passed 0.5 while armed
    EXPECT_EQ(animator->currentStateName(), "Wave");
    animator->SetBool("armed", false);
    animator->Update(0.2f);  // 1.0
    animator->Update(0.2f);  // 1.4
    EXPECT_EQ(animator->currentStateName(), "Wave");
    animator->Update(0.1f);  // 1.6: over 1.5
    EXPECT_EQ(animator->currentStateName(), "Idle");
}

// Property tracks pose the object and its children by path: colour on the renderer, position
// (z kept for two numbers), rotation and stepped scale on the transforms.
TEST_F(AnimatorTest, PropertyTracksPoseChildrenByPath) {
    animator->Play("Hurt");
    animator->Update(0.25f);
    EXPECT_EQ(Shown(), "hero/hurt");
    const Color c = scene.renderer->color();
    EXPECT_NEAR(c.r, 1, 1e-5);
    EXPECT_NEAR(c.g, 0.5f, 1e-5);
    EXPECT_NEAR(c.a, 0.75f, 1e-5) << "three numbers mean opaque";
    const Vec3 arm = scene.arm->transform().localPosition();
    EXPECT_NEAR(arm.x, 0.5f, 1e-5);
    EXPECT_NEAR(arm.y, 1.0f, 1e-5);
    EXPECT_EQ(arm.z, 4);
    EXPECT_NEAR(scene.arm->transform().localEulerAngles().z, 45, 1e-3);
    EXPECT_EQ(scene.shadow->transform().localScale().x, 1) << "stepped, not blended";
    animator->Update(0.05f);
    EXPECT_EQ(scene.shadow->transform().localScale().x, 0.5f);
}

// Disabled, the engine's frames leave it where it was; enabled again it carries on.
TEST_F(AnimatorTest, DisabledAnimatorStandsStillAndKeepsItsState) {
    animator->SetFloat("speed", 1);
    scene.engine.Step(0.25);
    EXPECT_EQ(animator->currentStateName(), "Walk");
    scene.engine.Step(0.25);
    ASSERT_NEAR(Normalized(), 0.25f, 1e-5);

    animator->SetEnabled(false);
    scene.engine.Step(0.25);
    EXPECT_NEAR(Normalized(), 0.25f, 1e-5);
    EXPECT_EQ(Shown(), "hero/walk_1");
    animator->SetEnabled(true);
    scene.engine.Step(0.25);
    EXPECT_NEAR(Normalized(), 0.5f, 1e-5);
    EXPECT_EQ(Shown(), "hero/walk_2");
}

TEST_F(AnimatorTest, RebindGoesBackToTheDefaultsAndFindsNewChildren) {
    animator->Play("Hurt");
    animator->Update(0);  // bound to the shadow
    Destroy(scene.shadow);
    scene.engine.Step(0);
    animator->SetFloat("speed", 1);
    animator->Update(0.4f);  // the shadow is gone: its track is skipped
    EXPECT_EQ(animator->currentStateName(), "Hurt");

    GameObject& shadow = scene.hero->CreateChild("Shadow");
    animator->Rebind();
    EXPECT_EQ(animator->currentStateName(), "Idle");
    EXPECT_EQ(animator->GetFloat("speed"), 0);
    animator->Play("Hurt");
    animator->Update(0.4f);
    EXPECT_EQ(shadow.transform().localScale().x, 0.5f);
}

TEST_F(AnimatorTest, CurrentClipInfoNamesThePlayingClip) {
    animator->Play("Hurt", 0.5f);
    EXPECT_NEAR(Normalized(), 0.5f, 1e-6);
    const AnimatorClipInfo info = animator->GetCurrentClipInfo();
    ASSERT_NE(info.clip, nullptr);
    EXPECT_EQ(info.clip->name(), "hero/Hurt");
    EXPECT_FALSE(info.clip->loop());
    EXPECT_EQ(info.weight, 1);
}

// Animators run after every game pass of the frame, whatever order it has, and before the late
// pass: what Update sets is shown in the same frame, and LateUpdate can still override it.
TEST_F(AnimatorTest, RunsAfterTheGamePassesAndBeforeTheLatePass) {
    struct Driver : Component {
        Animator* animator = nullptr;
        SpriteRenderer* renderer = nullptr;
        std::string seenLate;
        void Update() override { animator->SetFloat("speed", 1); }
        void LateUpdate() override {
            seenLate = renderer->sprite() ? renderer->sprite()->Name() : "";
        }
    };
    Driver& driver = scene.hero->AddComponent<Driver>();
    driver.SetExecutionOrder(ExecutionOrder::kNicknameLabel);
    driver.animator = animator;
    driver.renderer = scene.renderer;
    scene.engine.Step(0.1);
    EXPECT_EQ(animator->currentStateName(), "Walk");
    EXPECT_EQ(driver.seenLate, "hero/walk_0");
}

// A copy animates its own children, not those of the object it was copied from.
TEST_F(AnimatorTest, CopiesAnimateTheirOwnObjects) {
    animator->Play("Hurt");
    animator->Update(0);
    GameObject& copy = Instantiate(*scene.hero);
    Animator* copied = copy.GetComponent<Animator>();
    ASSERT_NE(copied, nullptr);
    copied->Play("Hurt");
    copied->Update(0.25f);
    EXPECT_NEAR(copy.Find("Body/Arm")->transform().localPosition().x, 0.5f, 1e-5);
    EXPECT_EQ(scene.arm->transform().localPosition().x, 0);
}

// The controller the demo and the game use: idle stands, walking plays six frames a cycle.
TEST(WalkerControllerTest, WalksThroughSixFramesAndStandsWhenStopped) {
    Resources::ResetRoot();
    Resources::ClearCache();
    std::map<std::string, SpritePtr> made;
    AnimationSprites::SetResolver([&made](std::string_view name) {
        auto& s = made[std::string(name)];
        if (!s && (name == "walker/idle" || name.starts_with("walker/walk_")))
            s = Sprite::Create(nullptr, {0, 0, 8, 8}, {0.5f, 0}, 8, {}, std::string(name));
        return s;
    });
    animtest::HeroScene scene;
    LogCapture log;
    Animator& animator = scene.hero->AddComponent<Animator>();
    ASSERT_TRUE(animator.LoadController("animation/walker/Walker"));
    ASSERT_TRUE(animator.HasParameter("speed"));
    animator.Update(0);
    EXPECT_EQ(AnimationAssets::Shown(*scene.renderer), "walker/idle");

    animator.SetFloat("speed", 2.0f);
    animator.Update(0);
    ASSERT_EQ(animator.currentStateName(), "Walk");
    const float cycle =
        animator.GetCurrentStateInfo().length / (animator.GetCurrentStateInfo().speed * 2.0f);
    for (int frame = 0; frame < 6; ++frame) {
        EXPECT_EQ(AnimationAssets::Shown(*scene.renderer), "walker/walk_" + std::to_string(frame));
        animator.Update(cycle / 6);
    }
    EXPECT_EQ(AnimationAssets::Shown(*scene.renderer), "walker/walk_0") << "the cycle loops";
    animator.SetFloat("speed", 0);
    animator.Update(0);
    EXPECT_EQ(animator.currentStateName(), "Idle");
    EXPECT_EQ(log.Count(LogLevel::Warning) + log.Count(LogLevel::Error), 0u);
    AnimationSprites::SetResolver(nullptr);
}

}  // namespace
