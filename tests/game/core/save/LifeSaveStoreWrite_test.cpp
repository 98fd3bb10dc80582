// Writing the profile: what a write leaves on disk when it succeeds and when any step of it
// fails, the revisions, and the store's operations built on writing.
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <optional>
#include <string>

#include "engine/base/Json.h"
#include "engine/base/JsonRecord.h"
#include "engine/files/FaultyFileSystem.h"
#include "engine/files/RealFileSystem.h"
#include "game/core/save/LifeSaveStore.h"
#include "game/core/save/SaveError.h"
#include "tests/game/core/save/SaveTestSupport.h"

namespace kv {
namespace {

using engine::Bytes;
using engine::FileError;
using engine::FileOp;
using engine::Json;
using save_test::FrozenClock;
using save_test::Payload;
using save_test::ScratchDir;
using save_test::Warnings;

// Revisions taken from the frozen clock equal this value or stand just above it, so they are easy
// to tell from the 10 that ProfileWithLife sets by hand.
constexpr std::int64_t kWriteNow = 638'800'000'000'000'000;

// Both revisions get the same 10 because WriteProfile refuses a profile whose progressRevision
// lies below its lifeRevision. Any revision other than 10 read back later was set by the store or
// by the test itself.
LifeSaveProfile ProfileWithLife(const std::string& life = "{\"money\":1}") {
    LifeSaveProfile p;
    p.life = life;
    p.lifeRevision = p.progressRevision = 10;
    return p;
}

// Fixture with a real directory behind a file system that can be told to fail. The member order
// matters: faulty wraps disk, and store uses dir, faulty and warnings, so it is built last and
// destroyed first.
class StoreOnDisk : public testing::Test {
protected:
    ScratchDir dir;
    engine::RealFileSystem disk;
    engine::FaultyFileSystem faulty{disk};
    Warnings warnings;
    LifeSaveStore store{dir.path(), faulty, warnings.Sink()};

    // Takes only the path and so bypasses the fixture's faulty file system: looking at the file
    // neither uses up a planned fault nor changes the call counts.
    Bytes SavedBytes() const { return save_test::ReadFile(store.SavePath()); }
    void ExpectNoTemporaryFile() const { EXPECT_TRUE(save_test::TempFiles(dir.path()).empty()); }
};

TEST_F(StoreOnDisk, AWrittenProfileReadsBackAsWritten) {
    LifeSaveProfile p = ProfileWithLife();
    p.owner = "me";
    p.history.entries.push_back({"r", "Udin", "01/11/2026 08:00", "Luka fatal", "Metropolitan", 1});
    p.SetPending(CashAidReceipt{"x", 5});
    p.preferences = {0.1f, 0.9f, true, true, false};
    store.WriteProfile(p);
    // Comparing the Json forms checks everything the profile serializes at once, instead of field
    // by field.
    EXPECT_EQ(Json(store.ReadProfile()), Json(p));
    EXPECT_TRUE(store.Exists());
    ExpectNoTemporaryFile();
}

TEST_F(StoreOnDisk, TheDirectoryIsCreatedWhenMissing) {
    // Two missing levels, so creating only the last directory would not be enough.
    LifeSaveStore nested(dir / "a/b", faulty);
    nested.WriteProfile(ProfileWithLife());
    EXPECT_TRUE(nested.Exists());
}

TEST_F(StoreOnDisk, AnInvalidProfileWritesNothing) {
    store.WriteProfile(ProfileWithLife());
    const Bytes before = SavedBytes();
    LifeSaveProfile broken = ProfileWithLife();
    // Makes the profile invalid by 3 < 10.
    broken.progressRevision = 3;  // below lifeRevision
    try {
        store.WriteProfile(broken);
        // Reached only if WriteProfile returns. ADD_FAILURE records the failure without throwing,
        // so the catch below cannot hide it.
        ADD_FAILURE() << "written";
    } catch (const SaveError& e) {
        EXPECT_EQ(e.Kind(), SaveErrorKind::InvalidData);
        EXPECT_STREQ(e.what(), "Profil save tidak valid.");
    }
    EXPECT_EQ(SavedBytes(), before);
    // The one call belongs to the valid write above; the broken profile was turned down before any
    // bytes went out.
    EXPECT_EQ(faulty.Calls(FileOp::WriteAll), 1);
    ExpectNoTemporaryFile();
}

TEST_F(StoreOnDisk, AWriteReplacesAStaleTemporaryFileLeftByACrash) {
    // The leftover carries the store's own temporary name and is not a valid save. If the write
    // kept any of its bytes, the profile would not read back below.
    save_test::WriteFile(store.SavePath() + ".tmp", "torn");
    store.WriteProfile(ProfileWithLife());
    ExpectNoTemporaryFile();
    EXPECT_TRUE(store.ReadProfile().HasLife());
}

// ---- a write failing at each of its steps

struct WriteFault {
    const char* name;
    // Run just before the write that has to fail; it sets the fault on the file system that the
    // store under test uses.
    std::function<void(engine::FaultyFileSystem&)> plan;
    // The kind the SaveError must carry, which follows from the injected file error.
    SaveErrorKind kind;
};

// Not built on StoreOnDisk, because the test body makes a new directory, file system and store for
// each of its two rounds.
class AFailingWrite : public testing::TestWithParam<WriteFault> {};

TEST_P(AFailingWrite, LeavesThePreviousFileByteForByteAndNoTemporaryFile) {
    const WriteFault& c = GetParam();
    // Each fault is tried over an existing save, whose bytes must survive, and in an empty
    // directory, where no save file may appear.
    for (const bool previousFile : {true, false}) {
        ScratchDir dir;
        engine::RealFileSystem disk;
        engine::FaultyFileSystem faulty(disk);
        LifeSaveStore store(dir.path(), faulty);
        Bytes before;
        if (previousFile) {
            store.WriteProfile(ProfileWithLife("{\"old\":true}"));
            before = save_test::ReadFile(store.SavePath());
        }
        // Planned after the good write, so the 1 in FailNth and FailWritePartway has to mean the
        // first such call from here on, not the first in the life of the file system.
        c.plan(faulty);
        try {
            store.WriteProfile(ProfileWithLife("{\"new\":true}"));
            ADD_FAILURE() << "written";
        } catch (const SaveError& e) {
            EXPECT_EQ(e.Kind(), c.kind) << e.what();
        }
        // Ends the fault before the store reads the file and writes again, so what follows shows
        // the state the failure left and not the fault itself.
        faulty.Heal();
        EXPECT_EQ(save_test::FileExists(store.SavePath()), previousFile);
        if (previousFile) {
            // Equal bytes show the file was not rewritten at all; reading it through the store
            // then shows it is still usable.
            EXPECT_EQ(save_test::ReadFile(store.SavePath()), before);
            EXPECT_EQ(store.ReadProfile().life, "{\"old\":true}");
        }
        EXPECT_TRUE(save_test::TempFiles(dir.path()).empty());
        // The next write goes through.
        store.WriteProfile(ProfileWithLife("{\"new\":true}"));
        EXPECT_EQ(store.ReadProfile().life, "{\"new\":true}");
    }
}

// The rows follow a write in its order: making the directory, writing the temporary file, then
// replacing the target. FailWritePartway stops the first write after the given number of bytes: 0
// leaves nothing, 4 leaves just the four-byte magic, and 30 stops further in.
INSTANTIATE_TEST_SUITE_P(
    Table, AFailingWrite,
    testing::Values(
        WriteFault{"DirectoryRefused",
                   [](engine::FaultyFileSystem& f) {
                       // Also has to fail in the round with a previous file, so the store asks for
                       // the directory on every write and not only when it is missing.
                       f.FailNth(FileOp::CreateDirectories, 1, FileError::Access);
                   },
                   SaveErrorKind::Access},
        WriteFault{
            "TemporaryFileRefused",
            [](engine::FaultyFileSystem& f) { f.FailNth(FileOp::WriteAll, 1, FileError::Access); },
            SaveErrorKind::Access},
        WriteFault{"DiskFullAtOnce",
                   [](engine::FaultyFileSystem& f) { f.FailWritePartway(1, 0, FileError::Io); },
                   SaveErrorKind::Io},
        WriteFault{"DiskFullAfterTheMagic",
                   [](engine::FaultyFileSystem& f) { f.FailWritePartway(1, 4, FileError::Io); },
                   SaveErrorKind::Io},
        WriteFault{"DiskFullMidStream",
                   [](engine::FaultyFileSystem& f) { f.FailWritePartway(1, 30, FileError::Io); },
                   SaveErrorKind::Io},
        WriteFault{
            "SyncOrRenameFails",
            [](engine::FaultyFileSystem& f) { f.FailNth(FileOp::ReplaceAtomic, 1, FileError::Io); },
            SaveErrorKind::Io},
        WriteFault{"RenameRefused",
                   [](engine::FaultyFileSystem& f) {
                       // The same step as the row before with another error: the resulting kind
                       // depends on the file error, not on the step that failed.
                       f.FailNth(FileOp::ReplaceAtomic, 1, FileError::Access);
                   },
                   SaveErrorKind::Access}),
    [](const testing::TestParamInfo<WriteFault>& i) { return i.param.name; });

// ---- old files

TEST_F(StoreOnDisk, EveryWriteDeletesTheFilesOfOlderVersions) {
    // The second round puts the old files back when a profile already exists, which shows that the
    // cleanup is not limited to the first write.
    for (int round = 0; round < 2; ++round) {
        for (const auto& path : {store.LegacyPath(), store.LegacyHistory(), store.LegacyPending()})
            save_test::WriteFile(path, "{}");
        store.WriteProfile(ProfileWithLife());
        EXPECT_FALSE(save_test::FileExists(store.LegacyPath()));
        EXPECT_FALSE(save_test::FileExists(store.LegacyHistory()));
        EXPECT_FALSE(save_test::FileExists(store.LegacyPending()));
    }
    EXPECT_TRUE(warnings.lines.empty());
}

TEST_F(StoreOnDisk, AnOldFileThatCannotBeDeletedIsOnlyAWarning) {
    // Both errors must end the same way: the profile is stored, and the deletion that failed only
    // leaves a warning.
    for (const FileError error : {FileError::Io, FileError::Access}) {
        for (const auto& path : {store.LegacyPath(), store.LegacyHistory(), store.LegacyPending()})
            save_test::WriteFile(path, "{}");
        warnings.lines.clear();
        // Hits the first deletion of the write, which is that of LegacyPath, as the warning and
        // the surviving file show. The other two files must still go, so one failure does not stop
        // the cleanup. A change in the order of deletions would move the fault to another file.
        faulty.FailNth(FileOp::Delete, 1, error);
        EXPECT_NO_THROW(store.WriteProfile(ProfileWithLife()));
        faulty.Heal();
        // Asserted rather than expected, because the next line indexes the first warning.
        ASSERT_EQ(warnings.lines.size(), 1u);
        EXPECT_NE(warnings.lines[0].find("kalvanor-life-v1.json"), std::string::npos);
        EXPECT_TRUE(save_test::FileExists(store.LegacyPath()));
        EXPECT_FALSE(save_test::FileExists(store.LegacyHistory()));
        EXPECT_FALSE(save_test::FileExists(store.LegacyPending()));
        EXPECT_TRUE(store.ReadProfile().HasLife());
        ExpectNoTemporaryFile();
    }
}

// ---- revisions

TEST(Revisions, FollowTheClockAndAlwaysGrow) {
    struct Case {
        std::int64_t now, previous, expected;
    };
    // At the maximum, previous + 1 would overflow a signed integer, so the last row expects the
    // revision to stay where it is. That is the one case here in which it does not grow.
    const std::int64_t max = std::numeric_limits<std::int64_t>::max();
    // The result is the larger of the clock and previous + 1. A previous revision one tick behind
    // the clock gives kWriteNow, one equal to it gives kWriteNow + 1, and one 500 ahead, as after
    // the clock was set back, gives kWriteNow + 501.
    for (const Case& c : {Case{kWriteNow, 0, kWriteNow}, Case{kWriteNow, kWriteNow - 1, kWriteNow},
                          Case{kWriteNow, kWriteNow, kWriteNow + 1},
                          Case{kWriteNow, kWriteNow + 500, kWriteNow + 501}, Case{0, max, max}}) {
        // NextRevision takes only the previous revision and reads the time itself, so the clock is
        // replaced for the length of each pass.
        FrozenClock clock(c.now);
        EXPECT_EQ(LifeSaveStore::NextRevision(c.previous), c.expected)
            << c.now << " " << c.previous;
    }
}

TEST_F(StoreOnDisk, TwoWritesWithinOneTickTakeConsecutiveRevisions) {
    // With time standing still, the first update takes kWriteNow and the second has to step to
    // kWriteNow + 1.
    FrozenClock clock(kWriteNow);
    // No file exists yet, so this update starts from an empty profile and creates the file.
    ASSERT_TRUE(store.UpdatePreferences([](LifeSavePreferences& p) { p.music = 0.5f; }));
    ASSERT_TRUE(store.UpdatePreferences([](LifeSavePreferences& p) { p.effects = 0.5f; }));
    const LifeSaveProfile p = store.ReadProfile();
    EXPECT_EQ(p.preferencesRevision, kWriteNow + 1);
    // The second edit changed only the effects, so music at 0.5 shows that it started from what
    // the first one stored.
    EXPECT_EQ(p.preferences, (LifeSavePreferences{0.5f, 0.5f, false, false, false}));
}

// ---- preferences

TEST_F(StoreOnDisk, UpdatingPreferencesKeepsTheRestOfTheProfile) {
    FrozenClock clock(kWriteNow);
    const LifeSaveProfile before = ProfileWithLife();
    store.WriteProfile(before);
    ASSERT_TRUE(store.UpdatePreferences([](LifeSavePreferences& p) { p.hideFight = true; }));
    LifeSaveProfile expected = before;
    expected.preferences.hideFight = true;
    // Only the preferences' own revision moves; those of the life and the progress stay at 10.
    expected.preferencesRevision = kWriteNow;
    EXPECT_EQ(Json(store.ReadProfile()), Json(expected));
    EXPECT_TRUE(store.ReadPreferences().hideFight);
}

TEST_F(StoreOnDisk, PreferencesThatCannotBeStoredReportFalseAndLeaveTheFile) {
    struct Case {
        const char* name;
        // Prepares the file and any fault for the row. It runs before the bytes are recorded, so
        // what it writes counts as the state to keep.
        std::function<void()> arrange;
        const char* reason;
    };
    // The rows share one store and one file. The second row's WriteProfile therefore lands on the
    // unreadable file of the first and goes through, while UpdatePreferences, which needs the old
    // content, refuses it.
    const Case cases[] = {
        {"unreadable", [&] { save_test::WriteFile(store.SavePath(), Payload("ABCD", "{}")); },
         "Format save tidak dikenal."},
        {"write fails",
         [&] {
             store.WriteProfile(ProfileWithLife());
             // Planned after the arranging write, so that it strikes the write made by
             // UpdatePreferences.
             faulty.FailNth(FileOp::ReplaceAtomic, 1, FileError::Io);
         },
         "injected"},
        {"invalid edit", [&] { store.WriteProfile(ProfileWithLife()); },
         "Profil save tidak valid."},
    };
    for (const Case& c : cases) {
        c.arrange();
        const Bytes before = SavedBytes();
        warnings.lines.clear();
        const bool stored = store.UpdatePreferences([&](LifeSavePreferences& p) {
            // A music value of 2.0 makes the profile invalid. The other rows use the valid 0.1, so
            // only the arranged cause can make them fail.
            p.music = std::string(c.name) == "invalid edit" ? 2.0f : 0.1f;
        });
        // Keeps a fault from reaching the next row's arranging write.
        faulty.Heal();
        EXPECT_FALSE(stored) << c.name;
        ASSERT_EQ(warnings.lines.size(), 1u) << c.name;
        EXPECT_TRUE(warnings.lines[0].starts_with("Pengaturan belum tersimpan: ")) << c.name;
        EXPECT_NE(warnings.lines[0].find(c.reason), std::string::npos) << warnings.lines[0];
        EXPECT_EQ(SavedBytes(), before) << c.name;
        ExpectNoTemporaryFile();
    }
}

// ---- pending receipts

TEST_F(StoreOnDisk, APendingReceiptIsWrittenOnlyWhenItChanges) {
    struct Case {
        // The receipt already in the profile, and the one then passed to WritePending.
        std::optional<CashAidReceipt> stored, given;
        bool writes;
    };
    const CashAidReceipt a{"a", 5000};
    // Only a receipt equal in both fields is skipped: the same id with 6000 instead of 5000 is a
    // change, and so is another id with the same 5000. Passing none writes every time, even when
    // nothing was pending.
    const Case cases[] = {
        {std::nullopt, a, true},
        {a, a, false},
        {a, CashAidReceipt{"a", 6000}, true},
        {a, CashAidReceipt{"b", 5000}, true},
        {a, std::nullopt, true},
        {std::nullopt, std::nullopt, true},
    };
    FrozenClock clock(kWriteNow);
    for (const Case& c : cases) {
        LifeSaveProfile p = ProfileWithLife();
        p.SetPending(c.stored);
        store.WriteProfile(p);
        // Taken after the arranging write, so the difference below counts only what WritePending
        // wrote.
        const int writesBefore = faulty.Calls(FileOp::WriteAll);
        store.WritePending(c.given);
        const LifeSaveProfile after = store.ReadProfile();
        EXPECT_EQ(faulty.Calls(FileOp::WriteAll) - writesBefore, c.writes ? 1 : 0);
        EXPECT_EQ(after.Pending(), c.writes ? c.given : c.stored);
        // A stored receipt counts as progress but not as a change of the life: progressRevision
        // goes from 10 to kWriteNow while lifeRevision stays at 10. This also keeps
        // progressRevision from falling below lifeRevision.
        EXPECT_EQ(after.progressRevision, c.writes ? kWriteNow : 10);
        EXPECT_EQ(after.lifeRevision, 10);
        EXPECT_EQ(after.life, p.life);
    }
}

TEST_F(StoreOnDisk, AReceiptIsNotStoredOverAnUnreadableFile) {
    // Two bytes are too few even for the four-byte magic.
    save_test::WriteFile(store.SavePath(), Bytes{1, 2});
    // Throws to the caller, unlike UpdatePreferences, which turns the same trouble into false and
    // a warning.
    EXPECT_THROW(store.WritePending(CashAidReceipt{"a", 1}), SaveError);
    EXPECT_EQ(SavedBytes(), (Bytes{1, 2}));
}

// ---- removing the life

struct DeleteCase {
    const char* name;
    // Adds to a profile with a life whatever else the row wants it to hold.
    std::function<void(LifeSaveProfile&)> edit;
    // True when the profile must remain on disk without its life, false when the file itself must
    // go.
    bool keepsFile;
};

// WithParamInterface adds the parameter to the existing fixture; TestWithParam would bring in a
// second testing::Test base.
class DeletingTheLife : public StoreOnDisk, public testing::WithParamInterface<DeleteCase> {};

TEST_P(DeletingTheLife, KeepsTheProfileOnlyWhenItHoldsMore) {
    const DeleteCase& c = GetParam();
    FrozenClock clock(kWriteNow);
    LifeSaveProfile p = ProfileWithLife();
    c.edit(p);
    store.WriteProfile(p);
    for (const auto& path :
         {store.SavePath() + ".tmp", store.LegacyPath(), store.LegacyPath() + ".tmp"})
        save_test::WriteFile(path, "x");
    save_test::WriteFile(store.LegacyHistory(), "x");

    // Takes one of two ways: a profile that holds more than the life is written again without it,
    // otherwise the files are removed.
    store.Delete();

    EXPECT_EQ(save_test::FileExists(store.SavePath()), c.keepsFile);
    // Exists asks for a life and not for a file, so it is false even in the rows where the save
    // file remains.
    EXPECT_FALSE(store.Exists());
    if (c.keepsFile) {
        LifeSaveProfile expected = p;
        expected.life.clear();
        // Removing the life is itself a newer state of life and progress, so both revisions move
        // from 10 to the clock.
        expected.lifeRevision = expected.progressRevision = kWriteNow;
        EXPECT_EQ(Json(store.ReadProfile()), Json(expected));
        // Written through the ordinary write, which removes every old file.
        EXPECT_FALSE(save_test::FileExists(store.LegacyHistory()));
    } else {
        // The old history file is not one of the files a removal clears.
        EXPECT_TRUE(save_test::FileExists(store.LegacyHistory()));
    }
    EXPECT_FALSE(save_test::FileExists(store.LegacyPath()));
    EXPECT_FALSE(save_test::FileExists(store.LegacyPath() + ".tmp"));
    ExpectNoTemporaryFile();
}

// Preferences keep the file only from revision 2 on. Revision 1 is what migration gives to values
// taken from the legacy keys, and those alone do not hold it.
INSTANTIATE_TEST_SUITE_P(
    Table, DeletingTheLife,
    testing::Values(DeleteCase{"OnlyALife", [](LifeSaveProfile&) {}, false},
                    DeleteCase{"PreferencesFromLegacyKeys",
                               [](LifeSaveProfile& p) { p.preferencesRevision = 1; }, false},
                    DeleteCase{"ChangedPreferences",
                               [](LifeSaveProfile& p) { p.preferencesRevision = 2; }, true},
                    DeleteCase{"DeathHistory",
                               [](LifeSaveProfile& p) { p.history.entries.push_back({"r"}); },
                               true},
                    DeleteCase{"PendingReceipt",
                               [](LifeSaveProfile& p) {
                                   p.SetPending(CashAidReceipt{"r", 1});
                               },
                               true},
                    DeleteCase{"Owner", [](LifeSaveProfile& p) { p.owner = "g1"; }, true}),
    [](const testing::TestParamInfo<DeleteCase>& i) { return i.param.name; });

TEST_F(StoreOnDisk, DeletingRemovesAnUnreadableFileAndNothingElseWhenThereIsNone) {
    store.Delete();
    EXPECT_FALSE(save_test::FileExists(store.SavePath()));
    // Without a file there is nothing to strip, and Delete must not create an empty profile in its
    // place.
    EXPECT_EQ(faulty.Calls(FileOp::WriteAll), 0);

    // The magic is right but the Json inside is broken. Delete cannot learn what else such a file
    // held, and removes it all the same.
    save_test::WriteFile(store.SavePath(), Payload("KVN2", "{broken"));
    store.Delete();
    EXPECT_FALSE(save_test::FileExists(store.SavePath()));
}

TEST_F(StoreOnDisk, DeletingAFileThatCannotBeOpenedFailsAndKeepsIt) {
    store.WriteProfile(ProfileWithLife());
    // Here the file is sound and only access to it is refused. Removing it could lose a history or
    // a receipt, so Delete throws instead of treating it like broken content.
    faulty.FailNth(FileOp::ReadAll, 1, FileError::Access);
    EXPECT_THROW(store.Delete(), SaveError);
    faulty.Heal();
    EXPECT_TRUE(store.Exists());
}

// ---- migration at boot

struct MigrateCase {
    const char* name;
    std::function<void(const ScratchDir&, LifeSaveStore&)> arrange;
    // Whether Migrate has to write the profile; the copy is counted apart through keepsCopy.
    bool writes;
    std::function<void(LifeSaveStore&)> check;
    // The file gives up its content: a copy of it is kept first (one write more, and logged).
    bool keepsCopy = false;
};

class Migrating : public StoreOnDisk, public testing::WithParamInterface<MigrateCase> {};

TEST_P(Migrating, ConvertsWhatOlderVersionsLeft) {
    const MigrateCase& c = GetParam();
    FrozenClock clock(kWriteNow);
    c.arrange(dir, store);
    // Some rows start without a save file, and for them this stays empty.
    const Bytes before = save_test::FileExists(store.SavePath()) ? SavedBytes() : Bytes{};
    // Counted after arranging, because the CurrentProfile row itself writes through the store.
    const int writes = faulty.Calls(FileOp::WriteAll);
    store.Migrate();
    // OlderLifeFormat needs two writes, the copy and the new profile; OldJsonFiles needs one, and
    // FirstStart none.
    EXPECT_EQ(faulty.Calls(FileOp::WriteAll) - writes, (c.writes ? 1 : 0) + (c.keepsCopy ? 1 : 0));
    const std::vector<std::string> copies = save_test::KeptCopies(dir.path());
    if (c.keepsCopy) {
        ASSERT_EQ(copies.size(), 1u);
        EXPECT_EQ(save_test::ReadFile(copies[0]), before) << "the copy is the old file as it was";
        ASSERT_EQ(warnings.lines.size(), 1u);
        // The warning has to name the copy's path, so that the old save can be found again.
        EXPECT_TRUE(warnings.lines[0].starts_with("Save lama disalin ke " + copies[0]))
            << warnings.lines[0];
    } else {
        EXPECT_TRUE(copies.empty());
        EXPECT_TRUE(warnings.lines.empty());
    }
    // Calling an empty std::function would throw, so a row may leave its check out.
    if (c.check)
        c.check(store);
    ExpectNoTemporaryFile();
}

INSTANTIATE_TEST_SUITE_P(
    Table, Migrating,
    testing::Values(
        MigrateCase{"FirstStart", [](const ScratchDir&, LifeSaveStore&) {}, false,
                    [](LifeSaveStore& s) { EXPECT_FALSE(save_test::FileExists(s.SavePath())); }},
        MigrateCase{"OnlyTheLegacyMusicKey",
                    [](const ScratchDir& d, LifeSaveStore&) {
                        // Holds the music key alone, so the effects must come out at their default
                        // of 1.0.
                        save_test::WriteFile(d / "legacy-preferences.json",
                                             R"({"KVN.Audio.Music":0.3})");
                    },
                    true,
                    [](LifeSaveStore& s) {
                        const LifeSaveProfile p = s.ReadProfile();
                        EXPECT_FLOAT_EQ(p.preferences.music, 0.3f);
                        EXPECT_FLOAT_EQ(p.preferences.effects, 1.0f);
                        // Revision 1 instead of the clock's value marks preferences taken over
                        // from old keys; the first change by NextRevision then lies far above it.
                        EXPECT_EQ(p.preferencesRevision, 1);
                        EXPECT_FALSE(p.HasLife());
                    }},
        MigrateCase{"OldJsonFiles",
                    [](const ScratchDir&, LifeSaveStore& s) {
                        // These files lead to a new profile without a life, and the three are
                        // deleted by the write. Unlike the two older save formats below, they
                        // leave no copy.
                        save_test::WriteFile(s.LegacyPath(), R"({"money":5})");
                        save_test::WriteFile(s.LegacyHistory(), R"({"entries":[]})");
                        save_test::WriteFile(s.LegacyPending(), R"({"id":"x"})");
                    },
                    true,
                    [](LifeSaveStore& s) {
                        EXPECT_FALSE(s.Exists());
                        EXPECT_TRUE(save_test::FileExists(s.SavePath()));
                        EXPECT_FALSE(save_test::FileExists(s.LegacyPath()));
                        EXPECT_FALSE(save_test::FileExists(s.LegacyHistory()));
                        EXPECT_FALSE(save_test::FileExists(s.LegacyPending()));
                    }},
        MigrateCase{"OlderLifeFormat",
                    [](const ScratchDir&, LifeSaveStore& s) {
                        save_test::WriteFile(s.SavePath(), Payload("KVN1", R"({"money":5})"));
                    },
                    true,
                    [](LifeSaveStore& s) {
                        const Bytes b = save_test::ReadFile(s.SavePath());
                        EXPECT_EQ(engine::ToString(engine::ByteView(b).first(4)), "KVN2");
                        // After the conversion the file reads as an ordinary profile, so the reset
                        // is not reported again on later reads.
                        EXPECT_FALSE(s.ReadProfile().ProgressReset);
                    },
                    true},
        MigrateCase{"Format2Profile",
                    [](const ScratchDir&, LifeSaveStore& s) {
                        // The magic is already the current one; only the format number inside the
                        // Json tells that the profile is old.
                        save_test::WriteFile(s.SavePath(),
                                             Payload("KVN2", R"({"format":2,"life":"{}"})"));
                    },
                    true,
                    [](LifeSaveStore& s) {
                        EXPECT_EQ(s.ReadProfile().format, 3);
                        // The life of format 2 is not carried over, which is why a copy of the
                        // file is kept.
                        EXPECT_FALSE(s.Exists());
                    },
                    true},
        MigrateCase{"CurrentProfile",
                    [](const ScratchDir&, LifeSaveStore& s) { s.WriteProfile(ProfileWithLife()); },
                    false, [](LifeSaveStore& s) { EXPECT_TRUE(s.Exists()); }}),
    [](const testing::TestParamInfo<MigrateCase>& i) { return i.param.name; });

TEST_F(StoreOnDisk, AMigrationThatFailsIsPutOffWithAWarning) {
    // A file that cannot be read cannot be converted either: Migrate must neither throw nor touch
    // it.
    save_test::WriteFile(store.SavePath(), Payload("KVN2", "{broken"));
    const Bytes unreadable = SavedBytes();
    store.Migrate();
    ASSERT_EQ(warnings.lines.size(), 1u);
    EXPECT_TRUE(warnings.lines[0].starts_with("Migrasi save ditunda: "));
    EXPECT_EQ(SavedBytes(), unreadable);

    warnings.lines.clear();
    save_test::WriteFile(store.SavePath(), Payload("KVN1", "{}"));
    const Bytes older = SavedBytes();
    // The copy is written before the new profile, so the first write to fail is that of the copy.
    // With no copy made, the older save has to stay in place.
    faulty.FailNth(FileOp::WriteAll, 1, FileError::Io);
    store.Migrate();
    faulty.Heal();
    ASSERT_EQ(warnings.lines.size(), 1u);
    EXPECT_TRUE(warnings.lines[0].starts_with("Migrasi save ditunda: "));
    EXPECT_EQ(SavedBytes(), older);
    // Tried again at the next start, keeping a copy of the older file first.
    warnings.lines.clear();
    store.Migrate();
    ASSERT_EQ(warnings.lines.size(), 1u);
    EXPECT_TRUE(warnings.lines[0].starts_with("Save lama disalin ke ")) << warnings.lines[0];
    EXPECT_EQ(engine::ToString(engine::ByteView(SavedBytes()).first(4)), "KVN2");
}

}  // namespace
}  // namespace kv
