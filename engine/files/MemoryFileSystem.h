#pragma once
// A file system held in memory, for tests that must not touch the disk. It keeps the rules of
// the real one that callers depend on: a file needs its parent directory, Move never
// overwrites, a missing file reads as Missing, a directory cannot be read or written as a
// file. Paths are compared as written (no "." or ".." folding); "/" always exists.

#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/files/FileSystem.h"

namespace engine {

class MemoryFileSystem final : public FileSystem {
public:
    MemoryFileSystem();

    FileResult ReadAll(const std::string& path, Bytes& out) override;
    FileResult WriteAll(const std::string& path, ByteView data) override;
    FileResult ReplaceAtomic(const std::string& tempPath, const std::string& targetPath) override;
    FileResult Move(const std::string& from, const std::string& to) override;
    FileResult Delete(const std::string& path) override;
    bool Exists(const std::string& path) override;
    FileResult CreateDirectories(const std::string& path) override;
    FileResult LastWriteTimeUtc(const std::string& path, DateTime& out) override;

    // The clock stamped on each write (UtcNow by default); tests may fix it.
    void SetClock(DateTime now) {
        fixedClock_ = now;
        hasFixedClock_ = true;
    }

private:
    struct File {
        Bytes data;
        DateTime written;
    };

    static std::string Normalise(const std::string& path);
    static std::string Parent(const std::string& path);
    FileResult CheckParent(const std::string& path, const char* action) const;
    DateTime Now() const { return hasFixedClock_ ? fixedClock_ : DateTime::UtcNow(); }

    std::map<std::string, File> files_;
    std::set<std::string> directories_;
    DateTime fixedClock_;
    bool hasFixedClock_ = false;
};

}  // namespace engine
