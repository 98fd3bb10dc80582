/*
 * Implements the hand-over between nested coroutines and the waits they suspend on. Awaiting a
 * child runs it at once and makes it the root's leaf; when it ends, its parent becomes the leaf
 * and resumes. The wait types only store a condition in the promise and resume nothing themselves.
 */
#include "engine/core/Routine.h"

#include <exception>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (handle_)
            handle_.destroy();
        // Emptying `other` leaves the coroutine frame with one owner, so it is destroyed once.
        handle_ = std::exchange(other.handle_, {});
    }
    return *this;
}

Routine::~Routine() {
    if (handle_)
        handle_.destroy();
}

void Routine::promise_type::unhandled_exception() noexcept {
    std::string what = "unknown exception";
    try {
        // Rethrows the exception in flight, the only way to reach its type and message here.
        throw;
    } catch (const std::exception& e) {
        what = e.what();
    } catch (...) {
    }
    Log::Error("Routine stopped by an exception: " + what);
    // Marked on the root, so FinalAwaiter does not resume a parent whose child threw.
    if (root)
        root.promise().failed = true;
}

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle h) noexcept {
    promise_type& p = h.promise();
    Handle root = p.root;
    if (p.continuation && root && !root.promise().failed) {
        // If A awaits B and B awaits C, the end of C makes B the leaf and resumes it; the end of B
        // does the same for A.
        root.promise().leaf = p.continuation;
        return p.continuation;
    }
    // Only the outermost routine sets finished; a failed child just suspends and leaves its
    // parents where they are.
    if (root == h)
        p.finished = true;
    return std::noop_coroutine();
}

std::coroutine_handle<> Routine::NestedAwaiter::await_suspend(Handle parent) noexcept {
    promise_type& c = child.promise();
    c.continuation = parent;
    c.root = parent.promise().root;
    if (c.root)
        c.root.promise().leaf = child;
    return child;
}

namespace detail {
void BeginWait(Routine::Handle h, Routine::Wait wait) {
    wait.fromFrame = Time::frameCount();
    h.promise().wait = wait;
}
}  // namespace detail

void NextFrame::await_suspend(Routine::Handle h) const {
    Routine::Wait w;
    w.kind = Routine::Wait::Kind::Frames;
    w.untilFrame = Time::frameCount() + 1;
    detail::BeginWait(h, w);
}

void WaitFrames::await_suspend(Routine::Handle h) const {
    Routine::Wait w;
    w.kind = Routine::Wait::Kind::Frames;
    // In frame 10, a count of 3 waits until frame 13; a count of 1 equals NextFrame.
    w.untilFrame = Time::frameCount() + frames;
    detail::BeginWait(h, w);
}

void WaitSeconds::await_suspend(Routine::Handle h) const {
    Routine::Wait w;
    w.kind = Routine::Wait::Kind::ScaledTime;
    w.untilTime = Time::timeAsDouble() + seconds;
    detail::BeginWait(h, w);
}

void WaitRealtime::await_suspend(Routine::Handle h) const {
    Routine::Wait w;
    w.kind = Routine::Wait::Kind::RealTime;
    w.untilTime = Time::realtimeSinceStartup() + seconds;
    detail::BeginWait(h, w);
}

}  // namespace engine
