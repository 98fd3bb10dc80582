/*
 * Splits one picture into bands of rows that the caller and the worker threads claim from a shared
 * counter. Render publishes the scene, camera, target and band count under the mutex, wakes the
 * workers and draws bands itself as slot 0. Work drops the lock while a band is drawn, so the
 * published fields must stay unchanged until finished_ reaches bands_.
 */
#include "engine/three/BandedCapture.h"

#include <algorithm>

namespace engine {

BandedCapture::BandedCapture(int threads) {
    const int count = std::max(1, threads);
    for (int i = 0; i < count; ++i)
        rasterizers_.push_back(std::make_unique<Rasterizer>());
    // Slot 0 is the caller's, so threads start at 1, after the rasterizer list has its final size.
    for (int i = 1; i < count; ++i)
        threads_.emplace_back([this, i] { Worker(i); });
}

BandedCapture::~BandedCapture() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    for (std::thread& t : threads_)
        t.join();
}

void BandedCapture::Render(const Scene3D& scene, const Camera3D& camera, Color clear,
                           RasterTarget& target) {
    target.BeginBands(clear);
    if (target.Width() <= 0 || target.Height() <= 0)
        return;
    const Rasterizer::Needs needs = Rasterizer::NeedsOf(scene);
    // Must come before the bands are published: no worker is using its rasterizer yet.
    for (const std::unique_ptr<Rasterizer>& r : rasterizers_)
        r->Reserve(needs);
    std::unique_lock<std::mutex> lock(mutex_);
    scene_ = &scene;
    camera_ = camera;
    target_ = &target;
    bands_ = std::min(target.Height(), ThreadCount() * bandsPerThread_);
    next_ = 0;
    finished_ = 0;
    lock.unlock();
    wake_.notify_all();
    lock.lock();
    Work(0, lock);
    // Work returns once no band is left to claim, while other threads may still be drawing theirs.
    done_.wait(lock, [this] { return finished_ == bands_; });
    scene_ = nullptr;
    target_ = nullptr;
    // Equal counters make the wake test false, so a worker that wakes late sleeps again instead of
    // drawing with null pointers.
    bands_ = next_ = finished_ = 0;
    lock.unlock();
    target.EndBands();
}

void BandedCapture::Worker(int slot) {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stop_ || next_ < bands_; });
        if (stop_)
            return;
        Work(slot, lock);
    }
}

void BandedCapture::Work(int slot, std::unique_lock<std::mutex>& lock) {
    Rasterizer& rasterizer = *rasterizers_[static_cast<std::size_t>(slot)];
    while (next_ < bands_) {
        const int band = next_++;
        lock.unlock();
        DrawBand(rasterizer, band);
        lock.lock();
        if (++finished_ == bands_)
            done_.notify_one();
    }
}

void BandedCapture::DrawBand(Rasterizer& rasterizer, int band) {
    const int height = target_->Height();
    // A band ends where the next begins, leaving no gap or overlap: 10 rows in 4 bands split at 0,
    // 2, 5, 7, 10. The product is 64-bit so that it cannot overflow.
    const int begin = static_cast<int>(static_cast<long long>(height) * band / bands_);
    const int end = static_cast<int>(static_cast<long long>(height) * (band + 1) / bands_);
    target_->BeginBand(begin, end);
    rasterizer.RenderRows(*scene_, camera_, *target_, begin, end);
    target_->EndBand(begin, end);
}

}  // namespace engine
