// A real process killed while it saves over and over: whatever moment the kill hits, the save
// file left behind is a whole one.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/files/RealFileSystem.h"
#include "game/core/life/RentalGameState.h"
#include "game/core/save/LifeSaveStore.h"
#include "game/core/save/LifeSaveWriter.h"
#include "tests/game/core/save/SaveTestSupport.h"

namespace kv {
namespace {

// The bulk of save number n: some hundred kilobytes that gzip cannot shrink much, so
// that writing the file takes long enough to be hit.
std::string BulkText(long n) {
    std::string pad(150'000 + n % 997, ' ');
    std::uint32_t x = static_cast<std::uint32_t>(n) * 2654435761u + 1;
    for (char& c : pad) {
        x = x * 1664525u + 1013904223u;
        c = static_cast<char>('a' + (x >> 28));
    }
    return std::to_string(n) + ":" + pad;
}

// The real disk, but files are written a few kilobytes at a time with a pause after each
// piece, so that most kills land in the middle of writing a file.
class SlowDisk final : public engine::FileSystem {
public:
    engine::FileResult ReadAll(const std::string& path, engine::Bytes& out) override {
        return disk_.ReadAll(path, out);
    }
    engine::FileResult WriteAll(const std::string& path, engine::ByteView data) override {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        for (std::size_t at = 0; at < data.size() && out; at += kPiece) {
            const std::size_t n = std::min(kPiece, data.size() - at);
            out.write(reinterpret_cast<const char*>(data.data() + at),
                      static_cast<std::streamsize>(n));
            out.flush();
            std::this_thread::sleep_for(std::chrono::microseconds(300));
        }
        if (!out)
            return engine::FileResult::Failure(engine::FileError::Io, "write " + path);
        return engine::FileResult::Success();
    }
    engine::FileResult ReplaceAtomic(const std::string& temp, const std::string& target) override {
        return disk_.ReplaceAtomic(temp, target);
    }
    engine::FileResult Move(const std::string& from, const std::string& to) override {
        return disk_.Move(from, to);
    }
    engine::FileResult Delete(const std::string& path) override { return disk_.Delete(path); }
    bool Exists(const std::string& path) override { return disk_.Exists(path); }
    engine::FileResult CreateDirectories(const std::string& path) override {
        return disk_.CreateDirectories(path);
    }
    engine::FileResult LastWriteTimeUtc(const std::string& path, engine::DateTime& out) override {
        return disk_.LastWriteTimeUtc(path, out);
    }

private:
    static constexpr std::size_t kPiece = 4096;
    engine::RealFileSystem disk_;
};

// Saves over and over, on the calling thread or by handing snapshots to a background writer
// (as the autosave does) while the "frame" goes on.
[[noreturn]] void SaveForever(const std::string& dir, bool background) {
    SlowDisk disk;
    LifeSaveStore store(dir, disk, [](const std::string&) {});
    LifeSaveWriter writer;  // the shared one's thread did not survive the fork
    RentalGameState state;
    for (long n = 1;; ++n) {
        state.money = static_cast<std::int32_t>(n);
        // A field no rule reads carries the bulk.
        state.derodeReturnScene = BulkText(n);
        if (background) {
            writer.Queue(dir, disk, state.Copy());
            std::this_thread::sleep_for(std::chrono::microseconds(500));
            std::vector<LifeSaveWriter::Outcome> outcomes;
            writer.TakeOutcomes(outcomes);
            for (const LifeSaveWriter::Outcome& o : outcomes) {
                if (!o.ok)
                    _exit(3);
            }
            continue;
        }
        try {
            store.Save(state);
        } catch (...) {
            _exit(3);
        }
    }
}

class SaveCrash : public ::testing::TestWithParam<bool> {};

TEST_P(SaveCrash, AProcessKilledWhileSavingLeavesALoadableFile) {
    save_test::ScratchDir dir;
    engine::RealFileSystem disk;
    LifeSaveStore store(dir.path(), disk);
    long lastSeen = 0;
    for (int round = 0; round < 20; ++round) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0)
            SaveForever(dir.path(), GetParam());
        // Wait for its first save, then hit it at a different moment every round.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!save_test::FileExists(store.SavePath()) &&
               std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        std::this_thread::sleep_for(std::chrono::microseconds(1'000 + 1'700 * round));
        ASSERT_EQ(::kill(child, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the saving process stopped by itself: " << status;

        ASSERT_TRUE(store.Exists()) << "round " << round;
        const RentalGameState loaded = store.Load();
        EXPECT_GT(loaded.money, 0);
        EXPECT_TRUE(loaded.derodeReturnScene == BulkText(loaded.money))
            << "save " << loaded.money << " came back changed";
        lastSeen = loaded.money;
    }
    EXPECT_GT(lastSeen, 0);
    // A temporary file torn by the last kill goes with the next save.
    RentalGameState state;
    store.Save(state);
    EXPECT_TRUE(save_test::TempFiles(dir.path()).empty());
}

INSTANTIATE_TEST_SUITE_P(Saving, SaveCrash, ::testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& i) {
                             return i.param ? "BackgroundWriter" : "CallingThread";
                         });

}  // namespace
}  // namespace kv
