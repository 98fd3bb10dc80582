/*
 * Keeps one replaceable waiter function behind a mutex and calls it on request.
 */
#include "engine/core/BackgroundWork.h"

#include <mutex>
#include <utility>

namespace engine {
namespace {

std::mutex& WaiterMutex() {
    static std::mutex m;
    return m;
}

std::function<void()>& Waiter() {
    static std::function<void()> waiter;
    return waiter;
}

}  // namespace

void SetBackgroundWorkWaiter(std::function<void()> waiter) {
    std::lock_guard lock(WaiterMutex());
    Waiter() = std::move(waiter);
}

void WaitForBackgroundWork() {
    std::function<void()> waiter;
    {
        std::lock_guard lock(WaiterMutex());
        // Copied so that the wait itself runs unlocked and a waiter may install another without
        // deadlock.
        waiter = Waiter();
    }
    if (waiter)
        waiter();
}

}  // namespace engine
