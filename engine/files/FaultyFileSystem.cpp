/*
 * Counts each forwarded operation under a lock and compares the count with a list of planned
 * faults. The planning calls add entries to that list, Next picks the one that applies, and each
 * override then either returns an injected failure or passes the call to the wrapped file system.
 * The lock is released before the wrapped file system is called, so slow I/O does not hold up a
 * thread that plans faults.
 */
#include "engine/files/FaultyFileSystem.h"

namespace engine {

void FaultyFileSystem::FailNth(FileOp op, int nth, FileError error) {
    std::lock_guard lock(mutex_);
    // The relative nth becomes an absolute call number: after 3 calls, nth = 2 is stored as 5.
    // Values below 1 count as the next call.
    faults_.push_back({op, calls_[Index(op)] + (nth < 1 ? 1 : nth), error, false, 0});
}

void FaultyFileSystem::FailAlways(FileOp op, FileError error) {
    std::lock_guard lock(mutex_);
    // Calls are numbered from 1, so 0 is free to mean every call.
    faults_.push_back({op, 0, error, false, 0});
}

void FaultyFileSystem::FailWritePartway(int nth, std::size_t bytesKept, FileError error) {
    std::lock_guard lock(mutex_);
    faults_.push_back({FileOp::WriteAll, calls_[Index(FileOp::WriteAll)] + (nth < 1 ? 1 : nth),
                       error, true, bytesKept});
}

void FaultyFileSystem::Heal() {
    std::lock_guard lock(mutex_);
    faults_.clear();
}

// Counting and matching share one lock, so two threads never get the same call number. When
// several faults match, the one planned first wins. A numbered fault stays listed after it fires,
// but cannot match again because counts only rise. The fault is returned as a copy, which stays
// valid if Heal clears the list meanwhile.
std::optional<FaultyFileSystem::Fault> FaultyFileSystem::Next(FileOp op) {
    std::lock_guard lock(mutex_);
    const int call = ++calls_[Index(op)];
    for (const Fault& f : faults_)
        if (f.op == op && (f.atCall == 0 || f.atCall == call))
            return f;
    return std::nullopt;
}

FileResult FaultyFileSystem::Injected(const Fault& fault, const char* what,
                                      const std::string& path) {
    return FileResult::Failure(fault.error, std::string("injected ") + FileErrorName(fault.error) +
                                                " failure: " + what + " '" + path + "'");
}

FileResult FaultyFileSystem::ReadAll(const std::string& path, Bytes& out) {
    if (const std::optional<Fault> f = Next(FileOp::ReadAll))
        return Injected(*f, "read", path);
    return inner_.ReadAll(path, out);
}

FileResult FaultyFileSystem::WriteAll(const std::string& path, ByteView data) {
    const std::optional<Fault> f = Next(FileOp::WriteAll);
    if (!f)
        return inner_.WriteAll(path, data);
    if (f->partial) {
        // The kept length is capped at the data's size, as first() must not be asked for more: 10
        // bytes with bytesKept = 50 writes all 10, and the call still fails.
        const FileResult r = inner_.WriteAll(
            path, data.first(f->bytesKept < data.size() ? f->bytesKept : data.size()));
        // A genuine error from the wrapped file system is reported in place of the planned one.
        if (!r)
            return r;
    }
    return Injected(*f, "write", path);
}

FileResult FaultyFileSystem::ReplaceAtomic(const std::string& tempPath,
                                           const std::string& targetPath) {
    if (const std::optional<Fault> f = Next(FileOp::ReplaceAtomic))
        return Injected(*f, "replace", targetPath);
    return inner_.ReplaceAtomic(tempPath, targetPath);
}

FileResult FaultyFileSystem::Move(const std::string& from, const std::string& to) {
    if (const std::optional<Fault> f = Next(FileOp::Move))
        return Injected(*f, "move", from);
    return inner_.Move(from, to);
}

FileResult FaultyFileSystem::Delete(const std::string& path) {
    if (const std::optional<Fault> f = Next(FileOp::Delete))
        return Injected(*f, "delete", path);
    return inner_.Delete(path);
}

FileResult FaultyFileSystem::CreateDirectories(const std::string& path) {
    if (const std::optional<Fault> f = Next(FileOp::CreateDirectories))
        return Injected(*f, "create directory", path);
    return inner_.CreateDirectories(path);
}

FileResult FaultyFileSystem::LastWriteTimeUtc(const std::string& path, DateTime& out) {
    if (const std::optional<Fault> f = Next(FileOp::LastWriteTimeUtc))
        return Injected(*f, "stat", path);
    return inner_.LastWriteTimeUtc(path, out);
}

}  // namespace engine
