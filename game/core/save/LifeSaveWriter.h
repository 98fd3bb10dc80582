#pragma once
// The background writer of autosaves. The main thread hands it a snapshot of the life (a copy
// taken between two frames) and goes on; the writer thread serialises, compresses, writes, syncs
// and renames it through an ordinary LifeSaveStore. One save is in flight at a time and at most
// one waits behind it: a newer snapshot replaces the waiting one (it holds everything the older
// one did), and saves are never reordered.
//
// Every store operation of the main thread first waits until the writer is idle, so the disk is
// touched by one thread at a time and a read always sees the newest save. Outcomes come back to
// the main thread, which logs failures and tells the player.

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/files/FileSystem.h"
#include "game/core/life/RentalGameState.h"

namespace kv {

class LifeSaveWriter {
public:
    struct Outcome {
        bool ok = true;
        std::string error;                  // the failure's message
        std::vector<std::string> warnings;  // what the store warned about on the way
    };

    // The one writer of the process (its thread starts with the first queued save).
    static LifeSaveWriter& Shared();

    LifeSaveWriter() = default;
    // Finishes what is queued, then stops the thread.
    ~LifeSaveWriter();
    LifeSaveWriter(const LifeSaveWriter&) = delete;
    LifeSaveWriter& operator=(const LifeSaveWriter&) = delete;

    // Saves `life` (a living one) into the profile in `directory` on the writer thread, as
    // LifeSaveStore::Save(life) would. `files` must outlive the save (Flush before dropping it).
    void Queue(std::string directory, engine::FileSystem& files, RentalGameState life);
    // Waits until no save is in flight or waiting. Does nothing on the writer thread itself.
    void Flush();
    bool OnWriterThread() const;
    // True while a save is in flight or waiting.
    bool Busy() const;

    // Saves finished since the last call, oldest first (moved into `out`). Allocation-free
    // when nothing finished.
    void TakeOutcomes(std::vector<Outcome>& out);
    // Counts finished saves; a cheap check before TakeOutcomes.
    std::uint64_t Finished() const;

private:
    struct Job {
        std::string directory;
        engine::FileSystem* files = nullptr;
        RentalGameState life;
    };
    void Run();
    static Outcome Write(Job& job);

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::optional<Job> waiting_;
    bool inFlight_ = false;
    bool stopping_ = false;
    std::uint64_t finished_ = 0;
    std::vector<Outcome> outcomes_;
    std::thread thread_;
    std::thread::id threadId_;
};

}  // namespace kv
