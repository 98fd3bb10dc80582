/*
 * Holds the parts of file access that do not depend on a particular file system: error names and
 * errno mapping, text reading and atomic writing built on the virtual operations, and path
 * helpers. It also keeps two process-wide settings, the shared file system and the data directory
 * override. The override is read and written under one mutex, which PersistentDataPath holds while
 * it chooses the directory.
 */
#include "engine/files/FileSystem.h"

#include <pwd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <system_error>

#include "engine/files/RealFileSystem.h"

namespace engine {
namespace {

FileSystem* gSharedFiles = nullptr;

// A static inside a function is built on first use, so the path functions also work while other
// files' globals are still being initialised.
std::mutex& DataPathMutex() {
    static std::mutex m;
    return m;
}
std::string& DataPathOverride() {
    static std::string path;
    return path;
}

std::string EnvOrEmpty(const char* name) {
    const char* v = std::getenv(name);
    return v != nullptr ? std::string(v) : std::string();
}

std::string HomeDirectory() {
    std::string home = EnvOrEmpty("HOME");
    if (!home.empty())
        return home;
    // The strings of pw point into buf, so pw_dir is copied into the returned string before buf
    // goes out of scope. A user without an entry gives return value 0 with found still null, hence
    // both checks.
    struct passwd pw {};
    struct passwd* found = nullptr;
    char buf[4096];
    if (getpwuid_r(getuid(), &pw, buf, sizeof buf, &found) == 0 && found != nullptr &&
        found->pw_dir != nullptr)
        return found->pw_dir;
    return ".";
}

// Must be called with DataPathMutex held, because it reads the override. An empty variable counts
// as unset, so the search moves on to the next source.
std::string ChooseDataPath() {
    if (!DataPathOverride().empty())
        return DataPathOverride();
    std::string env = EnvOrEmpty("KALVANOR_DATA_DIR");
    if (!env.empty())
        return env;
    // Relative XDG values are invalid by that convention and are skipped.
    const std::string xdg = EnvOrEmpty("XDG_DATA_HOME");
    if (!xdg.empty() && xdg.front() == '/')
        return JoinPath(xdg, "kalvanor");
    return JoinPath(JoinPath(HomeDirectory(), ".local/share"), "kalvanor");
}

}  // namespace

const char* FileErrorName(FileError error) {
    switch (error) {
        case FileError::None:
            return "None";
        case FileError::Io:
            return "Io";
        case FileError::Access:
            return "Access";
        case FileError::Missing:
            return "Missing";
        case FileError::InvalidData:
            return "InvalidData";
    }
    // Reached only by a value outside the enum, such as a cast integer.
    return "Io";
}

FileResult ErrnoResult(int errnoValue, std::string_view action, std::string_view path) {
    FileError kind = FileError::Io;
    switch (errnoValue) {
        case ENOENT:
        case ENOTDIR:
            kind = FileError::Missing;
            break;
        case EACCES:
        case EPERM:
        case EROFS:
        case EISDIR:
            kind = FileError::Access;
            break;
        default:
            break;
    }
    return FileResult::Failure(
        kind, std::string(action) + " '" + std::string(path) + "': " + std::strerror(errnoValue));
}

FileResult FileSystem::ReadText(const std::string& path, std::string& out) {
    Bytes bytes;
    FileResult r = ReadAll(path, bytes);
    // On failure the caller's string keeps its old content.
    if (r)
        out = BytesToString(bytes);
    return r;
}

// For "save.dat" the data goes to "save.dat.tmp" first. Being in the same directory, it can be
// renamed over the target without crossing file systems. The result of Delete is dropped, so the
// caller sees the error that stopped the write and not one from the cleanup.
FileResult FileSystem::WriteAtomic(const std::string& targetPath, ByteView data) {
    const std::string temp = targetPath + ".tmp";
    FileResult r = WriteAll(temp, data);
    if (r)
        r = ReplaceAtomic(temp, targetPath);
    if (!r && Exists(temp))
        Delete(temp);
    return r;
}

FileSystem& DefaultFileSystem() {
    static RealFileSystem files;
    return files;
}

FileSystem& SharedFileSystem() {
    return gSharedFiles != nullptr ? *gSharedFiles : DefaultFileSystem();
}

void SetSharedFileSystem(FileSystem* files) {
    gSharedFiles = files;
}

std::string PersistentDataPath() {
    std::lock_guard lock(DataPathMutex());
    const std::string path = ChooseDataPath();
    // Passing ec selects the overload that reports errors through it instead of throwing
    // filesystem_error.
    std::error_code ec;
    // A failure here shows up, with its proper error, at the first write into the directory.
    std::filesystem::create_directories(path, ec);
    return path;
}

void SetPersistentDataPath(std::string path) {
    std::lock_guard lock(DataPathMutex());
    DataPathOverride() = std::move(path);
}

std::string JoinPath(std::string_view dir, std::string_view name) {
    if (dir.empty())
        return std::string(name);
    std::string out(dir);
    if (out.back() != '/')
        out.push_back('/');
    // Leading slashes are stripped so that name always lands below dir: "a/" and "/b" give "a/b".
    // With an empty dir the name was returned above unchanged, its slash included.
    while (!name.empty() && name.front() == '/')
        name.remove_prefix(1);
    out += name;
    return out;
}

}  // namespace engine
