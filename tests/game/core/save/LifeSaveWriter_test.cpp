#include "game/core/save/LifeSaveWriter.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>
#include <vector>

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

    void Close() {
        std::lock_guard lock(mutex_);
        open_ = false;
    }
    void Open() {
        {
            std::lock_guard lock(mutex_);
            open_ = true;
        }
        changed_.notify_all();
    }
    // Waits until a write is held at the closed gate.
    void AwaitHeldWrite() {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [this] { return held_; });
    }
    std::vector<std::int64_t> StoredMoney() {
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
        changed_.notify_all();
        changed_.wait(lock, [this] { return open_; });
        held_ = false;
        return memory.WriteAll(p, data);
    }
    engine::FileResult ReplaceAtomic(const std::string& temp, const std::string& target) override {
        engine::FileResult r = memory.ReplaceAtomic(temp, target);
        if (r) {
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
    bool open_ = true;
    bool held_ = false;
    std::vector<std::int64_t> stored_;
};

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
    ASSERT_TRUE(memory.ReadAll(LifeSaveStore(kDir, memory).SavePath(), before).Ok());

    faulty.FailAlways(engine::FileOp::WriteAll);  // the disk is full
    writer.Queue(kDir, faulty, LifeWith(200));
    writer.Flush();
    std::vector<LifeSaveWriter::Outcome> outcomes;
    writer.TakeOutcomes(outcomes);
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
    writer.Queue(kDir, memory, LifeWith(100));
    writer.Flush();
    const std::string path = LifeSaveStore(kDir, memory).SavePath();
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
    LifeSaveWriter::Shared().Flush();
    disk.Close();
    LifeSaveWriter::Shared().Queue(kDir, disk, LifeWith(4321));
    disk.AwaitHeldWrite();
    disk.Open();
    // Reading right away still sees the queued save: the read waits for the writer.
    LifeSaveStore store(kDir, disk, [](const std::string&) {});
    EXPECT_EQ(store.Load().money, 4321);
    std::vector<LifeSaveWriter::Outcome> drained;
    LifeSaveWriter::Shared().TakeOutcomes(drained);
}

}  // namespace
}  // namespace kv
