/*
 * Feeds functions through a mutex-guarded queue to one worker thread, which runs them one by one
 * outside the lock, so that work may queue more. Quiesce waits for an empty queue and no running
 * work.
 */
#include "platform/CallbackThread.h"

namespace kv {

CallbackThread::~CallbackThread() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    // Notified and joined with the lock released, because Run needs the mutex to wake and empty
    // the queue before it returns.
    wake_.notify_all();
    if (thread_.joinable())
        thread_.join();
}

void CallbackThread::Queue(std::function<void()> work) {
    {
        std::lock_guard lock(mutex_);
        queue_.push_back(std::move(work));
        if (!thread_.joinable())
            thread_ = std::thread([this] { Run(); });
    }
    wake_.notify_one();
}

void CallbackThread::Quiesce() {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return queue_.empty() && !running_; });
}

void CallbackThread::Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
        if (queue_.empty())
            return;
        std::function<void()> work = std::move(queue_.front());
        queue_.pop_front();
        running_ = true;
        lock.unlock();
        // A listener's fault must not take the platform's thread down with it.
        try {
            work();
        } catch (...) {
        }
        lock.lock();
        running_ = false;
        if (queue_.empty())
            idle_.notify_all();
    }
}

}  // namespace kv
