/*
 * Checks that lives and profile changes queued on a background writer reach the disk in order, and
 * that a failed one leaves the file as it was. Queue and its relatives return before the disk is
 * touched; Flush waits for the work. Outcomes of lives are then fetched with TakeOutcomes, while
 * those of profile changes arrive through callbacks that run when the main thread is drained. The
 * ordering tests hold the first write at a gate so that later requests pile up behind it, and must
 * open the gate before flushing, since Flush would otherwise wait for a write that cannot end.
 */
#include "game/core/save/LifeSaveWriter.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>
#include <vector>

#include "engine/core/MainThread.h"
#include "engine/files/FaultyFileSystem.h"
#include "engine/files/MemoryFileSystem.h"
#include "game/core/save/LifeSaveStore.h"

namespace kv {
namespace {

constexpr const char* kDir = "/data";

// An in-memory disk whose file writes wait at a gate until the test opens it, and which keeps
// the money of every life it stored, in order.
class GatedDisk final : public engine::FileSystem {
public:
    GatedDisk() { memory.CreateDirectories(kDir); }

    // Stops the next write to arrive; one already past the gate is not affected.
    void Close() {
        std::lock_guard lock(mutex_);
        open_ = false;
    }
    void Open() {
        {
            std::lock_guard lock(mutex_);
            open_ = true;
        }
        // Notified after the lock is released, so the woken writer does not at once block on it.
        changed_.notify_all();
    }
    // Waits until a write is held at the closed gate.
    void AwaitHeldWrite() {
        std::unique_lock lock(mutex_);
        // Works only after Close. With the gate open, WriteAll sets and clears held_ without
        // giving up the lock, so the waiting test would never see it true.
        changed_.wait(lock, [this] { return held_; });
    }
    std::vector<std::int64_t> StoredMoney() {
        // The list is copied under the lock because the writer's thread appends to it.
        std::vector<std::int64_t> out;
        std::lock_guard lock(mutex_);
        out = stored_;
        return out;
    }

    engine::FileResult ReadAll(const std::string& p, engine::Bytes& out) override {
        return memory.ReadAll(p, out);
    }
    engine::FileResult WriteAll(const std::string& p, engine::ByteView data) override {
        std::unique_lock lock(mutex_);
        held_ = true;
        // One condition variable serves two waits, the test's for held_ and the writer's for
        // open_, hence notify_all. The wait below gives up the mutex, which lets Open and
        // AwaitHeldWrite get in.
        changed_.notify_all();
        changed_.wait(lock, [this] { return open_; });
        held_ = false;
        return memory.WriteAll(p, data);
    }
    // A save counts as stored once its temporary file has replaced the target, so the money is
    // recorded here and not in WriteAll. A profile change that keeps the life passes here too and
    // records the same money again.
    engine::FileResult ReplaceAtomic(const std::string& temp, const std::string& target) override {
        engine::FileResult r = memory.ReplaceAtomic(temp, target);
        if (r) {
            // Reads from the inner memory, so the check does not go back through this disk.
            LifeSaveStore store(kDir, memory, [](const std::string&) {});
            std::lock_guard lock(mutex_);
            stored_.push_back(store.Load().money);
        }
        return r;
    }
    engine::FileResult Move(const std::string& a, const std::string& b) override {
        return memory.Move(a, b);
    }
    engine::FileResult Delete(const std::string& p) override { return memory.Delete(p); }
    bool Exists(const std::string& p) override { return memory.Exists(p); }
    engine::FileResult CreateDirectories(const std::string& p) override {
        return memory.CreateDirectories(p);
    }
    engine::FileResult LastWriteTimeUtc(const std::string& p, engine::DateTime& out) override {
        return memory.LastWriteTimeUtc(p, out);
    }

    engine::MemoryFileSystem memory;

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    // Open from the start: a test that never calls Close sees an ordinary disk.
    bool open_ = true;
    bool held_ = false;
    std::vector<std::int64_t> stored_;
};

// The money serves as a label by which the tests tell one snapshot from another.
RentalGameState LifeWith(std::int32_t money) {
    RentalGameState s;
    s.money = money;
    return s;
}

TEST(LifeSaveWriter, OneSaveInFlightTheNewestWaitingAndNothingReordered) {
    GatedDisk disk;
    LifeSaveWriter writer;
    disk.Close();
    writer.Queue(kDir, disk, LifeWith(1));
    disk.AwaitHeldWrite();  // the first save is on the disk, the caller long gone on
    EXPECT_TRUE(writer.Busy());
    for (std::int32_t money : {2, 3, 4})
        writer.Queue(kDir, disk, LifeWith(money));
    disk.Open();
    writer.Flush();
    EXPECT_FALSE(writer.Busy());
    // The waiting snapshots 2 and 3 gave way to 4; the older never lands after the newer.
    EXPECT_EQ(disk.StoredMoney(), (std::vector<std::int64_t>{1, 4}));
    std::vector<LifeSaveWriter::Outcome> outcomes;
    writer.TakeOutcomes(outcomes);
    // Four saves were queued but only two ran: a snapshot that gave way to a newer one yields no
    // outcome.
    ASSERT_EQ(outcomes.size(), 2u);
    EXPECT_TRUE(outcomes[0].ok && outcomes[1].ok);
}

TEST(LifeSaveWriter, AFailedSaveComesBackAndLeavesThePreviousFile) {
    engine::MemoryFileSystem memory;
    memory.CreateDirectories(kDir);
    engine::FaultyFileSystem faulty(memory);
    LifeSaveWriter writer;
    writer.Queue(kDir, faulty, LifeWith(100));
    writer.Flush();
    engine::Bytes before;
    // Read from the inner memory, so the comparison does not depend on the faults planned later.
    ASSERT_TRUE(memory.ReadAll(LifeSaveStore(kDir, memory).SavePath(), before).Ok());

    // Set only after the first save has been flushed, so there is a good file to preserve.
    faulty.FailAlways(engine::FileOp::WriteAll);  // the disk is full
    writer.Queue(kDir, faulty, LifeWith(200));
    writer.Flush();
    std::vector<LifeSaveWriter::Outcome> outcomes;
    writer.TakeOutcomes(outcomes);
    // Nothing was taken after the first Flush, so both outcomes are still there, in the order of
    // queueing.
    ASSERT_EQ(outcomes.size(), 2u);
    EXPECT_TRUE(outcomes[0].ok);
    EXPECT_FALSE(outcomes[1].ok);
    EXPECT_FALSE(outcomes[1].error.empty());
    engine::Bytes after;
    ASSERT_TRUE(memory.ReadAll(LifeSaveStore(kDir, memory).SavePath(), after).Ok());
    EXPECT_EQ(after, before);
}

TEST(LifeSaveWriter, AFileChangedBehindTheGamesBackIsCheckedAgainAndNotOverwritten) {
    // The writer trusts the profile it wrote only while the file still holds its bytes.
    engine::MemoryFileSystem memory;
    memory.CreateDirectories(kDir);
    LifeSaveWriter writer;
    // Gives the writer a profile of its own that it could go on using for the next save.
    writer.Queue(kDir, memory, LifeWith(100));
    writer.Flush();
    const std::string path = LifeSaveStore(kDir, memory).SavePath();
    // Begins with the right magic, so a check of the first four bytes alone would accept it.
    const engine::Bytes garbage = engine::ToBytes("KVN2 not a gzip stream");
    ASSERT_TRUE(memory.WriteAll(path, garbage).Ok());

    writer.Queue(kDir, memory, LifeWith(200));
    writer.Flush();
    std::vector<LifeSaveWriter::Outcome> outcomes;
    writer.TakeOutcomes(outcomes);
    ASSERT_EQ(outcomes.size(), 2u);
    EXPECT_FALSE(outcomes[1].ok) << "an unreadable file is never replaced by an autosave";
    engine::Bytes now;
    ASSERT_TRUE(memory.ReadAll(path, now).Ok());
    EXPECT_EQ(now, garbage);
}

TEST(LifeSaveWriter, AStoreOperationWaitsForTheSaveInFlight) {
    GatedDisk disk;
    // The shared writer is used here because it is the one store operations wait for. Flushing
    // first makes sure the save held at the gate is this test's own.
    LifeSaveWriter::Shared().Flush();
    disk.Close();
    LifeSaveWriter::Shared().Queue(kDir, disk, LifeWith(4321));
    disk.AwaitHeldWrite();
    // Has to come before Load, which waits for the writer: with the gate closed it would never
    // return.
    disk.Open();
    // Reading right away still sees the queued save: the read waits for the writer.
    LifeSaveStore store(kDir, disk, [](const std::string&) {});
    EXPECT_EQ(store.Load().money, 4321);
    // Takes the outcome away so that it does not stay in the shared writer for whoever uses it
    // next.
    std::vector<LifeSaveWriter::Outcome> drained;
    LifeSaveWriter::Shared().TakeOutcomes(drained);
}

// Runs the finished jobs' callbacks as the engine's frame would.
std::vector<LifeSaveWriter::ProfileOutcome> Delivered(
    LifeSaveWriter& writer, std::vector<LifeSaveWriter::ProfileOutcome>& seen) {
    // The order matters: a callback can be drained only after its job has finished and posted it.
    writer.Flush();
    engine::MainThread::Drain();
    return seen;
}

LifeSaveWriter::ProfileDone Into(std::vector<LifeSaveWriter::ProfileOutcome>& seen) {
    // Keeps a reference to the test's vector, which therefore has to outlive the drain that runs
    // the callback.
    return [&seen](const LifeSaveWriter::ProfileOutcome& o) { seen.push_back(o); };
}

TEST(LifeSaveWriterProfile, ChangesApplyToTheNewestProfileAndKeepEachOthersFields) {
    engine::MemoryFileSystem memory;
    memory.CreateDirectories(kDir);
    LifeSaveWriter writer;
    std::vector<LifeSaveWriter::ProfileOutcome> seen;
    // The four requests interleave lives and changes: each must build on the result of the one
    // before, so the 900 queued last may not bring back a profile without the preferences and the
    // receipt.
    writer.Queue(kDir, memory, LifeWith(700));
    writer.QueueProfileChange(
        kDir, memory,
        [](LifeSaveProfile& p) {
            p.preferences.music = 0.25f;
            return true;
        },
        Into(seen));
    writer.QueueProfileChange(
        kDir, memory,
        [](LifeSaveProfile& p) {
            p.SetPending(CashAidReceipt{"aid-1", 5000});
            return true;
        },
        Into(seen));
    writer.Queue(kDir, memory, LifeWith(900));
    EXPECT_TRUE(seen.empty()) << "outcomes wait for the main thread";

    // Only the two changes report here; the two lives have their outcomes in TakeOutcomes.
    ASSERT_EQ(Delivered(writer, seen).size(), 2u);
    EXPECT_TRUE(seen[0].ok && seen[0].written && seen[1].ok && seen[1].written);
    EXPECT_FLOAT_EQ(seen[1].profile.preferences.music, 0.25f) << "the second saw the first";
    EXPECT_TRUE(seen[1].fileExists);
    EXPECT_NE(seen[1].lastWriteUtc.Ticks(), 0);

    LifeSaveStore store(kDir, memory, [](const std::string&) {});
    const LifeSaveProfile now = store.ReadProfile();
    EXPECT_FLOAT_EQ(now.preferences.music, 0.25f);
    EXPECT_EQ(now.Pending(), (CashAidReceipt{"aid-1", 5000}));
    EXPECT_EQ(store.Load().money, 900) << "the later snapshot kept both changes";
}

TEST(LifeSaveWriterProfile, ASnapshotNeverJumpsOverAWaitingChange) {
    GatedDisk disk;
    LifeSaveWriter writer;
    std::vector<LifeSaveWriter::ProfileOutcome> seen;
    disk.Close();
    writer.Queue(kDir, disk, LifeWith(1));
    disk.AwaitHeldWrite();
    writer.Queue(kDir, disk, LifeWith(2));
    // Writes the profile with its life unchanged, which is why the disk records the money 2 a
    // second time.
    writer.QueueProfileChange(
        kDir, disk,
        [](LifeSaveProfile& p) {
            p.preferences.effects = 0.5f;
            return true;
        },
        Into(seen));
    // Cannot replace the waiting 2, because the change stands between them.
    writer.Queue(kDir, disk, LifeWith(3));
    writer.Queue(kDir, disk, LifeWith(4));
    disk.Open();
    Delivered(writer, seen);
    // 2 lands before the change that was queued after it; 3 gives way to 4 behind the change.
    EXPECT_EQ(disk.StoredMoney(), (std::vector<std::int64_t>{1, 2, 2, 4}));
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_TRUE(seen[0].written);
}

TEST(LifeSaveWriterProfile, FailuresLeaveTheFileAsItWas) {
    struct Case {
        const char* name;
        bool breakDisk;   // every write fails as on a full disk
        bool garbleFile;  // the file holds bytes that are not a save
        bool throwInChange;
        // The change returns false, which asks for no write. This is not a failure: the outcome is
        // ok, with written false and no error text.
        bool declineChange;
        bool wantOk;
    };
    const Case cases[] = {
        {"disk full", true, false, false, false, false},
        {"unreadable file", false, true, false, false, false},
        {"change throws", false, false, true, false, false},
        {"change declines", false, false, false, true, true},
    };
    for (const Case& c : cases) {
        engine::MemoryFileSystem memory;
        memory.CreateDirectories(kDir);
        engine::FaultyFileSystem faulty(memory);
        LifeSaveWriter writer;
        // A healthy save comes first in each case, so there are bytes to compare with once the
        // trouble is set up.
        writer.Queue(kDir, faulty, LifeWith(100));
        writer.Flush();
        const std::string path = LifeSaveStore(kDir, memory).SavePath();
        if (c.garbleFile) {
            ASSERT_TRUE(memory.WriteAll(path, engine::ToBytes("KVN2 not a gzip stream")).Ok());
        }
        engine::Bytes before;
        ASSERT_TRUE(memory.ReadAll(path, before).Ok());
        if (c.breakDisk)
            faulty.FailAlways(engine::FileOp::WriteAll);

        std::vector<LifeSaveWriter::ProfileOutcome> seen;
        writer.QueueProfileChange(
            kDir, faulty,
            [&c](LifeSaveProfile& p) {
                if (c.throwInChange)
                    throw std::runtime_error("broken change");
                // Edits the profile even when it then declines, so the unchanged file shows that
                // the edit was thrown away.
                p.preferences.music = 0.1f;
                return !c.declineChange;
            },
            Into(seen));
        ASSERT_EQ(Delivered(writer, seen).size(), 1u) << c.name;
        EXPECT_EQ(seen[0].ok, c.wantOk) << c.name;
        EXPECT_FALSE(seen[0].written) << c.name;
        EXPECT_EQ(seen[0].error.empty(), c.wantOk) << c.name;
        // The kind is checked only here, where it tells broken content apart from a disk that
        // refuses.
        if (c.garbleFile) {
            EXPECT_EQ(seen[0].errorKind, SaveErrorKind::InvalidData) << c.name;
        }
        engine::Bytes after;
        ASSERT_TRUE(memory.ReadAll(path, after).Ok());
        EXPECT_EQ(after, before) << c.name;
    }
}

TEST(LifeSaveWriterProfile, AMergeSeesAnUnreadableFileAndMayReplaceIt) {
    engine::MemoryFileSystem memory;
    memory.CreateDirectories(kDir);
    const std::string path = LifeSaveStore(kDir, memory).SavePath();
    ASSERT_TRUE(memory.WriteAll(path, engine::ToBytes("KVN2 not a gzip stream")).Ok());
    LifeSaveWriter writer;
    std::vector<LifeSaveWriter::ProfileOutcome> seen;
    bool sawFailure = false;
    // Unlike a change, which ends in InvalidData on such a file, a merge is still called and gets
    // the failure to judge for itself.
    writer.QueueProfileMerge(
        kDir, memory,
        [&sawFailure](LifeSaveWriter::ProfileRead& read) {
            // Recorded in a flag and checked after the flush. fileExists tells a broken file from
            // one that is not there.
            sawFailure =
                read.failure.has_value() && read.failure->IsUnreadableData() && read.fileExists;
            // The owner is set on the profile that came with the failure, and returning true lets
            // it replace the broken file.
            read.profile.owner = "player-1";
            return true;
        },
        Into(seen));
    ASSERT_EQ(Delivered(writer, seen).size(), 1u);
    EXPECT_TRUE(sawFailure);
    EXPECT_TRUE(seen[0].ok && seen[0].written);
    EXPECT_EQ(LifeSaveStore(kDir, memory, [](const std::string&) {}).ReadProfile().owner,
              "player-1");
}

}  // namespace
}  // namespace kv
