/*
 * Exercises the services around the scene system: boot hooks, callbacks posted to the main thread,
 * events, log capture, and the engine's frame phases and nesting. The tests share one pattern, in
 * which callbacks append to a local list that is then compared with the expected order. Boot hooks
 * are registered globally and outlast a test unless removed, while the engines and log captures
 * here end with their scope.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Boot.h"
#include "engine/core/Engine.h"
#include "engine/core/Event.h"
#include "engine/core/Log.h"
#include "engine/core/MainThread.h"

using namespace engine;

namespace {

// Lower order runs first and equal orders go by name, so "audio" with -1 leads and "alpha",
// "broken" and "zeta" follow. "broken" throws in the middle, and "zeta" running after it shows
// that one failure does not stop the phase.
TEST(BootTest, RunsByOrderThenNameWhateverTheRegistrationOrder) {
    std::vector<std::string> ran;
    const auto phase = BootPhase::BeforeFirstScene;
    Boot::Register(phase, "zeta", [&] { ran.push_back("zeta"); });
    Boot::Register(
        phase, "audio", [&] { ran.push_back("audio"); }, -1);
    Boot::Register(phase, "alpha", [&] { ran.push_back("alpha"); });
    Boot::Register(phase, "broken", [] { throw std::runtime_error("no device"); });
    Boot::Register(phase, "zeta", [&] { ran.push_back("zeta again"); });  // replaces
    LogCapture log;
    Boot::Run(phase);
    Boot::Run(BootPhase::AfterFirstScene);  // other phases are separate
    EXPECT_EQ(ran, (std::vector<std::string>{"audio", "alpha", "zeta again"}));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "no device"));
    // The callbacks refer to the local list, so they must be gone before this test returns.
    for (const char* name : {"zeta", "audio", "alpha", "broken"})
        Boot::Unregister(phase, name);
    EXPECT_TRUE(Boot::Names(phase).empty());
}

TEST(MainThreadTest, CallbacksFromOtherThreadsRunAtTheNextFrame) {
    Engine engine;
    std::atomic<int> posted{0};
    std::vector<int> order;
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < 50; ++i) {
                // The callback touches a plain vector without a lock. That works because the
                // posting threads just queue it, and the main thread runs it inside Step.
                MainThread::Post([&order, t] { order.push_back(t); });
                ++posted;
            }
        });
    }
    // Joined before the checks, so all 4 x 50 = 200 posts are in the queue when the frame drains
    // it.
    for (auto& th : threads)
        th.join();
    EXPECT_TRUE(order.empty()) << "nothing runs before the frame drains the queue";
    EXPECT_TRUE(MainThread::IsMainThread());
    engine.Step(0.01);
    EXPECT_EQ(order.size(), 200u);
    EXPECT_EQ(MainThread::PendingCount(), 0u);

    // Posting while draining defers to the next frame; a throwing callback is logged.
    LogCapture log;
    int later = 0;
    // The inner post is made while the queue drains, so it runs one Step later than the outer one.
    MainThread::Post([&] { MainThread::Post([&] { ++later; }); });
    MainThread::Post([] { throw std::runtime_error("callback failed"); });
    engine.Step(0.01);
    EXPECT_EQ(later, 0);
    engine.Step(0.01);
    EXPECT_EQ(later, 1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "callback failed"));
}

TEST(EventTest, HandlersMayUnsubscribeDuringInvoke) {
    Event<int> ev;
    std::vector<std::string> calls;
    // Declared before the first handler, which captures it by reference; the real token is filled
    // in before Invoke.
    EventToken second = 0;
    const EventToken first = ev.Subscribe([&](int v) {
        calls.push_back("first " + std::to_string(v));
        ev.Unsubscribe(second);  // removed before its turn: not called
        // A handler added during an Invoke does not take part in it, so the first call records
        // just "first 1".
        ev.Subscribe([&](int w) { calls.push_back("added " + std::to_string(w)); });
    });
    second = ev.Subscribe([&](int) { calls.push_back("second"); });
    ev.Invoke(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"first 1"}));
    // Removed so that the second Invoke neither records "first 2" nor adds another handler; "added
    // 2" is what remains.
    EXPECT_TRUE(ev.Unsubscribe(first));
    EXPECT_FALSE(ev.Unsubscribe(first));
    calls.clear();
    ev.Invoke(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"added 2"}));
}

// A handler that counts in its own state (a mutable lambda) keeps counting, also one that
// removes itself on its third call while it runs.
TEST(EventTest, AHandlersOwnStateLastsFromCallToCall) {
    Event<> ev;
    std::vector<int> seen;
    EventToken token = 0;
    // The count lives in the handler's own capture. Calls one to three record 1, 1, 2, 2, 3, 3,
    // and the fourth Invoke finds no handler left.
    token = ev.Subscribe([&seen, &ev, &token, n = 0]() mutable {
        seen.push_back(++n);
        if (n == 3)
            ev.Unsubscribe(token);
        seen.push_back(n);  // still its own state after removing itself
    });
    for (int i = 0; i < 4; ++i)
        ev.Invoke();
    EXPECT_EQ(seen, (std::vector<int>{1, 1, 2, 2, 3, 3}));
    EXPECT_TRUE(ev.empty());
}

TEST(LogTest, CaptureRecordsLevelMessageAndContext) {
    LogCapture outer;
    {
        // The innermost capture receives the lines while it lives; when it ends, the outer one
        // takes over again and gets "after".
        LogCapture inner;
        Log::Warning("Gagal menyimpan progres: disk penuh", "[Play Games] ");
        Log::Error("missing UI");
        ASSERT_EQ(inner.Lines().size(), 2u);
        EXPECT_EQ(inner.Lines()[0].context, "[Play Games] ");
        EXPECT_TRUE(inner.Contains(LogLevel::Warning, "disk penuh"));
        EXPECT_FALSE(inner.Contains(LogLevel::Error, "disk penuh"));
    }
    Log::Info("after");
    EXPECT_EQ(outer.Lines().size(), 1u) << "the inner capture took the earlier lines";
    EXPECT_EQ(Log::FormatLine({LogLevel::Warning, "m", "ctx"}), "warning: m (ctx)");
}

TEST(EngineTest, FramePhasesRunInOrderAndCanBeRemoved) {
    Engine engine;
    std::vector<std::string> ran;
    engine.AddFramePhase(FramePhase::Render, [&] { ran.push_back("render"); });
    const PhaseToken b = engine.AddFramePhase(
        FramePhase::AfterLateUpdate, [&] { ran.push_back("layout b"); }, 5);
    // Registered after "layout b" but runs before it, since -5 sorts ahead of 5 within the phase.
    engine.AddFramePhase(
        FramePhase::AfterLateUpdate, [&] { ran.push_back("layout a"); }, -5);
    engine.AddFramePhase(FramePhase::BeforeUpdate, [&] { ran.push_back("input"); });
    engine.AddFramePhase(FramePhase::EndOfFrame, [&] { ran.push_back("end"); });
    engine.AddFramePhase(FramePhase::FixedStep, [&] { ran.push_back("physics"); });
    // A step of 0.02 seconds is enough for one fixed step, so "physics" appears once.
    engine.Step(0.02);
    EXPECT_EQ(ran, (std::vector<std::string>{"input", "physics", "layout a", "layout b", "render",
                                             "end"}));
    EXPECT_TRUE(engine.RemoveFramePhase(b));
    ran.clear();
    // No time passes, so the fixed step is left out while the other phases still run.
    engine.Step(0.0);
    EXPECT_EQ(ran, (std::vector<std::string>{"input", "layout a", "render", "end"}));
}

TEST(EngineTest, NestedEnginesRestoreTheOuterOne) {
    Engine outer;
    {
        Engine inner;
        EXPECT_EQ(Engine::Current(), &inner);
    }
    EXPECT_EQ(Engine::Current(), &outer);
    // Quit is asked for without naming an engine, and it reaches the outer one because that is
    // current again.
    Application::Quit();
    EXPECT_TRUE(outer.quitRequested());
}

}  // namespace
