/*
 * Carries out file operations with POSIX calls and turns errno into FileResult. Reads and writes
 * go through a descriptor that closes itself on early returns. Durable replacement is a sequence:
 * WriteAll fills a temporary file, then ReplaceAtomic syncs it, renames it over the target and
 * syncs the directory. Move uses a plain rename and falls back to that sequence, followed by
 * deleting the source, when the two paths lie on different devices.
 */
#include "engine/files/RealFileSystem.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <system_error>

namespace engine {
namespace {

// Closes on scope exit unless released.
class Fd {
public:
    explicit Fd(int fd) : fd_(fd) {}
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    ~Fd() {
        if (fd_ >= 0)
            ::close(fd_);
    }
    int get() const { return fd_; }
    // Closes now and reports the error close() gave (0 when none).
    int Close() {
        const int fd = fd_;
        // Cleared before closing so that the destructor cannot close the same number again, by
        // then possibly reused by another open.
        fd_ = -1;
        return ::close(fd) == 0 ? 0 : errno;
    }

private:
    int fd_;
};

int OpenRetry(const char* path, int flags, mode_t mode = 0) {
    int fd;
    do {
        // O_CLOEXEC keeps the descriptor out of programs started with exec. mode matters only when
        // flags include O_CREAT.
        fd = ::open(path, flags | O_CLOEXEC, mode);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

std::string ParentDirectory(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    if (slash == std::string::npos)
        return ".";
    if (slash == 0)
        return "/";
    return path.substr(0, slash);
}

// Some file systems cannot sync a directory; they say so with EINVAL, which is not a fault.
int SyncDirectory(const std::string& dir) {
    // A rename changes the directory, which syncing the file alone does not secure.
    Fd fd(OpenRetry(dir.c_str(), O_RDONLY | O_DIRECTORY));
    if (fd.get() < 0)
        return errno;
    if (::fsync(fd.get()) != 0 && errno != EINVAL && errno != ENOTSUP)
        return errno;
    return fd.Close();
}

// The temporary file sits beside the target, so the final rename stays within one directory and
// the target never appears half written. On failure the temporary file is deleted if it is still
// there, and the first error is the one returned.
FileResult CopyFile(const std::string& from, const std::string& to, RealFileSystem& files) {
    Bytes data;
    FileResult r = files.ReadAll(from, data);
    if (!r)
        return r;
    r = files.WriteAll(to + ".tmp", data);
    if (r)
        r = files.ReplaceAtomic(to + ".tmp", to);
    if (!r)
        files.Delete(to + ".tmp");
    return r;
}

}  // namespace

FileResult RealFileSystem::ReadAll(const std::string& path, Bytes& out) {
    Fd fd(OpenRetry(path.c_str(), O_RDONLY));
    if (fd.get() < 0)
        return ErrnoResult(errno, "open", path);
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0)
        return ErrnoResult(errno, "stat", path);
    // Opening a directory read-only succeeds on POSIX, so it has to be turned away here.
    if (S_ISDIR(st.st_mode))
        return ErrnoResult(EISDIR, "read", path);
    Bytes data;
    // The size is only a hint for the allocation. The loop reads to end of file, so a file that
    // grows or reports size 0 is still read in full.
    if (st.st_size > 0)
        data.reserve(static_cast<std::size_t>(st.st_size));
    std::uint8_t buf[64 * 1024];
    for (;;) {
        const ssize_t n = ::read(fd.get(), buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return ErrnoResult(errno, "read", path);
        }
        if (n == 0)
            break;
        data.insert(data.end(), buf, buf + n);
    }
    out = std::move(data);
    return FileResult::Success();
}

FileResult RealFileSystem::WriteAll(const std::string& path, ByteView data) {
    // O_TRUNC empties an existing file at once, so a later failure leaves it short. ReplaceAtomic
    // keeps the old content in place until the new is complete.
    Fd fd(OpenRetry(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644));
    if (fd.get() < 0)
        return ErrnoResult(errno, "create", path);
    std::size_t done = 0;
    while (done < data.size()) {
        const ssize_t n = ::write(fd.get(), data.data() + done, data.size() - done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return ErrnoResult(errno, "write", path);
        }
        // write may take fewer bytes than asked: if 4096 of 10000 are taken, the next pass offers
        // the remaining 5904.
        done += static_cast<std::size_t>(n);
    }
    // A delayed write error (NFS, quota) can surface only at close.
    if (const int err = fd.Close(); err != 0)
        return ErrnoResult(err, "close", path);
    return FileResult::Success();
}

FileResult RealFileSystem::ReplaceAtomic(const std::string& tempPath,
                                         const std::string& targetPath) {
    {
        Fd fd(OpenRetry(tempPath.c_str(), O_RDONLY));
        if (fd.get() < 0)
            return ErrnoResult(errno, "open", tempPath);
        // The bytes must reach the disk before the rename; otherwise a power cut could leave the
        // target name with incomplete content.
        if (::fsync(fd.get()) != 0)
            return ErrnoResult(errno, "sync", tempPath);
        if (const int err = fd.Close(); err != 0)
            return ErrnoResult(err, "close", tempPath);
    }
    if (::rename(tempPath.c_str(), targetPath.c_str()) != 0)
        return ErrnoResult(errno, "replace", targetPath);
    // The new content is in place; only its survival across a power cut is still at stake,
    // and a failure to secure it is reported so the caller does not count on it.
    if (const int err = SyncDirectory(ParentDirectory(targetPath)); err != 0)
        return ErrnoResult(err, "sync directory of", targetPath);
    return FileResult::Success();
}

FileResult RealFileSystem::Move(const std::string& from, const std::string& to) {
    struct stat st {};
    if (::lstat(from.c_str(), &st) != 0)
        return ErrnoResult(errno, "move", from);
    // rename would silently replace an existing target file. lstat also sees a dangling link,
    // which Exists reports as absent because stat follows links.
    if (::lstat(to.c_str(), &st) == 0)
        return ErrnoResult(EEXIST, "move onto", to);
    if (::rename(from.c_str(), to.c_str()) == 0)
        return FileResult::Success();
    if (errno != EXDEV)
        return ErrnoResult(errno, "move", from);
    // Different devices: copy durably, then drop the source.
    FileResult r = CopyFile(from, to, *this);
    // The source is deleted only once the copy is reported durable, so a failed copy leaves it in
    // place.
    if (!r)
        return r;
    return Delete(from);
}

FileResult RealFileSystem::Delete(const std::string& path) {
    if (::unlink(path.c_str()) != 0)
        return ErrnoResult(errno, "delete", path);
    return FileResult::Success();
}

bool RealFileSystem::Exists(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0;
}

FileResult RealFileSystem::CreateDirectories(const std::string& path) {
    struct stat st {};
    // A file in the way is a plain I/O conflict, not a missing directory.
    if (::stat(path.c_str(), &st) == 0 && !S_ISDIR(st.st_mode))
        return ErrnoResult(EEXIST, "create directory", path);
    std::error_code ec;
    std::filesystem::create_directories(path, ec);
    if (ec)
        return ErrnoResult(ec.value(), "create directory", path);
    return FileResult::Success();
}

FileResult RealFileSystem::LastWriteTimeUtc(const std::string& path, DateTime& out) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0)
        return ErrnoResult(errno, "stat", path);
    // A tick is 100 ns, so 500,000,000 ns add 5,000,000 ticks. Times before 1970 work too: half a
    // second earlier is stored as -1 s plus 500,000,000 ns.
    const std::int64_t unixTicks =
        static_cast<std::int64_t>(st.st_mtim.tv_sec) * DateTime::kTicksPerSecond +
        st.st_mtim.tv_nsec / 100;
    const std::int64_t epoch = DateTime::FromParts(1970, 1, 1).Ticks();
    DateTime t;
    if (!DateTime::MinValue().TryAddTicks(epoch + unixTicks, t))
        return FileResult::Failure(FileError::InvalidData,
                                   "stat '" + path + "': time out of range");
    out = t;
    return FileResult::Success();
}

}  // namespace engine
