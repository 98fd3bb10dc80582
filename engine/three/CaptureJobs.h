#pragma once
// CaptureJobs: a fixed pool of threads that renders independent captures side by side. The
// pool is made once; each Run() hands out its tasks, works on them on the calling thread too
// (unless the pool was made to leave the caller out) and returns when every capture is
// finished, before the frame's draw list is built. Every
// thread owns a Rasterizer, so warm runs allocate nothing, and since a capture's pixels depend
// only on its task the result does not depend on which thread drew it.

#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <span>
#include <thread>
#include <vector>

#include "engine/three/Camera3D.h"
#include "engine/three/RasterTarget.h"
#include "engine/three/Rasterizer.h"
#include "engine/three/Scene3D.h"

namespace engine {

struct CaptureTask {
    const Scene3D* scene = nullptr;
    Camera3D camera;
    Color clear = Color::Clear();
    RasterTarget* target = nullptr;  // one task per target in a run
    // Run by whichever thread draws the task, just before it draws: work on the task's own data
    // (skinning its model) that can leave the calling thread. Null: nothing.
    void (*prepare)(void* context) = nullptr;
    void* context = nullptr;
};

class CaptureJobs {
public:
    // `threads` counts the calling thread: 1 renders everything on the caller. Without
    // `callerDraws` all `threads` are the pool's own and the caller only waits for them, so a
    // frame's thread keeps its time for the frame.
    explicit CaptureJobs(int threads, bool callerDraws = true);
    ~CaptureJobs();
    CaptureJobs(const CaptureJobs&) = delete;
    CaptureJobs& operator=(const CaptureJobs&) = delete;

    int ThreadCount() const { return static_cast<int>(rasterizers_.size()); }

    // Renders every task; tasks without a scene or target are skipped. Put the biggest
    // captures first: they are handed out in order. One caller at a time (the frame's owner).
    void Run(std::span<const CaptureTask> tasks);

private:
    void Worker(int slot);
    // Draws tasks until none is left to claim; called and returns with the lock held.
    void Work(int slot, std::unique_lock<std::mutex>& lock);

    std::vector<std::unique_ptr<Rasterizer>> rasterizers_;
    std::vector<std::thread> threads_;
    // Claims and completions go through one lock: a handful per frame. A run ends when its
    // tasks are done, not when every thread has looked in, so a thread the system is slow to
    // wake never holds a frame up (the others, or the caller, take its share).
    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable done_;
    std::span<const CaptureTask> tasks_;
    std::size_t next_ = 0;
    std::size_t finished_ = 0;
    bool stop_ = false;
    bool callerDraws_ = true;
};

}  // namespace engine
