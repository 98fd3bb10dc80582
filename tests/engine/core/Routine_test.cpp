/*
 * Checks coroutine routines run by the engine: when each kind of wait resumes, how nested routines
 * hand control back, and what is cleaned up when one ends early. The routines write text with the
 * frame number into a shared list, so "s1@2" means step 1 ran in frame 2. SetUp loads a scene with
 * one Host and steps once, so test bodies begin in frame 1. A routine runs to its first wait
 * inside StartRoutine, and each later step needs a call to Frames.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestComponents.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"

using namespace engine;
using enginetest::Events;

namespace {

class Host : public Component {};

// Restores the time scale it found, however the routine that holds it ends.
struct TimeScaleGuard {
    // The old scale is saved in the initialiser, before the body overwrites it.
    explicit TimeScaleGuard(float scale) : previous(Time::timeScale()) {
        Time::SetTimeScale(scale);
    }
    ~TimeScaleGuard() { Time::SetTimeScale(previous); }
    float previous;
};

// Writes its text when destroyed, which shows the moment a coroutine frame is torn down, whether
// by reaching its end, by a stop or by an exception. Build it in place, since a destroyed copy
// would write the text as well.
struct Marker {
    Events* events;
    std::string text;
    ~Marker() { events->push_back(text); }
};

// The name is taken by value because the coroutine lives on after the call that made it; a
// reference to a temporary string would dangle at the first resume. The event list is a reference
// and has to outlive the routine.
Routine Steps(Events& events, std::string name, int count) {
    for (int i = 0; i < count; ++i) {
        events.push_back(name + std::to_string(i) + "@" + std::to_string(Time::frameCount()));
        co_await NextFrame{};
    }
    events.push_back(name + " end@" + std::to_string(Time::frameCount()));
}

Routine Scaled(Events& events, float seconds) {
    co_await WaitSeconds(seconds);
    events.push_back("scaled@" + std::to_string(Time::frameCount()));
}

Routine Realtime(Events& events, double seconds) {
    co_await WaitRealtime(seconds);
    events.push_back("real@" + std::to_string(Time::frameCount()));
}

Routine CountFrames(Events& events, int n) {
    co_await WaitFrames(n);
    events.push_back("frames@" + std::to_string(Time::frameCount()));
}

// The flag is a reference so that a test can change it between frames while the routine is
// waiting.
Routine Until(Events& events, const bool& flag) {
    co_await WaitUntil([&flag] { return flag; });
    events.push_back("until@" + std::to_string(Time::frameCount()));
}

Routine Child(Events& events) {
    Marker m{&events, "child cleanup"};
    events.push_back("child begin@" + std::to_string(Time::frameCount()));
    co_await NextFrame{};
    co_await NextFrame{};
    events.push_back("child end@" + std::to_string(Time::frameCount()));
}

Routine Parent(Events& events) {
    Marker m{&events, "parent cleanup"};
    events.push_back("parent begin@" + std::to_string(Time::frameCount()));
    // The child starts at once in the same frame, and the parent continues in the frame in which
    // the child ends.
    co_await Child(events);
    events.push_back("parent after child@" + std::to_string(Time::frameCount()));
    co_await Child(events);
    events.push_back("parent end@" + std::to_string(Time::frameCount()));
}

Routine PausedWait(Events& events, double realSeconds) {
    // Declared before the marker and so destroyed after it: "cleanup" is written first, then the
    // time scale is restored.
    TimeScaleGuard pause(0.0f);
    Marker m{&events, "cleanup"};
    // Has to be a realtime wait, because a scaled one would make no progress at time scale 0.
    co_await WaitRealtime(realSeconds);
    events.push_back("resumed");
}

Routine Throws(Events& events) {
    Marker m{&events, "thrower cleanup"};
    // The wait moves the throw out of StartRoutine and into the engine's own pass over routines in
    // the next frame.
    co_await NextFrame{};
    throw std::runtime_error("boom");
}

class RoutineTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine.scenes().RegisterScene(
            "S", [](Scene& s) { s.CreateObject("host").AddComponent<Host>(); });
        engine.scenes().LoadScene("S");
        // Points into the scene, so it must not be used once a test has destroyed the host or
        // unloaded the scene.
        host = engine.scenes().FindFirstObjectOfType<Host>();
        engine.Step(0.01);  // frame 1
    }
    void Frames(int n, double dt = 0.01) {
        for (int i = 0; i < n; ++i)
            engine.Step(dt);
    }

    Events events;  // outlives the engine
    Engine engine;
    Host* host = nullptr;
};

TEST_F(RoutineTest, RunsAtOnceToFirstWaitThenOncePerFrame) {
    host->StartRoutine(Steps(events, "s", 2));
    EXPECT_EQ(events, (Events{"s0@1"}));
    Frames(3);
    EXPECT_EQ(events, (Events{"s0@1", "s1@2", "s end@3"}));
}

TEST_F(RoutineTest, ScaledWaitStallsAtTimeScaleZeroRealtimeGoesOn) {
    Time::SetTimeScale(0.0f);
    host->StartRoutine(Scaled(events, 0.05f));
    host->StartRoutine(Realtime(events, 0.05));
    Frames(10);  // frames 2..11, 0.1 s real
    // Real time gains 0.01 s per frame, so 0.05 s is reached over frames 2 to 6.
    EXPECT_EQ(events, (Events{"real@6"}));
    Time::SetTimeScale(1.0f);
    Frames(5);  // scaled time moves again from frame 12 on
    // The scaled wait gained nothing up to frame 11, then needs the five frames 12 to 16 for its
    // 0.05 s.
    EXPECT_EQ(events, (Events{"real@6", "scaled@16"}));
}

TEST_F(RoutineTest, ScaledWaitFollowsTheTimeScale) {
    Time::SetTimeScale(5.0f);
    host->StartRoutine(Scaled(events, 0.5f));  // 0.05 scaled s per frame: 10 frames
    Frames(12);
    // Each of the frames 2 to 11 adds 0.01 x 5 = 0.05 s, which makes 0.5 s.
    EXPECT_EQ(events, (Events{"scaled@11"}));
}

TEST_F(RoutineTest, WaitFramesAndZeroLengthWaits) {
    host->StartRoutine(CountFrames(events, 3));
    host->StartRoutine(Scaled(events, 0.0f));    // still waits for the next frame
    host->StartRoutine(CountFrames(events, 0));  // does not wait at all
    EXPECT_EQ(events, (Events{"frames@1"}));
    Frames(4);
    // Started in frame 1: a count of 0 goes straight on, a zero-second wait takes one frame, and a
    // count of 3 resumes in frame 4.
    EXPECT_EQ(events, (Events{"frames@1", "scaled@2", "frames@4"}));
}

TEST_F(RoutineTest, WaitUntilResumesTheFrameAfterItHolds) {
    bool flag = false;
    host->StartRoutine(Until(events, flag));
    Frames(3);  // frames 2..4
    EXPECT_TRUE(events.empty());
    flag = true;  // between frames: the pass of frame 5 sees it
    Frames(1);
    // The pass of frame 5 has seen the flag, but the routine itself goes on one frame later.
    EXPECT_TRUE(events.empty());
    Frames(1);
    EXPECT_EQ(events, (Events{"until@6"}));
}

TEST_F(RoutineTest, WaitUntilAlreadyTrueStillWaitsTwoFrames) {
    bool flag = true;
    host->StartRoutine(Until(events, flag));
    Frames(2);
    // The condition is first tested in frame 2, not when the wait begins, and the routine resumes
    // in frame 3.
    EXPECT_EQ(events, (Events{"until@3"}));
}

TEST_F(RoutineTest, NestedRoutineRunsToItsEndThenTheCallerContinuesSameFrame) {
    host->StartRoutine(Parent(events));
    Frames(5);
    // Each child takes two frames, 1 to 3 and 3 to 5. A child's cleanup comes before its caller
    // continues, so its frame is gone by then.
    const Events expected{"parent begin@1",       "child begin@1", "child end@3", "child cleanup",
                          "parent after child@3", "child begin@3", "child end@5", "child cleanup",
                          "parent end@5",         "parent cleanup"};
    EXPECT_EQ(events, expected);
}

TEST_F(RoutineTest, StoppingDestroysNestedFramesAndRunsCleanup) {
    RoutineHandle h = host->StartRoutine(Parent(events));
    // Leaves the child in its second wait, with the parent suspended on it.
    Frames(1);
    EXPECT_TRUE(host->IsRoutineRunning(h));
    EXPECT_TRUE(host->StopRoutine(h));
    EXPECT_FALSE(host->IsRoutineRunning(h));
    // The inner frame is destroyed before the outer one, and both during StopRoutine, without
    // waiting for a frame.
    EXPECT_EQ(events,
              (Events{"parent begin@1", "child begin@1", "child cleanup", "parent cleanup"}));
    // The handle no longer names a running routine, so a second stop reports false and does
    // nothing.
    EXPECT_FALSE(host->StopRoutine(h));
    Frames(3);
    EXPECT_EQ(events.size(), 4u);
}

// One way for the owner to go away. The action is a plain function pointer, so the lambdas below
// cannot capture anything.
struct StopCase {
    const char* name;
    void (*stop)(Host&);
};

class RoutineStopTest : public RoutineTest, public ::testing::WithParamInterface<StopCase> {};

TEST_P(RoutineStopTest, OwnerGoingAwayRestoresTheTimeScale) {
    Time::SetTimeScale(0.7f);
    host->StartRoutine(PausedWait(events, 10.0));
    // The routine has already run to its wait, so the guard holds the scale at 0 before any frame
    // passes.
    EXPECT_EQ(Time::timeScale(), 0.0f);
    Frames(2);
    GetParam().stop(*host);
    Frames(2);  // destruction is at the end of a frame
    // Four frames add up to 0.04 s, far from the 10 s wait, so "cleanup" can come just from the
    // stop, and "resumed" must be missing.
    EXPECT_EQ(events, (Events{"cleanup"}));
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.7f);
    EXPECT_EQ(engine.routines().runningCount(), 0u);
}

// The last argument turns each case's name into the test name, so names must be unique and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Owner, RoutineStopTest,
    ::testing::Values(StopCase{"StopAll", [](Host& h) { h.StopAllRoutines(); }},
                      StopCase{"Disabled", [](Host& h) { h.SetEnabled(false); }},
                      StopCase{"Deactivated", [](Host& h) { h.gameObject().SetActive(false); }},
                      StopCase{"ComponentDestroyed", [](Host& h) { Destroy(&h); }},
                      StopCase{"ObjectDestroyed", [](Host& h) { Destroy(&h.gameObject()); }},
                      StopCase{"SceneUnloaded",
                               [](Host&) {
                                   // Reached through the global accessor because this lambda
                                   // cannot capture the fixture's engine. Loading another scene
                                   // unloads the host's scene.
                                   SceneManager::Get().RegisterScene("Empty", [](Scene&) {});
                                   SceneManager::Get().LoadScene("Empty");
                               }}),
    [](const ::testing::TestParamInfo<StopCase>& p) { return std::string(p.param.name); });

TEST_F(RoutineTest, InactiveOwnerCannotStartRoutines) {
    host->SetEnabled(false);
    LogCapture log;
    RoutineHandle h = host->StartRoutine(Steps(events, "s", 1));
    EXPECT_FALSE(h.valid());
    // Not even the part before the first wait has run.
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Routine not started"));
}

TEST_F(RoutineTest, ExceptionEndsTheRoutineAndIsLogged) {
    LogCapture log;
    RoutineHandle h = host->StartRoutine(Throws(events));
    // The throw comes in frame 2. It must not escape from Step; unwinding runs the marker, and the
    // message goes to the log.
    Frames(2);
    EXPECT_FALSE(host->IsRoutineRunning(h));
    EXPECT_EQ(events, (Events{"thrower cleanup"}));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "boom"));
}

Routine UntilThrows(Events& events) {
    Marker m{&events, "until cleanup"};
    // The exception comes from the condition, which the engine calls during its pass, and not from
    // the routine's body. The routine must still be ended and its locals destroyed.
    co_await WaitUntil([]() -> bool { throw std::runtime_error("bad test"); });
    events.push_back("never");
}

TEST_F(RoutineTest, ThrowingWaitUntilTestEndsTheRoutine) {
    LogCapture log;
    host->StartRoutine(UntilThrows(events));
    Frames(2);
    EXPECT_EQ(events, (Events{"until cleanup"}));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "bad test"));
}

// The handle is taken by reference because it is assigned after StartRoutine returns, when the
// body has already run to its first wait.
Routine StopsItself(Events& events, Host& host, RoutineHandle& self) {
    Marker m{&events, "self cleanup"};
    // Needed so that self holds the real handle by the time it is used.
    co_await NextFrame{};
    // The routine is still executing, so its frame cannot be destroyed here; the stop takes effect
    // at the wait below.
    host.StopRoutine(self);
    events.push_back("runs on until its next wait");
    co_await NextFrame{};
    events.push_back("never");
}

TEST_F(RoutineTest, RoutineStoppingItselfEndsAtItsNextWait) {
    RoutineHandle self;
    self = host->StartRoutine(StopsItself(events, *host, self));
    Frames(3);
    EXPECT_EQ(events, (Events{"runs on until its next wait", "self cleanup"}));
}

TEST_F(RoutineTest, OwnerlessRoutineRunsOnEngine) {
    // Started on the engine itself, so no component's state can stop it. It runs to its first wait
    // at once, like an owned routine, and finishes in frame 2.
    RoutineHandle h = engine.StartRoutine(Steps(events, "e", 1));
    Frames(1);
    EXPECT_EQ(events, (Events{"e0@1", "e end@2"}));
    EXPECT_FALSE(engine.routines().IsRunning(h));
}

}  // namespace
