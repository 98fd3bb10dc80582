/*
 * Decodes files and runs callers' jobs on a few worker threads ahead of need. Folders collects
 * files for the shared Pool's queue, workers decode them, Finish hands the results to a finisher
 * on the calling thread, and Take removes an item, decoding it on the spot if no worker has
 * started. Jobs from Run use the same queue but leave the pool once finished. One mutex guards the
 * pool's state and is released while decoders, jobs and finishers run, so entries are looked up
 * again by key afterwards.
 */
#include "engine/resources/ResourcePrefetch.h"

#include <algorithm>
#include <cctype>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <exception>
#include <fstream>
#include <iterator>
#include <map>
#include <mutex>
#include <thread>
#include <utility>

namespace engine {
namespace fs = std::filesystem;

namespace {

// Queued means the key waits in queue_, Decoding that a worker has it, Done that item holds the
// result, or null if the work failed.
enum class Stage { Queued, Decoding, Done };

struct Entry {
    Stage stage = Stage::Queued;
    std::shared_ptr<void> item;
    bool finished = false;           // the finisher is done with it
    ResourcePrefetch::Job job;       // a caller's own work, instead of decoding the file
    ResourcePrefetch::Finisher own;  // its finisher
};

// Purely textual: a/./b and a/c/../b become the same key, but a relative and an absolute path to
// one file stay different.
std::string Key(const fs::path& file) {
    return file.lexically_normal().string();
}

// The dot stays: A.PNG gives ".png", so registered extensions need that form to match.
std::string LowerExtension(const fs::path& file) {
    std::string ext = file.extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return ext;
}

// The workers and what they share. Its threads end with the process, after the decodes under
// way (a queued file left over is simply not decoded).
class Pool {
public:
    ~Pool() {
        {
            std::lock_guard lock(mutex_);
            stop_ = true;
            queue_.clear();
            garbage_.clear();
        }
        // Notified and joined with the lock released, because each worker needs it to come back
        // from a wait or a decode and see stop_.
        wake_.notify_all();
        for (std::thread& t : threads_)
            t.join();
    }

    void SetDecoder(std::vector<std::string> extensions, ResourcePrefetch::Decoder decoder,
                    ResourcePrefetch::Finisher finisher) {
        std::lock_guard lock(mutex_);
        extensions_ = std::move(extensions);
        decoder_ = std::move(decoder);
        finisher_ = std::move(finisher);
    }

    // Walks the entries in key order and gives each undelivered result to its finisher. The first
    // one is tried even with a budget of 0; after that the loop goes on only while budget is above
    // 0. An item whose finisher returns false ends the walk and is offered again by the next call.
    void Finish(std::size_t budget, bool ownOnly) {
        std::unique_lock lock(mutex_);
        if (!ownOnly)
            ++finishes_;
        bool first = true;
        for (auto it = entries_.begin(); it != entries_.end() && (first || budget > 0);) {
            if (it->second.own && it->second.stage == Stage::Done && !it->second.item) {
                it = entries_.erase(it);  // its work failed: its owner asks again
                continue;
            }
            if (!Unfinished(it->second) || (ownOnly && !it->second.own)) {
                ++it;
                continue;
            }
            const std::string key = it->first;
            std::shared_ptr<void> item = it->second.item;
            const ResourcePrefetch::Finisher finisher = it->second.own ? it->second.own : finisher_;
            // The workers go on decoding meanwhile; only this thread takes or forgets items.
            lock.unlock();
            const bool done = finisher(item, budget);
            first = false;
            lock.lock();
            auto found = entries_.find(key);
            if (found == entries_.end())
                break;
            found->second.item = std::move(item);
            found->second.finished = done;
            if (!done)
                break;
            if (found->second.own)
                entries_.erase(found);  // nobody takes a caller's own work
            // Searched by key because the old iterator may point to an erased entry; this works
            // whether or not key is still in the map.
            it = entries_.upper_bound(key);
        }
    }

    // Freed by a worker between its decodes; nothing waits for it (Idle, Forget).
    void LetGo(std::shared_ptr<void> item) {
        {
            std::lock_guard lock(mutex_);
            garbage_.push_back(std::move(item));
            StartThreads();
        }
        wake_.notify_one();
    }

    std::uint64_t Finishes() {
        std::lock_guard lock(mutex_);
        return finishes_;
    }

    void Run(ResourcePrefetch::Job work, ResourcePrefetch::Finisher finisher) {
        {
            std::lock_guard lock(mutex_);
            // Sorted ahead of every file: what a frame already draws goes up first.
            std::string key(1, '\x01');
            // Padded to 20 digits, enough for any 64-bit number, so text order matches number
            // order: without the zeros 10 would sort before 9.
            const std::string number = std::to_string(++jobs_);
            key += std::string(20 - number.size(), '0') + number;
            Entry& entry = entries_[key];
            entry.job = std::move(work);
            entry.own = std::move(finisher);
            queue_.push_front(key);
            StartThreads();
        }
        wake_.notify_all();
    }

    void Queue(const std::vector<fs::path>& files) {
        {
            std::lock_guard lock(mutex_);
            if (!decoder_)
                return;
            for (const fs::path& file : files) {
                const std::string key = Key(file);
                // A known key is skipped whatever its stage, so a file waiting to be taken is not
                // decoded twice.
                if (std::find(extensions_.begin(), extensions_.end(), LowerExtension(file)) ==
                        extensions_.end() ||
                    entries_.count(key) != 0)
                    continue;
                entries_[key];
                queue_.push_back(key);
            }
            StartThreads();
        }
        wake_.notify_all();
    }

    // Hands the item over and forgets it. Null means there was no entry or the decode failed, and
    // the caller cannot tell which.
    std::shared_ptr<void> Take(const std::string& key) {
        std::unique_lock lock(mutex_);
        auto it = entries_.find(key);
        if (it == entries_.end())
            return nullptr;
        if (it->second.stage == Stage::Queued) {
            // Wanted now: decoded here rather than behind the files queued before it.
            queue_.erase(std::find(queue_.begin(), queue_.end(), key));
            // Gone before the lock is released, so no worker or second Take starts on the same
            // file.
            entries_.erase(it);
            ResourcePrefetch::Decoder decoder = decoder_;
            lock.unlock();
            return Decode(key, decoder);
        }
        // The entry can vanish during the wait when another Take gets it first; that ends the wait
        // too, with null.
        done_.wait(lock, [&] {
            auto found = entries_.find(key);
            return found == entries_.end() || found->second.stage == Stage::Done;
        });
        it = entries_.find(key);
        if (it == entries_.end())
            return nullptr;
        std::shared_ptr<void> item = std::move(it->second.item);
        entries_.erase(it);
        return item;
    }

    // Done results count as pending until their finisher accepts them; failed ones, and file items
    // while no finisher is set, do not.
    bool Idle() {
        std::lock_guard lock(mutex_);
        if (!queue_.empty() || decoding_ != 0)
            return false;
        return std::none_of(entries_.begin(), entries_.end(),
                            [this](const auto& entry) { return Unfinished(entry.second); });
    }

    void Forget() {
        std::unique_lock lock(mutex_);
        // Emptied first, so the wait covers the decodes under way and not the backlog.
        queue_.clear();
        done_.wait(lock, [&] { return decoding_ == 0; });
        entries_.clear();
    }

private:
    bool Unfinished(const Entry& entry) const {
        return (finisher_ || entry.own) && entry.stage == Stage::Done && entry.item &&
               !entry.finished;
    }

    // Call with mutex_ held. The first work starts all the threads: one fewer than the cores, at
    // most four, so 8 cores give 4 and 2 give 1. An unknown core count is reported as 0 and
    // treated as 2.
    void StartThreads() {
        if (!threads_.empty())
            return;
        const unsigned hardware = std::max(2u, std::thread::hardware_concurrency());
        const unsigned count = std::min(4u, hardware - 1);
        for (unsigned i = 0; i < count; ++i)
            threads_.emplace_back([this] { Work(); });
    }

    static std::shared_ptr<void> Decode(const std::string& key,
                                        const ResourcePrefetch::Decoder& decoder) {
        ResourceFile file;
        file.file = key;
        file.extension = LowerExtension(file.file);
        std::ifstream in(file.file, std::ios::binary);
        if (!in || !decoder)
            return nullptr;
        file.bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        try {
            return decoder(file);
        } catch (const std::exception&) {
            return nullptr;  // the loader reads the file again and tells the failure
        }
    }

    static std::shared_ptr<void> RunJob(const ResourcePrefetch::Job& job) {
        try {
            return job();
        } catch (const std::exception&) {
            return nullptr;
        }
    }

    void Work() {
        std::unique_lock lock(mutex_);
        for (;;) {
            wake_.wait(lock, [&] { return stop_ || !queue_.empty() || !garbage_.empty(); });
            if (stop_)
                return;
            if (!garbage_.empty()) {
                std::shared_ptr<void> item = std::move(garbage_.front());
                garbage_.pop_front();
                lock.unlock();
                // Destroyed with the lock off, so a slow destructor does not hold up the other
                // threads.
                item.reset();
                lock.lock();
                continue;
            }
            const std::string key = queue_.front();
            queue_.pop_front();
            Entry& entry = entries_[key];
            entry.stage = Stage::Decoding;
            // Counted while the lock is off, so Forget and Idle see work that is no longer in
            // queue_.
            ++decoding_;
            // Copied under the lock, so a SetDecoder call meanwhile cannot replace the function in
            // use.
            ResourcePrefetch::Decoder decoder = decoder_;
            ResourcePrefetch::Job job = std::move(entry.job);
            lock.unlock();
            std::shared_ptr<void> item = job ? RunJob(job) : Decode(key, decoder);
            lock.lock();
            --decoding_;
            if (auto it = entries_.find(key); it != entries_.end()) {
                it->second.stage = Stage::Done;
                it->second.item = std::move(item);
            }
            // Wakes every waiter, as Take calls wait for different keys and Forget for the count
            // to reach zero.
            done_.notify_all();
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable done_;
    std::deque<std::string> queue_;
    std::deque<std::shared_ptr<void>> garbage_;
    // Ordered, which gives Finish its sequence: jobs by number, then files by path.
    std::map<std::string, Entry> entries_;
    std::vector<std::string> extensions_;
    ResourcePrefetch::Decoder decoder_;
    ResourcePrefetch::Finisher finisher_;
    std::vector<std::thread> threads_;
    int decoding_ = 0;
    std::uint64_t jobs_ = 0;
    std::uint64_t finishes_ = 0;
    bool stop_ = false;
};

Pool& Shared() {
    static Pool pool;
    return pool;
}

}  // namespace

void ResourcePrefetch::SetDecoder(std::vector<std::string> extensions, Decoder decoder,
                                  Finisher finisher) {
    Shared().SetDecoder(std::move(extensions), std::move(decoder), std::move(finisher));
}

void ResourcePrefetch::Finish(std::size_t budget) {
    Shared().Finish(budget, false);
}

void ResourcePrefetch::FinishOwn(std::size_t budget) {
    Shared().Finish(budget, true);
}

std::uint64_t ResourcePrefetch::Finishes() {
    return Shared().Finishes();
}

void ResourcePrefetch::Folders(const std::vector<std::string>& folders) {
    const fs::path root = Resources::Root();
    std::vector<fs::path> files;
    for (const std::string& folder : folders) {
        // The error_code forms report failure instead of throwing, so a missing folder is skipped
        // and a failed walk just ends early.
        std::error_code ec;
        const fs::path dir = root / folder;
        if (folder.find("..") != std::string::npos || !fs::is_directory(dir, ec))
            continue;
        for (auto it = fs::recursive_directory_iterator(dir, ec);
             !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
            if (it->is_regular_file(ec))
                files.push_back(it->path());
        }
    }
    // Directory order is unspecified; sorting makes the queue order repeatable. Files found twice
    // through overlapping folders are dropped in Queue.
    std::sort(files.begin(), files.end());
    Shared().Queue(files);
}

void ResourcePrefetch::Run(Job work, Finisher finisher) {
    Shared().Run(std::move(work), std::move(finisher));
}

void ResourcePrefetch::LetGo(std::shared_ptr<void> item) {
    if (item != nullptr)
        Shared().LetGo(std::move(item));
}

std::shared_ptr<void> ResourcePrefetch::Take(const fs::path& file) {
    return Shared().Take(Key(file));
}

bool ResourcePrefetch::Idle() {
    return Shared().Idle();
}

void ResourcePrefetch::Forget() {
    Shared().Forget();
}

}  // namespace engine
