// Lives written by older versions load with what they lack filled in.
#include <gtest/gtest.h>

#include <string>

#include "engine/base/Json.h"
#include "engine/base/JsonRecord.h"
#include "game/core/life/RentalGameState.h"
#include "game/core/save/LifeSaveStore.h"
#include "game/core/save/SaveMigration.h"

namespace kv {
namespace {

using engine::Json;
using Place = RentalGameState::CreditLocation;

// Every edit-based test here starts from its own copy of this JSON, changes or erases keys, and
// passes the dumped text to Parse. A single altered key is then the difference from a new life.
Json NewLifeJson() {
    return Json(RentalGameState());
}

TEST(LifeMigration, AValidLifeReadsBackAsItWasWritten) {
    RentalGameState state;
    state.nickname = "Budi";
    state.money = 123'456;
    state.gameSeconds = 1'234'567.891;
    state.vitals.hunger = 12.25;
    // 2^53 + 1, the first whole number a double cannot hold. Read through a double it would come
    // back as 9,007,199,254,740,992, so the equality below shows the value stays an integer all
    // the way.
    state.halalIncome = 9'007'199'254'740'993;
    // The one-time upgrades of a first read (burn time, ingredient units) are done once.
    const RentalGameState once = SaveMigration::Parse(Json(state).dump());
    // The comparison is between the first and second reads, not with the state built above,
    // because the first read may still change fields. From then on another write and read must
    // change nothing.
    const RentalGameState twice = SaveMigration::Parse(Json(once).dump());
    EXPECT_TRUE(twice == once);
    EXPECT_EQ(twice.halalIncome, 9'007'199'254'740'993);
    EXPECT_EQ(twice.gameSeconds, 1'234'567.891);
}

TEST(LifeMigration, MissingKeysKeepNewLifeValuesAndUnknownKeysAreIgnored) {
    const RentalGameState s =
        SaveMigration::Parse(R"({"money":777,"somethingNew":{"deep":[1,2,3]}})");
    EXPECT_EQ(s.money, 777);
    EXPECT_EQ(s.nickname, "Udin");
    EXPECT_EQ(s.savedScene, "GamePlay");
    EXPECT_DOUBLE_EQ(s.nextBill, 2'592'000.0);
    // The text carries no runId, so the loader has to supply one. Only its length is checked.
    EXPECT_EQ(s.runId.size(), 32u);
}

TEST(LifeMigration, LivesWithoutTheNewerMetersGetThemFull) {
    Json j = NewLifeJson();
    // Assigning a whole object replaces the new life's vitals, so stamina and hydration are absent
    // here rather than zero.
    j["vitals"] = Json{{"hp", 80.0}, {"energy", 40.0}, {"hunger", 30.0}};
    const RentalGameState s = SaveMigration::Parse(j.dump());
    EXPECT_DOUBLE_EQ(s.vitals.hp, 80.0);
    EXPECT_DOUBLE_EQ(s.vitals.stamina, 100.0);
    EXPECT_DOUBLE_EQ(s.vitals.hydration, 100.0);

    // Same life with both meters present and low. The fill must depend on the key being absent, or
    // a tired player would be restored to 100 on each load.
    j["vitals"]["stamina"] = 20.0;
    j["vitals"]["hydration"] = 10.0;
    const RentalGameState t = SaveMigration::Parse(j.dump());
    EXPECT_DOUBLE_EQ(t.vitals.stamina, 20.0);
    EXPECT_DOUBLE_EQ(t.vitals.hydration, 10.0);
}

TEST(LifeMigration, AnOldPhoneDebtBecomesACreditStartedNow) {
    Json j = NewLifeJson();
    // The balance moves rather than being copied: 300,000 leaves phoneDebt at 0 and opens a credit
    // dated by the life's own clock, 500,000. Leaving it in both places would charge it twice.
    j["phoneDebt"] = 300'000;
    j["gameSeconds"] = 500'000.0;
    const RentalGameState s = SaveMigration::Parse(j.dump());
    EXPECT_EQ(s.phoneDebt, 0);
    EXPECT_EQ(s.phoneCredit, PhoneCredit::FromBalance(300'000, 500'000.0));
    EXPECT_TRUE(s.phoneCredit.IsActive());
}

TEST(LifeMigration, APhoneDebtBesideARunningCreditStays) {
    RentalGameState state;
    // With a credit already active the old debt must not be converted, since that would replace
    // the running plan. Both values come through unchanged.
    state.phoneCredit = PhoneCredit::ForPurchase(1'000'000, 0.0);
    state.phoneDebt = 5'000;
    const RentalGameState s = SaveMigration::Parse(Json(state).dump());
    EXPECT_EQ(s.phoneDebt, 5'000);
    EXPECT_EQ(s.phoneCredit, state.phoneCredit);
}

TEST(LifeMigration, EveryPlaceWithADebtCountsAsACreditPlace) {
    struct Case {
        const char* account;
        Place place;
    };
    for (const Case& c : {Case{"warteg", Place::Warteg}, Case{"padang", Place::Padang},
                          Case{"residentialWarteg", Place::ResidentialWarteg},
                          Case{"highwayWarteg", Place::HighwayWarteg},
                          Case{"kelontong", Place::Kelontong}, Case{"fuelCredit", Place::Fuel}}) {
        // A fresh life for each account, so a bit set by one case cannot show up in the next.
        Json j = NewLifeJson();
        j[c.account]["debt"] = 1'000;
        const RentalGameState s = SaveMigration::Parse(j.dump());
        // Compares the whole mask, not one bit: a debt at one place must mark that place and no
        // other.
        EXPECT_EQ(s.titleCreditLocations, 1 << static_cast<int>(c.place)) << c.account;
    }
    const RentalGameState none = SaveMigration::Parse(NewLifeJson().dump());
    EXPECT_EQ(none.titleCreditLocations, 0);
}

TEST(LifeMigration, ARepaidLoanMakesWayForANewOneAndKeepsItsMessages) {
    Json j = NewLifeJson();
    // Stage 7 is still a readable stage, while the rules table rejects 8. Loading turns it into
    // New and zeroes the progress counters, but the messages and readCount are carried over
    // together.
    j["pinjol"]["stage"] = 7;
    j["pinjol"]["installmentsPaid"] = 4;
    j["pinjol"]["messages"] = Json::array({"Lunas", "Terima kasih"});
    j["pinjol"]["readCount"] = 1;
    j["pinjol"]["feeDays"] = 3;
    const RentalGameState s = SaveMigration::Parse(j.dump());
    EXPECT_EQ(s.pinjol.stage, PinjolAccount::Stage::New);
    EXPECT_EQ(s.pinjol.installmentsPaid, 0);
    EXPECT_EQ(s.pinjol.feeDays, 0);
    EXPECT_EQ(s.pinjol.messages, (std::vector<std::string>{"Lunas", "Terima kasih"}));
    EXPECT_EQ(s.pinjol.readCount, 1);
}

TEST(LifeMigration, AnOldCigaretteStoreGetsItsBurnTime) {
    Json j = NewLifeJson();
    // Erased, not set to 0, so the load goes through the path for a missing key.
    j["cigarettes"].erase("durationSeconds");
    const RentalGameState s = SaveMigration::Parse(j.dump());
    EXPECT_EQ(s.cigarettes.durationSeconds, CigaretteInventory::BurnSeconds);
}

TEST(LifeMigration, ABlankNicknameBecomesUdin) {
    struct Case {
        const char* stored;
        const char* loaded;
    };
    // Blank means empty or whitespace throughout. " Budi " keeps its outer spaces, so the name is
    // tested for blankness but not trimmed.
    for (const Case& c : {Case{"", "Udin"}, Case{"   ", "Udin"}, Case{"\t\n", "Udin"},
                          Case{" Budi ", " Budi "}, Case{"Sari", "Sari"}}) {
        Json j = NewLifeJson();
        j["nickname"] = c.stored;
        EXPECT_EQ(SaveMigration::Parse(j.dump()).nickname, c.loaded) << '"' << c.stored << '"';
    }
}

TEST(LifeMigration, AccountsThatOlderLivesLackedAreCreated) {
    Json j = NewLifeJson();
    for (const char* key : {"scavenging", "residentialWarteg", "highwayWarteg", "derodeWarteg",
                            "pinjol", "fuelCredit", "phoneMessages", "kitchen"}) {
        j.erase(key);
    }
    const RentalGameState s = SaveMigration::Parse(j.dump());
    // The reference life is read through Parse as well. One-time upgrades then apply to both
    // sides, and a difference can come only from the erased accounts.
    const RentalGameState fresh = SaveMigration::Parse(NewLifeJson().dump());
    EXPECT_TRUE(s.kitchen == fresh.kitchen);
    EXPECT_TRUE(s.pinjol == fresh.pinjol);
    EXPECT_TRUE(s.fuelCredit == fresh.fuelCredit);
    EXPECT_TRUE(s.highwayWarteg == fresh.highwayWarteg);
    EXPECT_TRUE(s.scavenging == fresh.scavenging);
}

}  // namespace
}  // namespace kv
