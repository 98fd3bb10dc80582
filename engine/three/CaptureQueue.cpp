#include "engine/three/CaptureQueue.h"

#include <algorithm>
#include <thread>

#include "engine/core/Engine.h"

namespace engine {

namespace {
bool g_onDemand = false;

void PrepareClient(void* client) {
    static_cast<CaptureClient*>(client)->PrepareOnWorker();
}
}  // namespace

// Lives inside the Render hook: when the engine goes (and its hooks with it) the queue learns
// that it must hook into the next one.
struct CaptureQueue::HookGuard {
    CaptureQueue* queue;
    ~HookGuard() { queue->hooked_ = nullptr; }
};

CaptureQueue& CaptureQueue::Main() {
    static CaptureQueue queue;
    return queue;
}

void CaptureQueue::SetOnDemand(bool onDemand) {
    g_onDemand = onDemand;
}

bool CaptureQueue::OnDemand() {
    return g_onDemand;
}

CaptureQueue::~CaptureQueue() {
    if (hooked_ != nullptr && Engine::Current() == hooked_)
        hooked_ = nullptr;
}

CaptureJobs& CaptureQueue::Jobs() {
    if (!jobs_) {
        // One thread a core beside the frame's own, up to eight (more gain nothing on the game's
        // mix of captures); the frame's thread builds the draw list and draws no capture itself.
        // A single core has no second thread: there the caller draws.
        const unsigned hw = std::max(1u, std::thread::hardware_concurrency());
        const unsigned pool = std::min(8u, hw - 1);
        jobs_ = pool > 0 ? std::make_unique<CaptureJobs>(static_cast<int>(pool), false)
                         : std::make_unique<CaptureJobs>(1);
    }
    return *jobs_;
}

int CaptureQueue::ThreadCount() {
    return Jobs().ThreadCount();
}

void CaptureQueue::EnsureHooked() {
    Engine* engine = Engine::Current();
    if (engine == nullptr || engine == hooked_)
        return;
    auto guard = std::make_shared<HookGuard>(HookGuard{this});
    // Before the UI's draw list (order 0).
    engine->AddFramePhase(
        FramePhase::Render,
        [this, guard] {
            if (!g_onDemand)
                Flush();
        },
        -100);
    hooked_ = engine;
}

void CaptureQueue::Submit(CaptureClient& client, const Scene3D& scene, const Camera3D& camera,
                          RasterTarget& target, Color clear) {
    EnsureHooked();
    CaptureTask task;
    task.scene = &scene;
    task.camera = camera;
    task.clear = clear;
    task.target = &target;
    task.prepare = &PrepareClient;
    task.context = &client;
    const auto at = std::find(clients_.begin(), clients_.end(), &client);
    if (at != clients_.end()) {
        tasks_[static_cast<std::size_t>(at - clients_.begin())] = task;
        return;
    }
    clients_.push_back(&client);
    tasks_.push_back(task);
}

void CaptureQueue::Withdraw(CaptureClient& client) {
    const auto at = std::find(clients_.begin(), clients_.end(), &client);
    if (at != clients_.end()) {
        tasks_.erase(tasks_.begin() + (at - clients_.begin()));
        clients_.erase(at);
    }
    // A client going away while its capture is being drawn is not called back.
    std::replace(drawing_.begin(), drawing_.end(), &client, static_cast<CaptureClient*>(nullptr));
}

bool CaptureQueue::IsPending(const CaptureClient& client) const {
    return std::find(clients_.begin(), clients_.end(), &client) != clients_.end();
}

void CaptureQueue::Flush() {
    if (flushing_ || clients_.empty())
        return;
    flushing_ = true;
    // The pending lists are swapped out, so clients may submit again from their callbacks.
    drawing_.swap(clients_);
    drawingTasks_.swap(tasks_);
    clients_.clear();
    tasks_.clear();
    for (std::size_t i = 0; i < drawing_.size(); ++i)
        if (drawing_[i] != nullptr)
            drawing_[i]->PrepareCapture();
    // Captures of clients that withdrew meanwhile are skipped.
    for (std::size_t i = 0; i < drawing_.size(); ++i)
        if (drawing_[i] == nullptr)
            drawingTasks_[i].scene = nullptr;
    Jobs().Run(drawingTasks_);
    for (CaptureClient* client : drawing_)
        if (client != nullptr)
            client->CaptureDone();
    drawing_.clear();
    drawingTasks_.clear();
    flushing_ = false;
}

}  // namespace engine
