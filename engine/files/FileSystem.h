#pragma once
// File access behind an interface, so save code can be tested against failing disks.
// Paths are UTF-8 strings. Every operation reports a FileResult instead of throwing; the error
// kind tells callers apart a missing file, a refused access, broken data and other I/O faults.

#include <string>
#include <string_view>

#include "engine/base/Bytes.h"
#include "engine/base/Calendar.h"

namespace engine {

enum class FileError {
    None,
    Io,           // the device failed or is full, or any fault not listed below
    Access,       // permission denied, read-only file system, a directory where a file belongs
    Missing,      // the file or a parent directory does not exist
    InvalidData,  // the bytes were read but do not hold what they should
};

// "None", "Io", "Access", "Missing", "InvalidData".
const char* FileErrorName(FileError error);

struct FileResult {
    FileError error = FileError::None;
    std::string message;

    bool Ok() const { return error == FileError::None; }
    explicit operator bool() const { return Ok(); }

    static FileResult Success() { return {}; }
    static FileResult Failure(FileError kind, std::string text) { return {kind, std::move(text)}; }
};

// Maps an errno value: ENOENT/ENOTDIR -> Missing; EACCES/EPERM/EROFS/EISDIR -> Access;
// anything else (ENOSPC, EIO, ...) -> Io. The message names the action and the path.
FileResult ErrnoResult(int errnoValue, std::string_view action, std::string_view path);

class FileSystem {
public:
    virtual ~FileSystem() = default;

    // The whole file.
    virtual FileResult ReadAll(const std::string& path, Bytes& out) = 0;
    // Creates the file or truncates it, then writes every byte.
    virtual FileResult WriteAll(const std::string& path, ByteView data) = 0;
    // Makes the already written `tempPath` durable, renames it over `targetPath` and makes the
    // rename durable. The target holds either its old or its new content at every moment, and
    // any failure before the rename leaves it untouched.
    virtual FileResult ReplaceAtomic(const std::string& tempPath,
                                     const std::string& targetPath) = 0;
    // Renames a file; fails (Io) when `to` already exists.
    virtual FileResult Move(const std::string& from, const std::string& to) = 0;
    // Removes a file; Missing when there is none.
    virtual FileResult Delete(const std::string& path) = 0;
    // True for an existing file or directory.
    virtual bool Exists(const std::string& path) = 0;
    // Creates the directory and its missing parents; an existing directory is fine.
    virtual FileResult CreateDirectories(const std::string& path) = 0;
    virtual FileResult LastWriteTimeUtc(const std::string& path, DateTime& out) = 0;

    FileResult ReadText(const std::string& path, std::string& out);
    FileResult WriteText(const std::string& path, std::string_view text) {
        return WriteAll(path, AsBytes(text));
    }
    // Writes `data` to targetPath + ".tmp" and replaces the target with it; on failure the
    // temporary file is removed and the target keeps its old content.
    FileResult WriteAtomic(const std::string& targetPath, ByteView data);
};

// The real disk, shared.
FileSystem& DefaultFileSystem();
// The file system game code uses: DefaultFileSystem() unless a test has put another in place
// with SetSharedFileSystem (not owned; nullptr restores the default).
FileSystem& SharedFileSystem();
void SetSharedFileSystem(FileSystem* files);

// The per-user directory for saves and preferences, created on demand: the override set by
// SetPersistentDataPath (e.g. from --data-dir), else $KALVANOR_DATA_DIR, else
// $XDG_DATA_HOME/kalvanor, else ~/.local/share/kalvanor. Thread-safe.
std::string PersistentDataPath();
// An empty path removes the override.
void SetPersistentDataPath(std::string path);

// dir + "/" + name, without doubling a separator.
std::string JoinPath(std::string_view dir, std::string_view name);

}  // namespace engine
