/*
 * Feeds a Clock hand-picked frame deltas and checks how many fixed steps fall due, what fraction
 * of a step is left over, and how scaled, unscaled and real time drift apart. The parameterised
 * cases drive the clock directly: a frame begins, then steps are taken until none is due. A probe
 * component runs inside an Engine instead, to show that Time answers differently in FixedUpdate
 * and in Update. The last test reads Time with no engine alive.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"

using namespace engine;

namespace {

struct FixedCase {
    const char* name;
    float timeScale;
    std::vector<double> deltas;      // real frame deltas
    std::vector<int> stepsPerFrame;  // fixed steps expected in each frame
    float leftoverAfterLast;         // fraction of a step owed after the last frame
};

class FixedStepTest : public ::testing::TestWithParam<FixedCase> {};

TEST_P(FixedStepTest, StepsPerFrameAndLeftover) {
    const FixedCase& c = GetParam();
    Clock clock;
    clock.SetTimeScale(c.timeScale);
    std::vector<int> steps;
    for (double dt : c.deltas) {
        clock.BeginFrame(dt);
        int n = 0;
        // TakeFixedStep uses up the owed time, so the loop ends only because it is called. With
        // 0.05 s owed and a 0.02 s step, two passes leave 0.01 s, half a step.
        while (clock.HasFixedStepDue()) {
            clock.TakeFixedStep();
            ++n;
        }
        steps.push_back(n);
    }
    EXPECT_EQ(steps, c.stepsPerFrame);
    EXPECT_NEAR(clock.FixedStepFraction(), c.leftoverAfterLast, 1e-4);
}

// SixtyHertz by hand: 0.0167 s is short of a step, 0.0333 s pays for one and leaves 0.0133 s, and
// the third frame brings 0.03 s, so one step and half of another. FastForwardCapped: the delta is
// cut to 1/3 s first and then scaled by 5, giving 1.667 s, or 83 steps and a third.
INSTANTIATE_TEST_SUITE_P(
    Deltas, FixedStepTest,
    ::testing::Values(FixedCase{"ExactlyOneStep", 1.0f, {0.02, 0.02, 0.02}, {1, 1, 1}, 0.0f},
                      FixedCase{"HalfSteps", 1.0f, {0.01, 0.01, 0.01, 0.01}, {0, 1, 0, 1}, 0.0f},
                      FixedCase{
                          "SixtyHertz", 1.0f, {1 / 60.0, 1 / 60.0, 1 / 60.0}, {0, 1, 1}, 0.5f},
                      FixedCase{"TwoAndAHalf", 1.0f, {0.05}, {2}, 0.5f},
                      // A long stall counts as maximumDeltaTime (1/3 s): 16 steps, 2/3 of one owed.
                      FixedCase{"StallIsCapped", 1.0f, {1.0}, {16}, 2.0f / 3.0f},
                      FixedCase{"NegativeDeltaIsZero", 1.0f, {-0.5, 0.02}, {0, 1}, 0.0f},
                      FixedCase{"PausedRunsNoSteps", 0.0f, {0.02, 0.5}, {0, 0}, 0.0f},
                      FixedCase{"FastForwardFive", 5.0f, {0.02, 0.1}, {5, 25}, 0.0f},
                      FixedCase{"FastForwardCapped", 5.0f, {1.0}, {83}, 1.0f / 3.0f}),
    [](const ::testing::TestParamInfo<FixedCase>& p) { return std::string(p.param.name); });

TEST(ClockTest, ScaledUnscaledAndRealTime) {
    Clock clock;
    clock.BeginFrame(0.1);
    clock.SetTimeScale(0.0f);
    clock.BeginFrame(0.25);
    clock.SetTimeScale(2.0f);
    clock.BeginFrame(0.5);  // capped at 1/3 before scaling
    EXPECT_EQ(clock.frameCount(), 3);
    EXPECT_NEAR(clock.deltaTime(), 2.0f / 3.0f, 1e-6);
    EXPECT_NEAR(clock.unscaledDeltaTime(), 0.5f, 1e-6);
    EXPECT_NEAR(clock.timeAsDouble(), 0.1 + 0.0 + 2.0 / 3.0, 1e-6);
    // Unscaled time keeps the full 0.1 + 0.25 + 0.5: neither the pause nor the cap touches it.
    EXPECT_NEAR(clock.unscaledTimeAsDouble(), 0.85, 1e-12);
    EXPECT_DOUBLE_EQ(clock.realtimeSinceStartup(), 0.85);
    // A negative scale becomes zero, so time can stop but not run backwards.
    clock.SetTimeScale(-3.0f);
    EXPECT_EQ(clock.timeScale(), 0.0f);
}

class FixedProbe : public Component {
public:
    void FixedUpdate() override {
        ++fixedCalls;
        fixedDelta = Time::deltaTime();
        fixedClock = Time::time();
    }
    void Update() override {
        frameDelta = Time::deltaTime();
        frameClock = Time::time();
    }
    int fixedCalls = 0;
    float fixedDelta = 0, fixedClock = 0, frameDelta = 0, frameClock = 0;
};

TEST(ClockTest, InsideFixedUpdateTimeReadsTheFixedClock) {
    Engine engine;
    engine.scenes().RegisterScene("S",
                                  [](Scene& s) { s.CreateObject("p").AddComponent<FixedProbe>(); });
    engine.scenes().LoadScene("S");
    // One 0.05 s frame: two fixed steps bring the fixed clock to 0.04 while the frame clock reads
    // 0.05.
    engine.Step(0.05);
    auto* p = engine.scenes().FindFirstObjectOfType<FixedProbe>();
    EXPECT_EQ(p->fixedCalls, 2);
    EXPECT_FLOAT_EQ(p->fixedDelta, 0.02f);
    EXPECT_NEAR(p->fixedClock, 0.04f, 1e-6);
    EXPECT_NEAR(p->frameDelta, 0.05f, 1e-6);
    EXPECT_NEAR(p->frameClock, 0.05f, 1e-6);
    EXPECT_NEAR(Time::fixedStepFraction(), 0.5f, 1e-4);
}

TEST(TimeTest, WithoutAnEngineTheClockStandsStill) {
    // Holds only while no Engine is alive; the one in the test above is a local and is gone when
    // that test ends.
    EXPECT_EQ(Engine::Current(), nullptr);
    EXPECT_EQ(Time::frameCount(), 0);
    EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), 0.02f);
}

}  // namespace
