/*
 * Keeps one process-wide queue of callbacks behind a mutex. Post appends from any thread, and
 * Drain takes the whole batch out under the lock but runs it unlocked, so a callback may itself
 * call Post without deadlock. The queue also remembers which thread is the main one.
 */
#include "engine/core/MainThread.h"

#include <exception>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/core/Log.h"

namespace engine {
namespace {

struct Queue {
    std::mutex mutex;
    std::vector<std::function<void()>> pending;
    std::vector<std::function<void()>> running;  // kept to reuse its storage
    std::thread::id mainThread;
    bool mainKnown = false;
};

Queue& TheQueue() {
    static Queue q;
    return q;
}

}  // namespace

void MainThread::Post(std::function<void()> callback) {
    if (!callback)
        return;
    Queue& q = TheQueue();
    std::lock_guard<std::mutex> lock(q.mutex);
    q.pending.push_back(std::move(callback));
}

void MainThread::Drain() {
    Queue& q = TheQueue();
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard<std::mutex> lock(q.mutex);
        if (!q.mainKnown) {
            q.mainThread = std::this_thread::get_id();
            q.mainKnown = true;
        }
        if (q.pending.empty())
            return;
        // Two swaps: batch first picks up the spare storage from `running`, then trades it for the
        // posted callbacks, so pending goes on with capacity already allocated.
        batch.swap(q.running);
        batch.swap(q.pending);
    }
    for (auto& callback : batch) {
        try {
            callback();
        } catch (const std::exception& e) {
            Log::Error(std::string("Exception in a main-thread callback: ") + e.what());
        } catch (...) {
            Log::Error("Unknown exception in a main-thread callback");
        }
    }
    // Destroys the callbacks before locking again, since a captured object's destructor may call
    // Post and the mutex is not recursive.
    batch.clear();
    std::lock_guard<std::mutex> lock(q.mutex);
    // The larger storage is kept for the next drain.
    if (q.running.capacity() < batch.capacity())
        q.running.swap(batch);
}

std::size_t MainThread::PendingCount() {
    Queue& q = TheQueue();
    std::lock_guard<std::mutex> lock(q.mutex);
    return q.pending.size();
}

void MainThread::Clear() {
    Queue& q = TheQueue();
    // Declared before the lock, so it is destroyed after the unlock and the dropped callbacks'
    // destructors may use the queue.
    std::vector<std::function<void()>> dropped;
    std::lock_guard<std::mutex> lock(q.mutex);
    dropped.swap(q.pending);
}

bool MainThread::IsMainThread() {
    Queue& q = TheQueue();
    std::lock_guard<std::mutex> lock(q.mutex);
    // Until a main thread is known, every thread counts as it.
    return !q.mainKnown || q.mainThread == std::this_thread::get_id();
}

void MainThread::MarkCurrentThreadAsMain() {
    Queue& q = TheQueue();
    std::lock_guard<std::mutex> lock(q.mutex);
    q.mainThread = std::this_thread::get_id();
    q.mainKnown = true;
}

}  // namespace engine
