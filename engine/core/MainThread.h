#pragma once
// MainThread: hands callbacks from other threads (platform SDK stand-ins, loaders) to the main
// thread. Post is thread-safe; the engine drains the queue once per frame, after the scene
// loads and before the updates. Callbacks posted while the queue drains run the next frame.

#include <cstddef>
#include <functional>

namespace engine {

class MainThread {
public:
    static void Post(std::function<void()> callback);
    // Runs everything posted so far (the Engine calls this every frame). An exception from a
    // callback is logged and the rest still run.
    static void Drain();
    static std::size_t PendingCount();
    // Drops everything not yet run.
    static void Clear();
    // The thread that first drained the queue (or constructed an Engine) is the main thread.
    static bool IsMainThread();
    static void MarkCurrentThreadAsMain();
};

}  // namespace engine
