/*
 * Runs one set of file system tests against both the disk and the in-memory version, so code
 * tested on the double can expect the same results and error kinds from the real one. A
 * FaultyFileSystem wrapped around either backend makes chosen calls fail, which shows that an
 * atomic write keeps the old file. Tests set up and inspect files through the wrapped backend and
 * send only the calls under test through the faulty one. Separate tests cover the memory clock,
 * the choice of data directory and path joining.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <memory>
#include <string>

#include "engine/files/FaultyFileSystem.h"
#include "engine/files/MemoryFileSystem.h"
#include "engine/files/RealFileSystem.h"
#include "tests/support/ScratchDir.h"

namespace engine {
namespace {

using TempDir = kv_test::ScratchDir;

// The same contract holds for the disk and for the in-memory double.
struct Backend {
    const char* name;
    bool real;
};

// Tests bind *this to a name such as dir and build paths with operator/, so the same body works
// below a scratch directory and below "/data".
class FileSystemContract : public ::testing::TestWithParam<Backend> {
protected:
    void SetUp() override {
        if (GetParam().real) {
            temp_ = std::make_unique<TempDir>();
            fs_ = std::make_unique<RealFileSystem>();
            root_ = temp_->path();
        } else {
            fs_ = std::make_unique<MemoryFileSystem>();
            root_ = "/data";
            // The memory backend also needs its root made first, since writing into a directory
            // that doesn't exist fails with Missing.
            ASSERT_TRUE(fs_->CreateDirectories(root_));
        }
    }
    std::string operator/(const std::string& name) const { return root_ + "/" + name; }
    FileSystem& fs() { return *fs_; }
    const std::string& root() const { return root_; }

private:
    // Null for the memory backend. Declared before fs_, so it is destroyed after it.
    std::unique_ptr<TempDir> temp_;
    std::unique_ptr<FileSystem> fs_;
    std::string root_;
};

std::string Read(FileSystem& fs, const std::string& path) {
    std::string text;
    const FileResult r = fs.ReadText(path, text);
    // EXPECT and not ASSERT, because a fatal assertion can't be used in a function that returns a
    // value. After a failure the caller compares whatever text holds.
    EXPECT_TRUE(r.Ok()) << r.message;
    return text;
}

TEST_P(FileSystemContract, WriteReadMoveDelete) {
    const auto& dir = *this;
    FileSystem& fs = this->fs();
    const std::string a = dir / "a.json";
    const std::string b = dir / "b.json";

    ASSERT_TRUE(fs.WriteText(a, "first, longer content"));
    ASSERT_TRUE(fs.WriteText(a, "second"));  // truncates
    EXPECT_EQ("second", Read(fs, a));

    // The explicit length is needed: the literal starts with a zero byte, so without it the string
    // would be empty. The round trip shows that text is stored byte for byte.
    const std::string binary("\0\x01\xff", 3);
    ASSERT_TRUE(fs.WriteText(b, binary));
    EXPECT_EQ(binary, Read(fs, b));

    EXPECT_EQ(FileError::Io, fs.Move(a, b).error);  // never overwrites
    EXPECT_EQ(binary, Read(fs, b));
    // The target has to go first; the same move was refused while b existed.
    ASSERT_TRUE(fs.Delete(b));
    ASSERT_TRUE(fs.Move(a, b));
    EXPECT_FALSE(fs.Exists(a));
    EXPECT_EQ("second", Read(fs, b));

    EXPECT_EQ(FileError::Missing, fs.Delete(a).error);
    EXPECT_EQ(FileError::Missing, fs.Move(a, dir / "c").error);
}

TEST_P(FileSystemContract, ErrorsAreClassified) {
    const auto& dir = *this;
    FileSystem& fs = this->fs();
    // Starts with a marker byte, so a failed read that cleared or filled the buffer would show.
    Bytes out{7};
    FileResult r = fs.ReadAll(dir / "none", out);
    EXPECT_EQ(FileError::Missing, r.error);
    EXPECT_NE(std::string::npos, r.message.find("none")) << r.message;
    EXPECT_EQ(Bytes{7}, out);
    // WriteText doesn't create parent directories; their absence counts as Missing, just like an
    // absent file.
    EXPECT_EQ(FileError::Missing, fs.WriteText(dir / "no/such/dir/file", "x").error);
    EXPECT_EQ(FileError::Access, fs.ReadAll(root(), out).error);  // a directory
    EXPECT_EQ(FileError::Access, fs.WriteText(root(), "x").error);

    // ENOTDIR counts as Missing because a path that runs through a plain file can't lead to
    // anything. EEXIST falls under Io, the same kind that Move gives for an occupied target.
    const struct {
        int err;
        FileError kind;
    } mapping[] = {
        {ENOENT, FileError::Missing}, {ENOTDIR, FileError::Missing}, {EACCES, FileError::Access},
        {EPERM, FileError::Access},   {EROFS, FileError::Access},    {ENOSPC, FileError::Io},
        {EIO, FileError::Io},         {EEXIST, FileError::Io},
    };
    for (const auto& m : mapping)
        EXPECT_EQ(m.kind, ErrnoResult(m.err, "x", "p").error) << m.err;
}

TEST_P(FileSystemContract, DirectoriesAndWriteTimes) {
    const auto& dir = *this;
    FileSystem& fs = this->fs();
    const std::string deep = dir / "x/y/z";
    ASSERT_TRUE(fs.CreateDirectories(deep));
    ASSERT_TRUE(fs.CreateDirectories(deep));  // again: fine
    EXPECT_TRUE(fs.Exists(deep));
    ASSERT_TRUE(fs.WriteText(deep + "/f", "1"));
    // A plain file already has this name, so unlike an existing directory it is an error.
    EXPECT_EQ(FileError::Io, fs.CreateDirectories(deep + "/f").error);

    // Five seconds of slack on both sides allow for file timestamps coarser than the clock.
    const DateTime before = DateTime::UtcNow().AddSeconds(-5);
    DateTime written;
    ASSERT_TRUE(fs.LastWriteTimeUtc(deep + "/f", written));
    EXPECT_GE(written, before);
    EXPECT_LE(written, DateTime::UtcNow().AddSeconds(5));
    EXPECT_EQ(FileError::Missing, fs.LastWriteTimeUtc(dir / "gone", written).error);
}

TEST_P(FileSystemContract, ReplaceAtomicSwapsInTheNewContent) {
    const auto& dir = *this;
    FileSystem& fs = this->fs();
    const std::string target = dir / "save.json";
    ASSERT_TRUE(fs.WriteText(target, "old"));
    ASSERT_TRUE(fs.WriteText(target + ".tmp", "new"));
    ASSERT_TRUE(fs.ReplaceAtomic(target + ".tmp", target));
    EXPECT_EQ("new", Read(fs, target));
    EXPECT_FALSE(fs.Exists(target + ".tmp"));

    // A missing temporary file leaves the target alone.
    EXPECT_EQ(FileError::Missing, fs.ReplaceAtomic(target + ".tmp", target).error);
    EXPECT_EQ("new", Read(fs, target));

    // No earlier file is needed: an atomic write to a new name simply creates it.
    ASSERT_TRUE(fs.WriteAtomic(dir / "fresh.json", AsBytes("made")));
    EXPECT_EQ("made", Read(fs, dir / "fresh.json"));
}

// Each way a save can break: the old file must survive, and no half-written temporary stays.
TEST_P(FileSystemContract, FailedAtomicWriteLeavesTheOldFileIntact) {
    const struct {
        const char* name;
        // A plain function pointer is enough, since the lambdas below capture nothing. Each one
        // arms a single fault on the wrapper it is given.
        void (*arm)(FaultyFileSystem&);
        FileError expected;
    } cases[] = {
        {"disk full mid-write", [](FaultyFileSystem& f) { f.FailWritePartway(1, 3); },
         FileError::Io},
        {"write refused",
         [](FaultyFileSystem& f) { f.FailNth(FileOp::WriteAll, 1, FileError::Access); },
         FileError::Access},
        {"replace fails", [](FaultyFileSystem& f) { f.FailNth(FileOp::ReplaceAtomic, 1); },
         FileError::Io},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FileSystem& real = fs();
        // Made anew for each case, so call counts and armed faults don't carry over.
        FaultyFileSystem faulty(real);
        const std::string target = *this / (std::string(c.name) + ".json");
        // Goes through real, so it doesn't use up the first write that the armed fault is waiting
        // for.
        ASSERT_TRUE(real.WriteText(target, "{\"money\":12000}"));
        c.arm(faulty);
        const FileResult r = faulty.WriteAtomic(target, AsBytes("{\"money\":99999}"));
        EXPECT_EQ(c.expected, r.error);
        EXPECT_NE(std::string::npos, r.message.find("injected")) << r.message;
        EXPECT_EQ("{\"money\":12000}", Read(real, target));
        // Matters most when the replace fails: by then the temporary is complete and has to be
        // removed again.
        EXPECT_FALSE(real.Exists(target + ".tmp"));
        // Healed, the same call goes through.
        faulty.Heal();
        ASSERT_TRUE(faulty.WriteAtomic(target, AsBytes("{\"money\":99999}")));
        EXPECT_EQ("{\"money\":99999}", Read(real, target));
    }
}

TEST_P(FileSystemContract, FaultsHitOnlyTheChosenCalls) {
    const auto& dir = *this;
    FileSystem& real = fs();
    FaultyFileSystem faulty(real);
    // Only the second read fails; the first and third pass, and the failed one still counts
    // towards the three calls below.
    faulty.FailNth(FileOp::ReadAll, 2, FileError::InvalidData);
    // Written past the wrapper, which is why its WriteAll count is still 0 at the end.
    ASSERT_TRUE(real.WriteText(dir / "f", "abc"));
    Bytes out;
    EXPECT_TRUE(faulty.ReadAll(dir / "f", out));
    EXPECT_EQ(FileError::InvalidData, faulty.ReadAll(dir / "f", out).error);
    EXPECT_TRUE(faulty.ReadAll(dir / "f", out));
    EXPECT_EQ(3, faulty.Calls(FileOp::ReadAll));
    EXPECT_EQ(0, faulty.Calls(FileOp::WriteAll));

    // Partial write keeps exactly the leading bytes on disk.
    faulty.FailWritePartway(1, 2);
    EXPECT_FALSE(faulty.WriteText(dir / "g", "hello"));
    EXPECT_EQ("he", Read(real, dir / "g"));

    // Unlike FailNth this doesn't wear off, so the second delete fails too and the file stays.
    faulty.FailAlways(FileOp::Delete, FileError::Access);
    EXPECT_EQ(FileError::Access, faulty.Delete(dir / "g").error);
    EXPECT_EQ(FileError::Access, faulty.Delete(dir / "g").error);
    EXPECT_TRUE(real.Exists(dir / "g"));
}

INSTANTIATE_TEST_SUITE_P(Backends, FileSystemContract,
                         ::testing::Values(Backend{"Disk", true}, Backend{"Memory", false}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(MemoryFileSystem, StampsWritesWithItsClock) {
    MemoryFileSystem fs;
    const DateTime at = DateTime::FromParts(2024, 5, 1, 8, 0, 0);
    fs.SetClock(at);
    ASSERT_TRUE(fs.WriteText("/f", "x"));
    DateTime written;
    ASSERT_TRUE(fs.LastWriteTimeUtc("/f", written));
    EXPECT_EQ(at, written);
    // A doubled slash names the same file, so paths are normalised before the lookup.
    EXPECT_TRUE(fs.Exists("//f"));
}

TEST(PersistentDataPath, OverrideThenEnvironmentThenXdg) {
    TempDir dir;
    const char* savedEnv = std::getenv("KALVANOR_DATA_DIR");
    // Copied at once, because a later setenv may invalidate the pointer that getenv returned. The
    // pointer itself is then used only to tell unset from empty.
    const std::string saved = savedEnv ? savedEnv : "";
    const char* savedXdgEnv = std::getenv("XDG_DATA_HOME");
    const std::string savedXdg = savedXdgEnv ? savedXdgEnv : "";

    // All three sources are set together, so each result shows which one wins and not merely which
    // one exists.
    SetPersistentDataPath(dir / "override");
    ::setenv("KALVANOR_DATA_DIR", (dir / "env").c_str(), 1);
    ::setenv("XDG_DATA_HOME", (dir / "xdg").c_str(), 1);
    EXPECT_EQ(dir / "override", PersistentDataPath());
    // The directory didn't exist before: asking for the path leaves it created.
    EXPECT_TRUE(std::filesystem::is_directory(dir / "override"));

    // An empty override counts as none and hands the choice back to the environment.
    SetPersistentDataPath("");
    EXPECT_EQ(dir / "env", PersistentDataPath());
    ::unsetenv("KALVANOR_DATA_DIR");
    // The environment is read again on each call, so unsetting the variable takes effect at once.
    // The XDG directory is shared between programs, hence the added subfolder.
    EXPECT_EQ(dir / "xdg/kalvanor", PersistentDataPath());
    EXPECT_TRUE(std::filesystem::is_directory(dir / "xdg/kalvanor"));

    // This variable is already unset, so it needs work only if it had a value. XDG_DATA_HOME is
    // still set and needs both branches.
    if (savedEnv)
        ::setenv("KALVANOR_DATA_DIR", saved.c_str(), 1);
    if (savedXdgEnv)
        ::setenv("XDG_DATA_HOME", savedXdg.c_str(), 1);
    else
        ::unsetenv("XDG_DATA_HOME");
}

TEST(JoinPath, OneSeparator) {
    EXPECT_EQ("a/b", JoinPath("a", "b"));
    EXPECT_EQ("a/b", JoinPath("a/", "b"));
    EXPECT_EQ("a/b", JoinPath("a/", "/b"));
    // An empty left side adds no slash, which would have turned a relative name into an absolute
    // path.
    EXPECT_EQ("b", JoinPath("", "b"));
}

}  // namespace
}  // namespace engine
