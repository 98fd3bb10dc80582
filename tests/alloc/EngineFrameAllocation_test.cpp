// A steady frame of the engine must not touch the heap.

#include <gtest/gtest.h>

#include "CountingNew.h"
#include "engine/core/Engine.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"

using namespace engine;

namespace {

class Mover : public Component {
public:
    void FixedUpdate() override { velocity += 0.1f; }
    void Update() override {
        transform().SetLocalPosition(transform().localPosition() +
                                     Vec3{velocity * Time::deltaTime(), 0, 0});
        if (target)
            sum += target->transform().localPosition().x;
    }
    void LateUpdate() override { sum *= 0.5f; }
    Ref<GameObject> target;
    float velocity = 0;
    float sum = 0;
};

class Blinker : public Component {
public:
    void Start() override { StartRoutine(Blink()); }
    Routine Blink() {
        for (;;) {
            co_await NextFrame{};
            co_await WaitSeconds(0.05f);
            co_await WaitRealtime(0.03);
            co_await WaitUntil([this] { return ++checks % 3 == 0; });
            co_await WaitFrames(2);
        }
    }
    // (Each call of a nested routine makes a new coroutine frame on the heap, which is the
    // caller's choice, not the engine's, so none runs in the measured frames.)
    int checks = 0;
};

TEST(NoAllocationTest, SteadyStateStepDoesNotAllocate) {
    Engine engine;
    int phaseCalls = 0;
    engine.AddFramePhase(FramePhase::AfterLateUpdate, [&] { ++phaseCalls; });
    engine.AddFramePhase(FramePhase::FixedStep, [&] { ++phaseCalls; });
    engine.scenes().RegisterScene("Bench", [](Scene& s) {
        GameObject* previous = nullptr;
        for (int i = 0; i < 200; ++i) {
            GameObject& o = s.CreateObject("o");
            Mover& m = o.AddComponent<Mover>();
            m.target = previous;
            m.SetExecutionOrder(i % 7);
            if (i % 10 == 0)
                o.AddComponent<Blinker>();
            o.CreateChild("child").AddComponent<Mover>();
            previous = &o;
        }
    });
    engine.scenes().LoadScene("Bench");
    // Warm up: starts run, lists are built, routine bookkeeping reaches its size.
    for (int i = 0; i < 30; ++i)
        engine.Step(1.0 / 60.0);

    long allocations = 0;
    {
        kv_alloc::CountAllocations count;
        for (int i = 0; i < 300; ++i)
            engine.Step(i % 5 == 0 ? 0.05 : 1.0 / 60.0);
        Time::SetTimeScale(0.0f);
        for (int i = 0; i < 20; ++i)
            engine.Step(1.0 / 60.0);
        allocations = count.Count();
    }
    EXPECT_EQ(allocations, 0);
    EXPECT_GT(phaseCalls, 300);
    EXPECT_GT(engine.scenes().FindFirstObjectOfType<Blinker>()->checks, 10);
}

}  // namespace
