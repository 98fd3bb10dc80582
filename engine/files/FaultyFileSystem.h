#pragma once
// A test double that passes calls to another file system and fails chosen ones, to show how
// save code behaves on a full disk, a yanked card or a locked file. Safe to use from two threads.

#include <array>
#include <cstddef>
#include <mutex>
#include <optional>
#include <vector>

#include "engine/files/FileSystem.h"

namespace engine {

enum class FileOp {
    ReadAll,
    WriteAll,
    ReplaceAtomic,
    Move,
    Delete,
    CreateDirectories,
    LastWriteTimeUtc,
};

class FaultyFileSystem final : public FileSystem {
public:
    explicit FaultyFileSystem(FileSystem& inner) : inner_(inner) {}

    // The nth call of `op` from now (1 = the next one) fails with `error` without reaching the
    // wrapped file system.
    void FailNth(FileOp op, int nth, FileError error = FileError::Io);
    // Every call of `op` from now fails.
    void FailAlways(FileOp op, FileError error = FileError::Io);
    // The nth WriteAll from now stores only the first `bytesKept` bytes (creating or truncating
    // the file as usual) and then fails with `error`: a disk that fills up mid-write.
    void FailWritePartway(int nth, std::size_t bytesKept, FileError error = FileError::Io);
    // Forgets every planned failure (the call counts stay).
    void Heal();

    // Calls of `op` so far, failed ones included.
    int Calls(FileOp op) const {
        std::lock_guard lock(mutex_);
        return calls_[Index(op)];
    }

    FileResult ReadAll(const std::string& path, Bytes& out) override;
    FileResult WriteAll(const std::string& path, ByteView data) override;
    FileResult ReplaceAtomic(const std::string& tempPath, const std::string& targetPath) override;
    FileResult Move(const std::string& from, const std::string& to) override;
    FileResult Delete(const std::string& path) override;
    bool Exists(const std::string& path) override { return inner_.Exists(path); }
    FileResult CreateDirectories(const std::string& path) override;
    FileResult LastWriteTimeUtc(const std::string& path, DateTime& out) override;

private:
    struct Fault {
        FileOp op;
        int atCall;  // 0 = every call
        FileError error;
        bool partial;
        std::size_t bytesKept;
    };

    static std::size_t Index(FileOp op) { return static_cast<std::size_t>(op); }
    // Counts the call and returns the fault that applies to it, if any.
    std::optional<Fault> Next(FileOp op);
    static FileResult Injected(const Fault& fault, const char* what, const std::string& path);

    FileSystem& inner_;
    // Saves may run on a writer thread while a test plans the next fault.
    mutable std::mutex mutex_;
    std::array<int, 7> calls_{};
    std::vector<Fault> faults_;
};

}  // namespace engine
