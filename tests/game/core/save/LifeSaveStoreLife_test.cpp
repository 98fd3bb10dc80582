// Saving and loading the life through the profile file.
#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <string>

#include "engine/base/Json.h"
#include "engine/base/JsonRecord.h"
#include "engine/core/Log.h"
#include "engine/files/FaultyFileSystem.h"
#include "engine/files/RealFileSystem.h"
#include "game/core/life/RentalGameState.h"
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

// The reading given to the frozen clock in the revision tests. A first save stamps the profile's
// revisions with exactly this value, and one test stores progress slightly ahead of it to see
// which of the two wins.
constexpr std::int64_t kLifeNow = 638'900'000'000'000'000;

// The members depend on their order: faulty wraps disk, and store is built from the directory and
// faulty, so each must be declared after what it uses. The lambda swallows the store's warnings,
// which the log test further down lets through to the engine log instead.
class LifeOnDisk : public testing::Test {
protected:
    ScratchDir dir;
    engine::RealFileSystem disk;
    engine::FaultyFileSystem faulty{disk};
    LifeSaveStore store{dir.path(), faulty, [](const std::string&) {}};

    Bytes SavedBytes() const { return save_test::ReadFile(store.SavePath()); }
    // The view points into the temporary from SavedBytes, which lives until the end of this
    // expression, so the text has to be built here and not from a stored view. The file must hold
    // at least four bytes.
    std::string Magic() const { return engine::ToString(engine::ByteView(SavedBytes()).first(4)); }
};

// Name and money differ from the "Udin" and 12'000 of a new life, so a load that silently starts
// over cannot pass for one that read the file.
RentalGameState Sari() {
    RentalGameState s;
    s.nickname = "Sari";
    s.money = 54'321;
    s.gameSeconds = 90'000.5;
    s.vitals.hunger = 40.0;
    return s;
}

TEST_F(LifeOnDisk, WithoutAFileLoadGivesANewLifeAndWritesTheProfile) {
    const RentalGameState s = store.Load();
    EXPECT_EQ(s.nickname, "Udin");
    EXPECT_EQ(s.money, 12'000);
    EXPECT_TRUE(save_test::FileExists(store.SavePath()));
    // Load has just written a profile, yet Exists stays false: it answers whether there is a life
    // to lose, not whether there is a file.
    EXPECT_FALSE(store.Exists());
    EXPECT_EQ(Magic(), "KVN2");
}

TEST_F(LifeOnDisk, ASavedLifeLoadsBack) {
    FrozenClock clock(kLifeNow);
    RentalGameState s = Sari();
    store.Save(s);
    EXPECT_TRUE(store.Exists());
    const RentalGameState back = store.Load();
    EXPECT_EQ(back.nickname, "Sari");
    EXPECT_EQ(back.money, 54'321);
    // Half a second is exact in binary, so plain equality holds unless the trip through JSON text
    // loses precision.
    EXPECT_EQ(back.gameSeconds, 90'000.5);
    EXPECT_EQ(back.runId, s.runId);
    const LifeSaveProfile p = store.ReadProfile();
    // No earlier revision is stored, so the clock's reading is taken as it is, for the life and
    // the progress alike.
    EXPECT_EQ(p.lifeRevision, kLifeNow);
    EXPECT_EQ(p.progressRevision, kLifeNow);
    // The life is embedded as the record's own JSON text.
    EXPECT_EQ(Json::parse(p.life)["nickname"], "Sari");
    // Counts the top-level members of the life's JSON. Adding or dropping a field of the record
    // changes this number, so it has to be updated together with the record.
    EXPECT_EQ(Json::parse(p.life).size(), 72u);
}

TEST_F(LifeOnDisk, ASaveKeepsEverythingElseOfTheProfile) {
    FrozenClock clock(kLifeNow);
    LifeSaveProfile p;
    p.owner = "g1";
    p.history.entries.push_back(
        {"dead1", "Budi", "02/11/2026 10:00", "Kelaparan", "Pusat Kota", 5});
    p.historyRevision = 44;
    p.SetPending(CashAidReceipt{"aid", 100'000});
    p.preferences.music = 0.2f;
    p.preferencesRevision = 33;
    p.lifeRevision = 5;
    // Ten ahead of the clock, so the next save must use stored progress + 1, that is kLifeNow +
    // 11, instead of the clock. The life revision of 5 plays no part: both revisions receive the
    // same new value.
    p.progressRevision = kLifeNow + 10;
    store.WriteProfile(p);
    RentalGameState s = Sari();
    // Only the life is passed in. Save has to read the profile back from the file and carry over
    // the other parts, or they would be lost here.
    store.Save(s);
    const LifeSaveProfile after = store.ReadProfile();
    EXPECT_EQ(after.owner, "g1");
    EXPECT_EQ(after.history, p.history);
    EXPECT_EQ(after.historyRevision, 44);
    EXPECT_EQ(after.Pending(), p.Pending());
    EXPECT_EQ(after.preferences, p.preferences);
    EXPECT_EQ(after.preferencesRevision, 33);
    // The clock stands behind the stored progress: the revision still grows.
    EXPECT_EQ(after.lifeRevision, kLifeNow + 11);
    EXPECT_EQ(after.progressRevision, kLifeNow + 11);
}

TEST_F(LifeOnDisk, AnOlderLifeFormatLoadsAsANewLifeAndTheNextSaveRewritesIt) {
    save_test::WriteFile(store.SavePath(), Payload("KVN1", R"({"money":999999})"));
    EXPECT_FALSE(store.Exists());
    EXPECT_EQ(store.Load().money, 12'000);
    // Load leaves the old file alone here, unlike the case with no file, where it writes a profile
    // at once.
    EXPECT_EQ(Magic(), "KVN1");
    RentalGameState s = Sari();
    // No confirmation is needed: the old format reads as a fresh profile, not as an error, so an
    // ordinary Save may replace it.
    store.Save(s);
    EXPECT_EQ(Magic(), "KVN2");
    EXPECT_EQ(store.Load().nickname, "Sari");
}

TEST_F(LifeOnDisk, AnUnreadableFileIsReplacedOnlyByAConfirmedNewGame) {
    save_test::WriteFile(store.SavePath(), Payload("ABCD", "{}"));
    const Bytes unreadable = SavedBytes();
    EXPECT_TRUE(store.Exists());
    try {
        store.Load();
        // Reached only when nothing was thrown; without it a Load that wrongly succeeds would pass
        // unnoticed.
        ADD_FAILURE() << "loaded";
    } catch (const SaveError& e) {
        EXPECT_STREQ(e.what(), "Format save tidak dikenal.");
    }
    RentalGameState s = Sari();
    EXPECT_THROW(store.Save(s), SaveError);
    // Leaving out the flag and passing false must refuse alike, so no caller overwrites the file
    // by forgetting the argument.
    EXPECT_THROW(store.Save(s, false), SaveError);
    EXPECT_EQ(SavedBytes(), unreadable);

    EXPECT_TRUE(save_test::KeptCopies(dir.path()).empty()) << "nothing replaced, nothing copied";

    store.Save(s, true);
    EXPECT_EQ(Magic(), "KVN2");
    EXPECT_EQ(store.Load().nickname, "Sari");
    // The file the game could not read is kept beside the new one, as it was.
    const std::vector<std::string> copies = save_test::KeptCopies(dir.path());
    // ASSERT, not EXPECT: the next line indexes the first copy and must not run on an empty list.
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(save_test::ReadFile(copies[0]), unreadable);
}

TEST_F(LifeOnDisk, EveryKindOfUnreadableContentGivesWayToAConfirmedNewGame) {
    const Bytes contents[] = {
        Bytes{},                                    // end of stream
        engine::ToBytes("KVN2garbage"),             // broken gzip
        Payload("KVN2", "{"),                       // not JSON
        Payload("KVN2", R"({"format":"three"})"),   // wrong shape
        Payload("KVN2", R"({"pendingAmount":5})"),  // broken profile rule
    };
    // The rounds share one directory, so each starts by overwriting the good save the round before
    // left behind.
    for (const Bytes& content : contents) {
        save_test::WriteFile(store.SavePath(), content);
        RentalGameState s = Sari();
        EXPECT_THROW(store.Save(s), SaveError);
        EXPECT_EQ(SavedBytes(), content);
        store.Save(s, true);
        EXPECT_EQ(store.Load().nickname, "Sari");
    }
}

TEST_F(LifeOnDisk, ADeviceThatCannotReadIsNeverTakenForUnreadableContent) {
    RentalGameState s = Sari();
    store.Save(s);
    const Bytes before = SavedBytes();
    for (const FileError error : {FileError::Io, FileError::Access}) {
        faulty.FailNth(FileOp::ReadAll, 1, error);
        RentalGameState other;
        // Even a confirmed new game is refused. The bytes could not be read, so the file may hold
        // a perfectly good life; confirmation covers only content that was read and found
        // unusable.
        EXPECT_THROW(store.Save(other, true), SaveError);
        faulty.Heal();
        EXPECT_EQ(SavedBytes(), before);
    }
}

TEST_F(LifeOnDisk, ALifeThatBreaksARuleIsNeverWritten) {
    RentalGameState good = Sari();
    store.Save(good);
    const Bytes before = SavedBytes();
    RentalGameState broken = Sari();
    // A debt of 1'000 with the rest of derodeWarteg at its defaults is rejected. The check comes
    // before the file is replaced, so the earlier save survives and no temporary file remains.
    broken.derodeWarteg.debt = 1'000;
    try {
        store.Save(broken);
        ADD_FAILURE() << "saved";
    } catch (const SaveError& e) {
        EXPECT_EQ(e.Kind(), SaveErrorKind::InvalidData);
        EXPECT_STREQ(e.what(), "Data warung makan Derode tidak valid.");
    }
    EXPECT_EQ(SavedBytes(), before);
    EXPECT_TRUE(save_test::TempFiles(dir.path()).empty());
}

TEST_F(LifeOnDisk, AStoredLifeThatBreaksARuleIsNeitherLoadedNorOverwritten) {
    struct Case {
        const char* pointer;
        Json value;
        // Null where the text is not pinned down: "banyak" is a string in a number's place, so it
        // fails on its type and not on one of the game's rules.
        const char* message;
    };
    const Case cases[] = {
        {"/vitals/hp", 151.0, "Data save tidak valid."},
        {"/kitchen/gasPercent", -4, "Data dapur kontrakan tidak valid."},
        {"/pinjol/stage", 42, "Data Pinjol tidak valid."},
        {"/money", "banyak", nullptr},
    };
    for (const Case& c : cases) {
        Json life = Json(Sari());
        life[Json::json_pointer(c.pointer)] = c.value;
        LifeSaveProfile p;
        // The profile holds the life as text, and WriteProfile accepts this text without checking
        // the life inside. That is how a broken life gets onto the disk here although Save would
        // refuse it.
        p.life = life.dump();
        p.history.entries.push_back({"old-run", "Budi"});
        p.preferencesRevision = 9;
        store.WriteProfile(p);
        const Bytes before = SavedBytes();
        EXPECT_TRUE(store.Exists());
        // Both ways in are tried on the same bytes: loading the life, and saving another one over
        // it without confirmation.
        for (const std::function<void()>& attempt :
             std::initializer_list<std::function<void()>>{[&] { store.Load(); },
                                                          [&] {
                                                              RentalGameState fresh;
                                                              store.Save(fresh);
                                                          }}) {
            try {
                attempt();
                ADD_FAILURE() << c.pointer;
            } catch (const SaveError& e) {
                // Asks for the group of errors, not one kind, since a wrong type and a broken rule
                // need not share a kind.
                EXPECT_TRUE(e.IsUnreadableData()) << c.pointer;
                if (c.message != nullptr) {
                    EXPECT_STREQ(e.what(), c.message);
                }
            }
            EXPECT_EQ(SavedBytes(), before) << c.pointer;
        }
        // A confirmed new game replaces the broken life and keeps the rest of the profile.
        RentalGameState fresh = Sari();
        store.Save(fresh, true);
        EXPECT_EQ(store.Load().runId, fresh.runId);
        EXPECT_EQ(store.ReadProfile().history.entries.at(0).runId, "old-run");
        EXPECT_EQ(store.ReadProfile().preferencesRevision, 9);
    }
}

TEST_F(LifeOnDisk, AFailedSaveLeavesThePreviousLife) {
    RentalGameState s = Sari();
    store.Save(s);
    const Bytes before = SavedBytes();
    // The file still holds 54'321, so the amount loaded after the failed write tells the old life
    // from the new one.
    s.money = 1;
    faulty.FailWritePartway(1, 10, FileError::Io);
    EXPECT_THROW(store.Save(s), SaveError);
    faulty.Heal();
    EXPECT_EQ(SavedBytes(), before);
    EXPECT_EQ(store.Load().money, 54'321);
    EXPECT_TRUE(save_test::TempFiles(dir.path()).empty());
}

RentalGameState WithSpentCharm() {
    RentalGameState s = Sari();
    // EXPECT, because ASSERT cannot be used in a function that returns a value.
    EXPECT_TRUE(s.inventory.Add(RentalGameState::CharmItemId, "Batu Bacan", "Jimat", 1,
                                std::string_view("Batu jimat.")));
    s.gameSeconds = 200'000.0;
    s.batuBacanExpiresAt = 150'000.0;  // ran out
    return s;
}

TEST_F(LifeOnDisk, AnOrdinarySaveEndsARunOutCharm) {
    RentalGameState s = WithSpentCharm();
    store.Save(s);
    // Save changes the caller's life too, not just the file: the expiry is cleared and the charm
    // leaves the inventory, so memory and disk agree afterwards.
    EXPECT_EQ(s.batuBacanExpiresAt, 0.0);
    EXPECT_EQ(s.inventory.Quantity(RentalGameState::CharmItemId), 0);
    EXPECT_EQ(store.Load().batuBacanExpiresAt, 0.0);

    RentalGameState kept = WithSpentCharm();
    LifeSaveProfile p = store.ReadProfile();
    // With false as the last argument the spent charm is written as it stands. The load below
    // returns 150'000 as well, which shows that loading does not end a charm either.
    store.WriteLife(p, kept, false);
    EXPECT_EQ(kept.batuBacanExpiresAt, 150'000.0);
    EXPECT_EQ(store.Load().batuBacanExpiresAt, 150'000.0);
}

TEST(LifeSaveStoreLog, WarningsGoToTheEngineLog) {
    ScratchDir dir;
    engine::RealFileSystem disk;
    LifeSaveStore store(dir.path(), disk);
    save_test::WriteFile(store.SavePath(), Payload("ABCD", "{}"));
    // The capture must exist before the two calls. Neither of them throws on the unknown format:
    // each logs its own prefix followed by the error's text, and UpdatePreferences also returns
    // false.
    engine::LogCapture log;
    EXPECT_FALSE(store.UpdatePreferences([](LifeSavePreferences& p) { p.music = 0.5f; }));
    store.Migrate();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning,
                             "Pengaturan belum tersimpan: Format save tidak dikenal."));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning,
                             "Migrasi save ditunda: Format save tidak dikenal."));
}

TEST_F(LifeOnDisk, DeletingKeepsTheHistoryButNotTheLife) {
    LifeSaveProfile p;
    p.history.entries.push_back({"r1"});
    store.WriteProfile(p);
    RentalGameState s = Sari();
    store.Save(s);
    // Delete takes the life out of the profile and keeps the file, so the history entry outlives
    // both the save before it and the deletion.
    store.Delete();
    EXPECT_FALSE(store.Exists());
    EXPECT_EQ(store.ReadProfile().history.entries.size(), 1u);
    EXPECT_EQ(store.Load().nickname, "Udin");
}

}  // namespace
}  // namespace kv
