#include "game/core/save/LifeSaveWriter.h"

#include <exception>
#include <utility>

#include "engine/core/BackgroundWork.h"
#include "game/core/save/LifeSaveStore.h"

namespace kv {

LifeSaveWriter& LifeSaveWriter::Shared() {
    static LifeSaveWriter& writer = []() -> LifeSaveWriter& {
        static LifeSaveWriter w;
        engine::SetBackgroundWorkWaiter([] { Shared().Flush(); });
        return w;
    }();
    return writer;
}

LifeSaveWriter::~LifeSaveWriter() {
    {
        std::unique_lock lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    if (thread_.joinable())
        thread_.join();
}

void LifeSaveWriter::Queue(std::string directory, engine::FileSystem& files, RentalGameState life) {
    {
        std::unique_lock lock(mutex_);
        waiting_ = Job{std::move(directory), &files, std::move(life)};
        if (!thread_.joinable()) {
            thread_ = std::thread([this] { Run(); });
            threadId_ = thread_.get_id();
        }
    }
    wake_.notify_one();
}

bool LifeSaveWriter::OnWriterThread() const {
    return std::this_thread::get_id() == threadId_;
}

void LifeSaveWriter::Flush() {
    if (OnWriterThread())
        return;
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return !inFlight_ && !waiting_; });
}

bool LifeSaveWriter::Busy() const {
    std::unique_lock lock(mutex_);
    return inFlight_ || waiting_.has_value();
}

std::uint64_t LifeSaveWriter::Finished() const {
    std::unique_lock lock(mutex_);
    return finished_;
}

void LifeSaveWriter::TakeOutcomes(std::vector<Outcome>& out) {
    std::unique_lock lock(mutex_);
    if (outcomes_.empty())
        return;
    for (Outcome& o : outcomes_)
        out.push_back(std::move(o));
    outcomes_.clear();
}

void LifeSaveWriter::Run() {
    std::unique_lock lock(mutex_);
    while (true) {
        wake_.wait(lock, [this] { return stopping_ || waiting_.has_value(); });
        if (!waiting_) {
            if (stopping_)
                return;
            continue;
        }
        Job job = std::move(*waiting_);
        waiting_.reset();
        inFlight_ = true;
        lock.unlock();
        Outcome outcome = Write(job);
        lock.lock();
        inFlight_ = false;
        ++finished_;
        // Nobody may be reading them (no life controller): keep only the latest few.
        constexpr std::size_t kKept = 16;
        if (outcomes_.size() >= kKept)
            outcomes_.erase(outcomes_.begin());
        outcomes_.push_back(std::move(outcome));
        if (!waiting_)
            idle_.notify_all();
    }
}

LifeSaveWriter::Outcome LifeSaveWriter::Write(Job& job) {
    Outcome outcome;
    try {
        LifeSaveStore store(job.directory, *job.files,
                            [&outcome](const std::string& w) { outcome.warnings.push_back(w); });
        store.Save(job.life, false);
    } catch (const std::exception& e) {
        outcome.ok = false;
        outcome.error = e.what();
    }
    return outcome;
}

}  // namespace kv
