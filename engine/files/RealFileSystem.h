/*
 * Declares the FileSystem implementation whose calls go straight to the operating system; it has
 * no fields, so nothing is remembered between calls, and a failed system call comes back as a
 * FileResult or, from Exists, as false.
 */
#pragma once
// The POSIX disk.

#include "engine/files/FileSystem.h"

namespace engine {

class RealFileSystem final : public FileSystem {
public:
    FileResult ReadAll(const std::string& path, Bytes& out) override;
    FileResult WriteAll(const std::string& path, ByteView data) override;
    FileResult ReplaceAtomic(const std::string& tempPath, const std::string& targetPath) override;
    FileResult Move(const std::string& from, const std::string& to) override;
    FileResult Delete(const std::string& path) override;
    bool Exists(const std::string& path) override;
    FileResult CreateDirectories(const std::string& path) override;
    FileResult LastWriteTimeUtc(const std::string& path, DateTime& out) override;
};

}  // namespace engine
