/*
 * Hands a list of tasks to a fixed set of threads, which claim them in order through next_. Run
 * publishes the span, wakes the pool, optionally draws as slot 0, and blocks until finished_
 * equals the task count. Claims and completions happen under the mutex; preparing and rendering
 * happen outside it.
 */
#include "engine/three/CaptureJobs.h"

#include <algorithm>

namespace engine {

CaptureJobs::CaptureJobs(int threads, bool callerDraws) : callerDraws_(callerDraws) {
    const int count = std::max(1, threads);
    for (int i = 0; i < count; ++i)
        rasterizers_.push_back(std::make_unique<Rasterizer>());
    // When the caller draws, slot 0 and its rasterizer are left to it; otherwise each slot gets a
    // thread.
    for (int i = callerDraws ? 1 : 0; i < count; ++i)
        threads_.emplace_back([this, i] { Worker(i); });
}

CaptureJobs::~CaptureJobs() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    for (std::thread& t : threads_)
        t.join();
}

void CaptureJobs::Run(std::span<const CaptureTask> tasks) {
    if (tasks.empty())
        return;
    Rasterizer::Needs most;
    for (const CaptureTask& task : tasks) {
        if (!task.scene)
            continue;
        const Rasterizer::Needs n = Rasterizer::NeedsOf(*task.scene);
        // The maxima are taken field by field, since any thread may claim any task and its
        // rasterizer must fit the largest of each.
        most.vertices = std::max(most.vertices, n.vertices);
        most.instances = std::max(most.instances, n.instances);
        most.alphaTriangles = std::max(most.alphaTriangles, n.alphaTriangles);
    }
    for (const std::unique_ptr<Rasterizer>& r : rasterizers_)
        r->Reserve(most);
    std::unique_lock<std::mutex> lock(mutex_);
    tasks_ = tasks;
    next_ = 0;
    finished_ = 0;
    lock.unlock();
    wake_.notify_all();
    lock.lock();
    if (callerDraws_)
        Work(0, lock);
    done_.wait(lock, [this] { return finished_ == tasks_.size(); });
    // With an empty span a late waker finds nothing to claim, and the caller's array is not
    // referred to after Run returns.
    tasks_ = {};
    next_ = 0;
    finished_ = 0;
}

void CaptureJobs::Worker(int slot) {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stop_ || next_ < tasks_.size(); });
        if (stop_)
            return;
        Work(slot, lock);
    }
}

void CaptureJobs::Work(int slot, std::unique_lock<std::mutex>& lock) {
    Rasterizer& rasterizer = *rasterizers_[static_cast<std::size_t>(slot)];
    while (next_ < tasks_.size()) {
        // This refers into the caller's array, which stays valid unlocked because Run waits for
        // this task to be counted.
        const CaptureTask& task = tasks_[next_++];
        lock.unlock();
        if (task.scene && task.target) {
            if (task.prepare != nullptr)
                task.prepare(task.context);
            rasterizer.Render(*task.scene, task.camera, task.clear, *task.target);
        }
        lock.lock();
        // Skipped tasks count as finished too, or Run would wait forever.
        if (++finished_ == tasks_.size())
            done_.notify_one();
    }
}

}  // namespace engine
