/*
 * Keeps files in a map from path to bytes and write time, and directories in a separate set. Calls
 * that take a path normalise it first, so the keys in both containers share one spelling, and they
 * change the containers only once their checks have passed. A path is never in both: writes, moves
 * and replacements refuse a directory as target, and CreateDirectories refuses a file in the way.
 * Errors are built from errno codes.
 */
#include "engine/files/MemoryFileSystem.h"

#include <cerrno>

namespace engine {

// Both roots must exist from the start: Parent ends at one of them, so the upward walk in
// CreateDirectories stops there, and CheckParent accepts files placed directly in them.
MemoryFileSystem::MemoryFileSystem() {
    directories_.insert("/");
    directories_.insert(".");
}

// "a//b/" becomes "a/b", "/" stays as it is, and an empty path becomes ".".
std::string MemoryFileSystem::Normalise(const std::string& path) {
    std::string p;
    p.reserve(path.size());
    for (char c : path) {
        if (c == '/' && !p.empty() && p.back() == '/')
            continue;
        p.push_back(c);
    }
    if (p.size() > 1 && p.back() == '/')
        p.pop_back();
    return p.empty() ? "." : p;
}

// Expects a normalised path: "a/b" gives "a", "/a" gives "/" and "a" gives ".".
std::string MemoryFileSystem::Parent(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    if (slash == std::string::npos)
        return ".";
    if (slash == 0)
        return "/";
    return path.substr(0, slash);
}

// A file standing where the parent should be gives ENOTDIR, a missing parent ENOENT.
FileResult MemoryFileSystem::CheckParent(const std::string& path, const char* action) const {
    const std::string parent = Parent(path);
    if (directories_.count(parent) != 0)
        return FileResult::Success();
    return ErrnoResult(files_.count(parent) != 0 ? ENOTDIR : ENOENT, action, path);
}

FileResult MemoryFileSystem::ReadAll(const std::string& rawPath, Bytes& out) {
    const std::string path = Normalise(rawPath);
    if (directories_.count(path) != 0)
        return ErrnoResult(EISDIR, "read", rawPath);
    const auto it = files_.find(path);
    if (it == files_.end())
        return ErrnoResult(ENOENT, "open", rawPath);
    out = it->second.data;
    return FileResult::Success();
}

FileResult MemoryFileSystem::WriteAll(const std::string& rawPath, ByteView data) {
    const std::string path = Normalise(rawPath);
    if (directories_.count(path) != 0)
        return ErrnoResult(EISDIR, "create", rawPath);
    if (FileResult r = CheckParent(path, "create"); !r)
        return r;
    // Replaces any earlier content and write time together. The bytes are copied, so the caller's
    // buffer need not outlive the call.
    files_[path] = File{Bytes(data.begin(), data.end()), Now()};
    return FileResult::Success();
}

FileResult MemoryFileSystem::ReplaceAtomic(const std::string& rawTemp,
                                           const std::string& rawTarget) {
    const std::string temp = Normalise(rawTemp);
    const std::string target = Normalise(rawTarget);
    const auto it = files_.find(temp);
    if (it == files_.end())
        return ErrnoResult(ENOENT, "open", rawTemp);
    if (directories_.count(target) != 0)
        return ErrnoResult(EISDIR, "replace", rawTarget);
    if (FileResult r = CheckParent(target, "replace"); !r)
        return r;
    if (temp == target)
        return FileResult::Success();
    // The File is taken out before erase, which invalidates the iterator. Its write time travels
    // with it, so the target gets the temp file's stamp.
    File moved = std::move(it->second);
    files_.erase(it);
    files_[target] = std::move(moved);
    return FileResult::Success();
}

FileResult MemoryFileSystem::Move(const std::string& rawFrom, const std::string& rawTo) {
    const std::string from = Normalise(rawFrom);
    const std::string to = Normalise(rawTo);
    const auto it = files_.find(from);
    if (it == files_.end())
        return ErrnoResult(ENOENT, "move", rawFrom);
    // Moving a file onto itself also fails here, unlike in ReplaceAtomic.
    if (Exists(to))
        return ErrnoResult(EEXIST, "move onto", rawTo);
    if (FileResult r = CheckParent(to, "move"); !r)
        return r;
    File moved = std::move(it->second);
    files_.erase(it);
    files_[to] = std::move(moved);
    return FileResult::Success();
}

FileResult MemoryFileSystem::Delete(const std::string& rawPath) {
    const std::string path = Normalise(rawPath);
    if (directories_.count(path) != 0)
        return ErrnoResult(EISDIR, "delete", rawPath);
    if (files_.erase(path) == 0)
        return ErrnoResult(ENOENT, "delete", rawPath);
    return FileResult::Success();
}

bool MemoryFileSystem::Exists(const std::string& rawPath) {
    const std::string path = Normalise(rawPath);
    return files_.count(path) != 0 || directories_.count(path) != 0;
}

FileResult MemoryFileSystem::CreateDirectories(const std::string& rawPath) {
    std::string path = Normalise(rawPath);
    std::vector<std::string> chain;
    while (directories_.count(path) == 0) {
        if (files_.count(path) != 0)
            return ErrnoResult(EEXIST, "create directory", rawPath);
        chain.push_back(path);
        path = Parent(path);
    }
    // Inserted only after the walk has reached an existing directory, so a file in the way leaves
    // nothing half made. With "a" present, "a/b/c" adds "a/b/c" and "a/b".
    directories_.insert(chain.begin(), chain.end());
    return FileResult::Success();
}

FileResult MemoryFileSystem::LastWriteTimeUtc(const std::string& rawPath, DateTime& out) {
    const std::string path = Normalise(rawPath);
    const auto it = files_.find(path);
    if (it != files_.end()) {
        out = it->second.written;
        return FileResult::Success();
    }
    if (directories_.count(path) != 0) {
        // No time is stored for directories, so they all report the minimum.
        out = DateTime::MinValue();
        return FileResult::Success();
    }
    return ErrnoResult(ENOENT, "stat", rawPath);
}

}  // namespace engine
