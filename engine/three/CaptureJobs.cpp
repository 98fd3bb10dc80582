#include "engine/three/CaptureJobs.h"

#include <algorithm>

namespace engine {

CaptureJobs::CaptureJobs(int threads) {
    const int count = std::max(1, threads);
    for (int i = 0; i < count; ++i)
        rasterizers_.push_back(std::make_unique<Rasterizer>());
    for (int i = 1; i < count; ++i)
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
        most.vertices = std::max(most.vertices, n.vertices);
        most.instances = std::max(most.instances, n.instances);
        most.alphaTriangles = std::max(most.alphaTriangles, n.alphaTriangles);
    }
    for (const std::unique_ptr<Rasterizer>& r : rasterizers_)
        r->Reserve(most);
    {
        std::lock_guard<std::mutex> lock(mutex_);
        tasks_ = tasks;
        next_.store(0, std::memory_order_relaxed);
        finishedWorkers_ = 0;
        ++generation_;
    }
    wake_.notify_all();
    Work(0);
    // Every worker takes part in every run, so once all have reported none still reads tasks_.
    std::unique_lock<std::mutex> lock(mutex_);
    done_.wait(lock, [this] { return finishedWorkers_ == static_cast<int>(threads_.size()); });
    tasks_ = {};
}

void CaptureJobs::Worker(int slot) {
    std::uint64_t seen = 0;
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        wake_.wait(lock, [&] { return stop_ || generation_ != seen; });
        if (stop_)
            return;
        seen = generation_;
        lock.unlock();
        Work(slot);
        lock.lock();
        if (++finishedWorkers_ == static_cast<int>(threads_.size()))
            done_.notify_one();
    }
}

void CaptureJobs::Work(int slot) {
    Rasterizer& rasterizer = *rasterizers_[static_cast<std::size_t>(slot)];
    for (;;) {
        const std::size_t i = next_.fetch_add(1, std::memory_order_relaxed);
        if (i >= tasks_.size())
            return;
        const CaptureTask& task = tasks_[i];
        if (task.scene && task.target)
            rasterizer.Render(*task.scene, task.camera, task.clear, *task.target);
    }
}

}  // namespace engine
