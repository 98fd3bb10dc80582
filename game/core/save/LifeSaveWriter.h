#pragma once
// The background writer of autosaves and of every other change to the profile. The main thread
// hands it a snapshot of the life (a copy taken between two frames), or a change to apply to the
// profile, and goes on; the writer thread reads, changes, serialises, compresses, writes, syncs
// and renames through an ordinary LifeSaveStore. One job is in flight at a time and jobs are never
// reordered. A life snapshot queued right behind another waiting one replaces it (it holds
// everything the older one did); profile changes each run, on the newest profile, so that two
// writers touching different fields never undo each other.
//
// Every store operation of the main thread first waits until the writer is idle, so the disk is
// touched by one thread at a time and a read always sees the newest save. Outcomes come back to
// the main thread, which logs failures and tells the player.

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/files/FileSystem.h"
#include "game/core/life/RentalGameState.h"
#include "game/core/save/LifeSaveProfile.h"
#include "game/core/save/SaveError.h"

namespace kv {

class LifeSaveWriter {
public:
    struct Outcome {
        bool ok = true;
        std::string error;                  // the failure's message
        std::vector<std::string> warnings;  // what the store warned about on the way
    };

    // The profile as a change job found it, handed to a merge on the writer thread.
    struct ProfileRead {
        LifeSaveProfile profile;  // the newest profile (a new one without a file)
        bool fileExists = false;
        // Set when the file could not be read; `profile` is then a new profile.
        std::optional<SaveError> failure;
    };
    // What a profile job did, delivered on the main thread.
    struct ProfileOutcome {
        bool ok = true;
        bool written = false;  // the change asked for a write and the file now holds it
        std::string error;
        std::optional<SaveErrorKind> errorKind;
        std::vector<std::string> warnings;
        LifeSaveProfile profile;  // as changed (as read when the job failed before the change)
        bool fileExists = false;  // after the job
        engine::DateTime lastWriteUtc;  // of the save file after the job (zero without one)
    };
    // Changes the profile in place; true asks for it to be written. Throwing fails the job and
    // writes nothing.
    using ProfileChange = std::function<bool(LifeSaveProfile&)>;
    using ProfileMerge = std::function<bool(ProfileRead&)>;
    using ProfileDone = std::function<void(const ProfileOutcome&)>;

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
    // Reads the newest profile in `directory`, applies `change` and writes the result, all on the
    // writer thread behind everything queued before. A file that cannot be read fails the job
    // untouched. `done` (may be empty) runs on the main thread once the job finished.
    void QueueProfileChange(std::string directory, engine::FileSystem& files, ProfileChange change,
                            ProfileDone done);
    // As QueueProfileChange, but the merge also sees a read failure and decides itself whether
    // the new profile it then holds replaces the file.
    void QueueProfileMerge(std::string directory, engine::FileSystem& files, ProfileMerge merge,
                           ProfileDone done);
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
        std::optional<RentalGameState> life;  // a life snapshot, else a profile merge
        ProfileMerge merge;
        ProfileDone done;
    };
    void Push(Job job);
    void Run();
    static Outcome Write(Job& job);
    static ProfileOutcome WriteProfile(Job& job);

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<Job> waiting_;
    bool inFlight_ = false;
    bool stopping_ = false;
    std::uint64_t finished_ = 0;
    std::vector<Outcome> outcomes_;
    std::thread thread_;
    std::thread::id threadId_;
};

}  // namespace kv
