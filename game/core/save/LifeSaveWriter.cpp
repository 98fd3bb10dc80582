/*
 * Runs save jobs one after another on a single background thread. The queueing calls each build a
 * Job for Push, which starts the thread when needed; Run takes jobs from the front of waiting_ and
 * hands them to Write or WriteProfile with mutex_ released. Results of life snapshots collect in
 * outcomes_ until TakeOutcomes, while those of profile jobs reach the main thread through their
 * done callback. Flush waits on idle_ until nothing is waiting or in flight.
 */
#include "game/core/save/LifeSaveWriter.h"

#include <exception>
#include <utility>

#include "engine/core/BackgroundWork.h"
#include "engine/core/MainThread.h"
#include "game/core/save/LifeSaveStore.h"

namespace kv {

LifeSaveWriter& LifeSaveWriter::Shared() {
    static LifeSaveWriter& writer = []() -> LifeSaveWriter& {
        static LifeSaveWriter w;
        // Registered inside the initialiser of the static, so the hook is set once, on the first
        // call.
        engine::SetBackgroundWorkWaiter([] { Shared().Flush(); });
        return w;
    }();
    return writer;
}

LifeSaveWriter::~LifeSaveWriter() {
    {
        std::unique_lock lock(mutex_);
        // Run looks at stopping_ only when waiting_ is empty, so jobs still queued are processed
        // before join returns.
        stopping_ = true;
    }
    wake_.notify_all();
    if (thread_.joinable())
        thread_.join();
}

void LifeSaveWriter::Queue(std::string directory, engine::FileSystem& files, RentalGameState life) {
    Push(Job{std::move(directory), &files, std::move(life), {}, {}});
}

void LifeSaveWriter::QueueProfileChange(std::string directory, engine::FileSystem& files,
                                        ProfileChange change, ProfileDone done) {
    ProfileMerge merge = [change = std::move(change)](ProfileRead& read) {
        // The rethrown failure lands in WriteProfile's SaveError handler, so nothing is written
        // and the error kind is kept.
        if (read.failure)
            throw *read.failure;
        return change(read.profile);
    };
    QueueProfileMerge(std::move(directory), files, std::move(merge), std::move(done));
}

void LifeSaveWriter::QueueProfileMerge(std::string directory, engine::FileSystem& files,
                                       ProfileMerge merge, ProfileDone done) {
    Push(Job{std::move(directory), &files, std::nullopt, std::move(merge), std::move(done)});
}

void LifeSaveWriter::Push(Job job) {
    {
        std::unique_lock lock(mutex_);
        // A newer snapshot holds everything a waiting one does, but only a snapshot right
        // behind it may take its place: jumping over a profile change would reorder them.
        Job* last = waiting_.empty() ? nullptr : &waiting_.back();
        // With snapshot A, a profile change and snapshot B waiting, a new snapshot C for the same
        // directory and files replaces B and leaves A. A replaced snapshot yields no Outcome. The
        // job in flight has already left waiting_, so it cannot be replaced.
        if (job.life && last && last->life && last->directory == job.directory &&
            last->files == job.files)
            *last = std::move(job);
        else
            waiting_.push_back(std::move(job));
        if (!thread_.joinable()) {
            // Run starts by locking mutex_, which is still held here, so threadId_ is set before
            // the first job runs.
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
    // A job that waited here for itself would never wake, since inFlight_ stays true until that
    // job returns.
    if (OnWriterThread())
        return;
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return !inFlight_ && waiting_.empty(); });
}

bool LifeSaveWriter::Busy() const {
    std::unique_lock lock(mutex_);
    return inFlight_ || !waiting_.empty();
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
        wake_.wait(lock, [this] { return stopping_ || !waiting_.empty(); });
        if (waiting_.empty()) {
            if (stopping_)
                return;
            continue;
        }
        Job job = std::move(waiting_.front());
        waiting_.pop_front();
        inFlight_ = true;
        // Unlocked during the disk work so that Push and Busy need not wait for it; inFlight_
        // keeps Flush waiting meanwhile.
        lock.unlock();
        if (!job.life) {
            ProfileOutcome outcome = WriteProfile(job);
            // Posted before inFlight_ is cleared, so once Flush returns the callback has been
            // handed over, though it may not have run. Profile jobs leave finished_ and outcomes_
            // alone.
            if (job.done)
                engine::MainThread::Post(
                    [done = std::move(job.done), outcome = std::move(outcome)] { done(outcome); });
            lock.lock();
            inFlight_ = false;
            if (waiting_.empty())
                idle_.notify_all();
            continue;
        }
        Outcome outcome = Write(job);
        lock.lock();
        inFlight_ = false;
        ++finished_;
        // Nobody may be reading them (no life controller): keep only the latest few.
        constexpr std::size_t kKept = 16;
        // finished_ goes on counting: after 20 unread saves it has risen by 20 while outcomes_
        // holds the latest 16.
        if (outcomes_.size() >= kKept)
            outcomes_.erase(outcomes_.begin());
        outcomes_.push_back(std::move(outcome));
        if (waiting_.empty())
            idle_.notify_all();
    }
}

LifeSaveWriter::Outcome LifeSaveWriter::Write(Job& job) {
    Outcome outcome;
    try {
        LifeSaveStore store(job.directory, *job.files,
                            [&outcome](const std::string& w) { outcome.warnings.push_back(w); });
        store.Save(*job.life, false);
    } catch (const std::exception& e) {
        outcome.ok = false;
        outcome.error = e.what();
    }
    return outcome;
}

LifeSaveWriter::ProfileOutcome LifeSaveWriter::WriteProfile(Job& job) {
    ProfileOutcome outcome;
    LifeSaveStore store(job.directory, *job.files,
                        [&outcome](const std::string& w) { outcome.warnings.push_back(w); });
    const std::string path = store.SavePath();
    try {
        ProfileRead read;
        read.fileExists = job.files->Exists(path);
        try {
            read.profile = store.ReadProfile();
        } catch (const SaveError& e) {
            // Only a SaveError from the read reaches the merge; another std::exception goes to the
            // outer handler and the merge does not run.
            read.failure = e;
            read.profile = LifeSaveProfile{};
        }
        const bool write = job.merge(read);
        outcome.profile = std::move(read.profile);
        if (write) {
            store.WriteProfile(outcome.profile);
            outcome.written = true;
        }
    } catch (const SaveError& e) {
        outcome.ok = false;
        outcome.error = e.what();
        outcome.errorKind = e.Kind();
    } catch (const std::exception& e) {
        outcome.ok = false;
        outcome.error = e.what();
    }
    // Asked again after the job, since the write may have created the file.
    outcome.fileExists = job.files->Exists(path);
    if (!outcome.fileExists || !job.files->LastWriteTimeUtc(path, outcome.lastWriteUtc))
        outcome.lastWriteUtc = engine::DateTime{};
    return outcome;
}

}  // namespace kv
