#pragma once
// The thread a platform stand-in raises its callbacks on, as a real SDK calls back on threads
// of its own: whatever listens has to hand the work over to the main thread itself. Work runs in
// the order it was queued.

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace kv {

class CallbackThread {
public:
    CallbackThread() = default;
    // Runs what is queued, then stops.
    ~CallbackThread();
    CallbackThread(const CallbackThread&) = delete;
    CallbackThread& operator=(const CallbackThread&) = delete;

    // Thread-safe; the thread starts with the first call.
    void Queue(std::function<void()> work);
    // Waits until everything queued so far has run (never call it from the thread itself).
    void Quiesce();

private:
    void Run();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<std::function<void()>> queue_;
    bool running_ = false;
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace kv
