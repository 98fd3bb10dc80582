// Each ended life leaves exactly one line in the death history.
#include "game/core/save/DeathHistoryStore.h"
#include "engine/base/JsonRecord.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/files/FaultyFileSystem.h"
#include "engine/files/RealFileSystem.h"
#include "game/core/life/RentalGameState.h"
#include "game/core/save/LifeSaveStore.h"
#include "game/core/save/SaveError.h"
#include "tests/game/core/save/SaveTestSupport.h"

namespace kv {
namespace {

using engine::FileOp;
using save_test::FrozenClock;
using save_test::ScratchDir;

// Checks that a death is recorded once per run and that a failed attempt leaves the save file as
// it was. The disk tests pass a state to Finish, which for a dead one reads the stored profile,
// adds a line if the run has none yet and saves life and history together; the tests then look at
// the file or the write count. The last two tests ask for a cause or a region directly, without a
// store.
constexpr std::int64_t kHistoryNow = 639'000'000'000'000'000;

// Member order matters: each is built after the ones it refers to, faulty around disk and store on
// top of faulty, and they are destroyed in reverse. The store goes through faulty so that a test
// can count calls or make one fail.
class DeathOnDisk : public testing::Test {
protected:
    ScratchDir dir;
    engine::RealFileSystem disk;
    engine::FaultyFileSystem faulty{disk};
    LifeSaveStore store{dir.path(), faulty, [](const std::string&) {}};
};

RentalGameState Starved() {
    RentalGameState s;
    s.nickname = "Joko";
    s.money = 3'500;
    // 2 days, 5 hours and 7 minutes are 191'220 seconds. Second 0 is 01/11/2026 08:00, so the
    // record falls on 03/11 at 08:00 + 5:07 = 13:07.
    s.gameSeconds = 2.0 * 86'400 + 3'600 * 5 + 60 * 7;  // 03/11/2026 13:07
    s.savedScene = "GamePlay";
    s.vitals.hunger = 0.0;
    s.vitals.hp = 0.0;
    s.vitals.deathCause = "Kelaparan";
    return s;
}

TEST_F(DeathOnDisk, AStarvedPlayerGetsOneRecordAndLaterSavesAddNothing) {
    FrozenClock clock(kHistoryNow);
    RentalGameState s = Starved();
    DeathHistoryStore::Finish(store, s);
    const LifeSaveProfile p = store.ReadProfile();
    ASSERT_EQ(p.history.entries.size(), 1u);
    EXPECT_EQ(p.history.entries[0], (DeathRecord{s.runId, "Joko", "03/11/2026 13:07", "Kelaparan",
                                                 "Pinggiran Kota", 3500}));
    EXPECT_EQ(p.historyRevision, kHistoryNow);
    EXPECT_EQ(p.lifeRevision, kHistoryNow);
    // The dead life itself is stored with it.
    EXPECT_TRUE(store.Load().vitals.IsDead());

    // The run is in the history by now, so three more calls with the same state must leave this
    // count unchanged.
    const int writes = faulty.Calls(FileOp::WriteAll);
    for (int i = 0; i < 3; ++i)
        DeathHistoryStore::Finish(store, s);
    EXPECT_EQ(faulty.Calls(FileOp::WriteAll), writes);
    EXPECT_EQ(DeathHistoryStore::Read(store).entries.size(), 1u);
}

TEST_F(DeathOnDisk, ALivingPlayerWritesNothing) {
    RentalGameState alive;
    DeathHistoryStore::Finish(store, alive);
    EXPECT_EQ(faulty.Calls(FileOp::WriteAll), 0);
    EXPECT_FALSE(save_test::FileExists(store.SavePath()));
}

TEST_F(DeathOnDisk, ARevivedLifeWithANewRunIsANewRecord) {
    RentalGameState s = Starved();
    DeathHistoryStore::Finish(store, s);
    // Only the run id makes this a new death: name, cause and time are the same as in the first
    // record.
    s.runId = "ffffffffffffffffffffffffffffffff";
    s.savedScene = "Derode";
    DeathHistoryStore::Finish(store, s);
    const DeathHistory h = DeathHistoryStore::Read(store);
    ASSERT_EQ(h.entries.size(), 2u);
    EXPECT_EQ(h.entries[1].runId, "ffffffffffffffffffffffffffffffff");
    EXPECT_EQ(h.entries[1].scene, "Kawasan Ojek");
}

TEST_F(DeathOnDisk, ALifeWithoutARunGetsOne) {
    RentalGameState s = Starved();
    s.runId.clear();
    DeathHistoryStore::Finish(store, s);
    // Finish puts the new id into the caller's state as well as the record. Otherwise the next
    // call would see an empty id again and add a second line for the same death.
    EXPECT_EQ(s.runId.size(), 32u);
    EXPECT_EQ(DeathHistoryStore::Read(store).entries.at(0).runId, s.runId);
}

TEST_F(DeathOnDisk, NothingIsHalfWritten) {
    RentalGameState s = Starved();
    s.money = -1;  // breaks a rule
    EXPECT_THROW(DeathHistoryStore::Finish(store, s), SaveError);
    EXPECT_FALSE(save_test::FileExists(store.SavePath()));

    s.money = 10;
    // The money is valid again, so only the disk fails, at the step that puts the new file in
    // place. Until that step succeeds no save may appear at the path.
    faulty.FailNth(FileOp::ReplaceAtomic, 1);
    EXPECT_THROW(DeathHistoryStore::Finish(store, s), SaveError);
    faulty.Heal();
    EXPECT_FALSE(save_test::FileExists(store.SavePath()));
    // Tried again at the next save, since the record is still missing.
    DeathHistoryStore::Finish(store, s);
    EXPECT_EQ(DeathHistoryStore::Read(store).entries.size(), 1u);
}

TEST_F(DeathOnDisk, AnUnreadableSaveIsNotOverwritten) {
    // The letters and the packing are good but the JSON ends after one brace, so the profile
    // cannot be read. Finish has to fail here, since going on from an empty profile would wipe the
    // file.
    save_test::WriteFile(store.SavePath(), save_test::Payload("KVN2", "{"));
    const engine::Bytes before = save_test::ReadFile(store.SavePath());
    RentalGameState s = Starved();
    EXPECT_THROW(DeathHistoryStore::Finish(store, s), SaveError);
    EXPECT_EQ(save_test::ReadFile(store.SavePath()), before);
}

TEST_F(DeathOnDisk, AStoredLifeThatCannotBeReadIsNotReplacedByADeath) {
    engine::Json broken = engine::Json(Starved());
    broken["derodeWarteg"]["debt"] = 7;
    LifeSaveProfile p;
    p.life = broken.dump();
    // WriteProfile stores the life without checking its rules, which lets the broken one reach the
    // disk. The profile around it is readable, so it is the stored life that makes Finish refuse.
    store.WriteProfile(p);
    const engine::Bytes before = save_test::ReadFile(store.SavePath());
    RentalGameState s = Starved();
    EXPECT_THROW(DeathHistoryStore::Finish(store, s), SaveError);
    EXPECT_EQ(save_test::ReadFile(store.SavePath()), before);
}

TEST(DeathCause, TheFirstThatHolds) {
    struct Case {
        const char* name;
        std::function<void(RentalGameState&)> edit;
        const char* cause;
    };
    // The rows follow precedence: recorded cause, crowd, both meters, a single meter, fallback.
    // Both meters at 0 must be tested before either alone, or the answer would be just
    // "Kelaparan".
    const Case cases[] = {
        {"recorded", [](RentalGameState& s) { s.vitals.deathCause = "Tertabrak truk"; },
         "Tertabrak truk"},
        {"recorded beats the crowd",
         [](RentalGameState& s) {
             s.vitals.deathCause = "Kelaparan";
             s.caughtPickpocket = true;
         },
         "Kelaparan"},
        {"crowd beats hunger",
         [](RentalGameState& s) {
             s.caughtPickpocket = true;
             s.vitals.hunger = 0.0;
         },
         "Dikeroyok warga"},
        {"both meters",
         [](RentalGameState& s) {
             s.vitals.hunger = 0.0;
             s.vitals.hydration = 0.0;
         },
         "Kelaparan dan dehidrasi"},
        {"hunger", [](RentalGameState& s) { s.vitals.hunger = 0.0; }, "Kelaparan"},
        {"hydration", [](RentalGameState& s) { s.vitals.hydration = 0.0; }, "Dehidrasi"},
        {"nothing else", [](RentalGameState&) {}, "Luka fatal"},
    };
    for (const Case& c : cases) {
        RentalGameState s;
        s.vitals.hp = 0.0;
        c.edit(s);
        EXPECT_EQ(DeathHistoryStore::Cause(s), c.cause) << c.name;
    }
}

TEST(DeathRegion, NamesTheRegionOfEveryScene) {
    struct Case {
        const char* scene;
        const char* region;
    };
    // A region's own name is accepted as well as its scenes' names, so "Pusat Kota" gives itself.
    // Case counts: "GamePlay" is known and "gameplay" is not. Menus and an empty scene get the
    // unknown region.
    for (const Case& c :
         {Case{"GamePlay", "Pinggiran Kota"}, Case{"Pinggiran Kota", "Pinggiran Kota"},
          Case{"KontrakanInterior", "Pinggiran Kota"}, Case{"Kamar Kontrakan", "Pinggiran Kota"},
          Case{"HighwaySilver", "Pusat Kota"}, Case{"Pusat Kota", "Pusat Kota"},
          Case{"Perumahan", "Perumahan Kota"}, Case{"Perumahan Kota", "Perumahan Kota"},
          Case{"IsometricStealth", "Perumahan Kota"}, Case{"HighwayUTurnTopDown", "Metropolitan"},
          Case{"Metropolitan", "Metropolitan"}, Case{"Derode", "Kawasan Ojek"},
          Case{"Kawasan Ojek", "Kawasan Ojek"}, Case{"MainMenu", "Wilayah tidak diketahui"},
          Case{"Main Menu", "Wilayah tidak diketahui"}, Case{"", "Wilayah tidak diketahui"},
          Case{"gameplay", "Wilayah tidak diketahui"}}) {
        EXPECT_EQ(DeathHistoryStore::RegionName(c.scene), c.region) << '"' << c.scene << '"';
    }
}

}  // namespace
}  // namespace kv
