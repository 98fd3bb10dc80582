// A steady frame of the engine must not touch the heap. Global operator new is replaced in this
// test binary by a counting one; counting is only armed around the frames under test.

#include <gtest/gtest.h>

// g++ sees the replaced operators' malloc/free through inlining and takes them for a mismatch
// with new/delete; they are a matched pair by construction.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif

#include <atomic>
#include <cstdlib>
#include <new>

#include "engine/core/Engine.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"

namespace {
std::atomic<bool> counting{false};
std::atomic<long> allocations{0};
}  // namespace

namespace {
void* CountedAlloc(std::size_t size) noexcept {
    if (counting.load(std::memory_order_relaxed))
        allocations.fetch_add(1);
    return std::malloc(size ? size : 1);
}
}  // namespace

// Every plain form, the no-throw ones included, so that each new pairs with these deletes.
void* operator new(std::size_t size) {
    if (void* p = CountedAlloc(size))
        return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    if (void* p = CountedAlloc(size))
        return p;
    throw std::bad_alloc();
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return CountedAlloc(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return CountedAlloc(size);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}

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

    allocations = 0;
    counting = true;
    for (int i = 0; i < 300; ++i)
        engine.Step(i % 5 == 0 ? 0.05 : 1.0 / 60.0);
    Time::SetTimeScale(0.0f);
    for (int i = 0; i < 20; ++i)
        engine.Step(1.0 / 60.0);
    counting = false;
    EXPECT_EQ(allocations.load(), 0);
    EXPECT_GT(phaseCalls, 300);
    EXPECT_GT(engine.scenes().FindFirstObjectOfType<Blinker>()->checks, 10);
}

}  // namespace
