#pragma once
// CaptureQueue: the frame's captures of the 3D looks. Components submit their capture while the
// frame runs (their late pass); at the Render phase, before the draw list is built, the queue
// lets each client prepare (skin its pose) on the main thread, renders every capture side by
// side on the CaptureJobs pool and lets each client publish its picture.
//
// On demand (headless runs) nothing is drawn at the Render phase: captures wait until Flush,
// which a screenshot calls before it draws, so scripted runs pay for posing and not for
// pictures nobody looks at. A client submits again each frame it wants drawn; resubmitting in
// the same frame replaces its capture. A warm queue allocates nothing.

#include <cstddef>
#include <memory>
#include <vector>

#include "engine/three/CaptureJobs.h"

namespace engine {

class Engine;

class CaptureClient {
public:
    virtual ~CaptureClient() = default;
    // Main thread, just before the render: bring the scene's list up to date.
    virtual void PrepareCapture() = 0;
    // On the thread that draws the capture, just before it does: work on the client's own data
    // alone (skinning its model into the meshes the scene points at).
    virtual void PrepareOnWorker() {}
    // Main thread, after the render: publish the picture (upload the texture).
    virtual void CaptureDone() = 0;
};

class CaptureQueue {
public:
    static CaptureQueue& Main();
    static void SetOnDemand(bool onDemand);
    static bool OnDemand();

    // `scene` and `target` belong to the client and must stay until it withdraws or the
    // capture is drawn.
    void Submit(CaptureClient& client, const Scene3D& scene, const Camera3D& camera,
                RasterTarget& target, Color clear = Color::Clear());
    void Withdraw(CaptureClient& client);
    bool IsPending(const CaptureClient& client) const;
    std::size_t PendingCount() const { return clients_.size(); }
    // Renders every pending capture now.
    void Flush();
    int ThreadCount();

    CaptureQueue() = default;
    ~CaptureQueue();
    CaptureQueue(const CaptureQueue&) = delete;
    CaptureQueue& operator=(const CaptureQueue&) = delete;

private:
    struct HookGuard;
    void EnsureHooked();
    CaptureJobs& Jobs();

    std::unique_ptr<CaptureJobs> jobs_;
    std::vector<CaptureClient*> clients_;
    std::vector<CaptureTask> tasks_;
    std::vector<CaptureClient*> drawing_;
    std::vector<CaptureTask> drawingTasks_;
    Engine* hooked_ = nullptr;
    bool flushing_ = false;
};

}  // namespace engine
