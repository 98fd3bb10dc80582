#pragma once
// BandedCapture: one big capture (a full-screen 3D view) drawn by several threads at once. The
// target is cut into bands of pixel rows; each thread takes bands in turn and draws the whole
// scene into its band alone (a scissor), clearing and resolving only those rows. The picture is
// the very one a single Rasterizer::Render gives, sample for sample: a band skips the rows of
// a triangle outside it but computes every sample of its own rows the same way.
//
// Render returns when every band is drawn, before the frame's draw list is built. Every thread
// owns a Rasterizer, so warm captures allocate nothing. One caller at a time.

#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/three/Camera3D.h"
#include "engine/three/RasterTarget.h"
#include "engine/three/Rasterizer.h"
#include "engine/three/Scene3D.h"

namespace engine {

class BandedCapture {
public:
    // `threads` counts the calling thread: 1 draws every band on the caller.
    explicit BandedCapture(int threads);
    ~BandedCapture();
    BandedCapture(const BandedCapture&) = delete;
    BandedCapture& operator=(const BandedCapture&) = delete;

    int ThreadCount() const { return static_cast<int>(rasterizers_.size()); }
    // Bands per thread: more than one evens out a sky band against a busy floor band.
    void SetBandsPerThread(int bands) { bandsPerThread_ = bands < 1 ? 1 : bands; }

    void Render(const Scene3D& scene, const Camera3D& camera, Color clear, RasterTarget& target);

private:
    void Worker(int slot);
    void Work(int slot, std::unique_lock<std::mutex>& lock);
    void DrawBand(Rasterizer& rasterizer, int band);

    std::vector<std::unique_ptr<Rasterizer>> rasterizers_;
    std::vector<std::thread> threads_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable done_;
    const Scene3D* scene_ = nullptr;
    Camera3D camera_;
    RasterTarget* target_ = nullptr;
    int bands_ = 0;
    int next_ = 0;
    int finished_ = 0;
    int bandsPerThread_ = 2;
    bool stop_ = false;
};

}  // namespace engine
