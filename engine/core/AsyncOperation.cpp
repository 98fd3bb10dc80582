/*
 * Finishes a load and hands the operation to its waiting callbacks, with failure taking the same
 * path.
 */
#include "engine/core/AsyncOperation.h"

#include <utility>

namespace engine {

void AsyncOperation::OnCompleted(std::function<void(AsyncOperation&)> callback) {
    if (!callback)
        return;
    if (done_) {
        callback(*this);
        return;
    }
    completed_.push_back(std::move(callback));
}

void AsyncOperation::Complete() {
    progress_ = 1.0f;
    done_ = true;
    // Moved out first, so the loop walks a list that callbacks cannot change.
    auto callbacks = std::move(completed_);
    completed_.clear();
    for (auto& cb : callbacks)
        cb(*this);
}

void AsyncOperation::Fail() {
    failed_ = true;
    Complete();
}

}  // namespace engine
