#pragma once
// Routines: C++20 coroutines that wait across frames.
//
//     engine::Routine Blink(Image& image) {
//         ScopeGuard restore(...);                  // runs however the routine ends
//         for (int i = 0; i < 3; ++i) {
//             image.SetColor(kRed);
//             co_await engine::WaitRealtime(0.2);   // real seconds: runs while paused
//             image.SetColor(kWhite);
//             co_await engine::WaitSeconds(0.2f);   // scaled seconds: stalls at time scale 0
//         }
//         co_await engine::WaitUntil([&] { return ready; });
//         co_await Fade(image);                     // a nested routine, run to its end
//     }
//     handle = component.StartRoutine(Blink(image));
//
// Semantics:
// - A Routine does nothing until started (Component::StartRoutine, Engine::StartRoutine) or
//   awaited; starting runs it at once up to its first wait.
// - Waiting routines resume in the frame's routine pass, after every Update and before
//   LateUpdate, in the order they were started. Every wait lasts at least until the next
//   frame:
//     NextFrame           the next frame;
//     WaitFrames(n)       n frames later (n <= 0 does not wait);
//     WaitSeconds(s)      the first frame at which the scaled time has moved s seconds on
//                         (never, while the time scale is 0);
//     WaitRealtime(s)     the same on real time (realtimeSinceStartup);
//     WaitUntil(pred)     pred is tested in every routine pass from the next frame on; the
//                         routine resumes in the frame after the first pass where it held;
//     co_await routine    runs the nested routine at once; the caller continues in the same
//                         pass as the nested routine ends.
// - Stopping (StopRoutine, StopAllRoutines, the owner disabled, deactivated or destroyed)
//   destroys the coroutine frames of the routine and of the routines it awaits, so the
//   destructors of their locals run: RAII clean-up (restoring a time scale, a lock) runs
//   whether the routine ends or is stopped. A routine that stops itself (or disables its owner)
//   runs on until its next wait and is then destroyed.
// - An exception escaping a routine is logged as an error and ends the whole routine.
// - Each call of a routine function makes its coroutine frame on the heap; the waits and the
//   frame's resumptions allocate nothing.
// - Do not write routines as capturing lambdas: the lambda object dies before the routine
//   resumes. Use member functions or free functions taking parameters by value.

#include <coroutine>
#include <cstdint>
#include <exception>
#include <utility>

namespace engine {

class RoutineScheduler;

class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    // What the innermost suspended routine waits for.
    struct Wait {
        enum class Kind : std::uint8_t { Frames, ScaledTime, RealTime, Until, UntilMet };
        Kind kind = Kind::Frames;
        std::int64_t fromFrame = 0;     // frame at which the wait began (or the test held)
        std::int64_t untilFrame = 0;    // Frames: resume at this frame
        double untilTime = 0.0;         // ScaledTime / RealTime
        bool (*test)(void*) = nullptr;  // Until
        void* testContext = nullptr;
    };

    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle h) noexcept;
        void await_resume() const noexcept {}
    };

    struct promise_type {
        Routine get_return_object() noexcept { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() const noexcept { return {}; }
        FinalAwaiter final_suspend() const noexcept { return {}; }
        void return_void() const noexcept {}
        void unhandled_exception() noexcept;

        Handle root;          // the outermost routine of the chain
        Handle leaf;          // (root only) the routine that currently waits
        Handle continuation;  // the routine awaiting this one
        Wait wait;
        bool finished = false;  // (root only) ran to its end
        bool failed = false;    // (root only) an exception escaped
    };

    struct NestedAwaiter {
        Handle child;
        bool await_ready() const noexcept { return !child || child.done(); }
        std::coroutine_handle<> await_suspend(Handle parent) noexcept;
        void await_resume() const noexcept {}
    };

    Routine() = default;
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    bool valid() const { return static_cast<bool>(handle_); }
    NestedAwaiter operator co_await() && noexcept { return NestedAwaiter{handle_}; }

private:
    friend class RoutineScheduler;
    explicit Routine(Handle h) : handle_(h) {}
    Handle Release() { return std::exchange(handle_, {}); }

    Handle handle_;
};

namespace detail {
// Marks the routine `h` as waiting with the given wait, stamped with the current frame.
void BeginWait(Routine::Handle h, Routine::Wait wait);
}  // namespace detail

struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

struct WaitFrames {
    explicit WaitFrames(int count) : frames(count) {}
    bool await_ready() const noexcept { return frames <= 0; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
    int frames;
};

// Scaled seconds (engine::Time::time).
struct WaitSeconds {
    explicit WaitSeconds(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
    float seconds;
};

// Real seconds (engine::Time::realtimeSinceStartup), independent of the time scale.
struct WaitRealtime {
    explicit WaitRealtime(double s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
    double seconds;
};

template <class Pred>
struct WaitUntil {
    explicit WaitUntil(Pred p) : pred(std::move(p)) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) {
        Routine::Wait w;
        w.kind = Routine::Wait::Kind::Until;
        w.test = &Test;
        w.testContext = &pred;
        detail::BeginWait(h, w);
    }
    void await_resume() const noexcept {}
    static bool Test(void* p) { return static_cast<bool>((*static_cast<Pred*>(p))()); }
    Pred pred;
};
template <class Pred>
WaitUntil(Pred) -> WaitUntil<Pred>;

}  // namespace engine
