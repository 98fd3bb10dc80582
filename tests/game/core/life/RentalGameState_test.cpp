/*
 * Checks the life record of the rental game: its starting values, its JSON form, and the rules
 * that turn income, credit, theft and duels into money, titles and debt. Tests build a fresh
 * record, set fields directly to reach a state, call one operation and compare the fields
 * afterwards, so they share no state with one another. Table-driven tests name the running case
 * through SCOPED_TRACE. Two helpers do the longer setup: StartCharm puts a record under the
 * doubling charm, and UnusualLife fills one with awkward values for the round trip through text.
 */
#include "game/core/life/RentalGameState.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "engine/base/JsonRecord.h"

namespace kv {
namespace {

// Ceiling of the 32-bit money field. Tests start at or near it to show that credits are cut to the
// room left instead of wrapping round.
constexpr std::int32_t MaxCash = std::numeric_limits<std::int32_t>::max();

// Puts a charm in the bag and starts it, so that incomes double and losses stop.
void StartCharm(RentalGameState& s) {
    // A failed ASSERT returns from this helper alone, so the calling test would carry on without a
    // charm and fail again at its own checks. ASSERT macros also need a function returning void,
    // which is why the record comes in by reference.
    ASSERT_TRUE(s.inventory.Add(RentalGameState::CharmItemId, "Batu Bacan", "Jimat", 1,
                                std::string_view("Batu bertuah")));
    ASSERT_TRUE(s.TryUseBatuBacan({}));
    ASSERT_TRUE(s.BatuBacanActive());
}

TEST(RentalGameStateTest, NewLifeHoldsTheStartingValues) {
    RentalGameState s;
    EXPECT_EQ(s.version, 1);
    EXPECT_EQ(s.vitals, PlayerVitals());
    EXPECT_EQ(s.money, 12000);
    EXPECT_EQ(s.halalIncome, 12000);
    EXPECT_EQ(s.haramIncome, 0);
    EXPECT_EQ(s.theftIncome, 0);
    EXPECT_EQ(s.ActiveTitle(), "Anak Baru di Kota");
    EXPECT_EQ(s.phase, RentalPhase::Unrented);
    // The first bill stands at 30 days of 86400 seconds (30 x 86400 = 2592000), and the deadline
    // below at one such day, both counted from a game clock that starts at 0.
    EXPECT_EQ(s.nextBill, 2592000.0);
    EXPECT_EQ(s.deadline, 86400.0);
    EXPECT_EQ(s.gameSeconds, 0.0);
    EXPECT_EQ(s.nickname, "Udin");
    EXPECT_EQ(s.savedScene, "GamePlay");
    EXPECT_EQ(s.lastPocongArrivalDay, -1);
    EXPECT_EQ(s.bathWaterPercent, 100);
    EXPECT_EQ(s.bathElectricityHundredths, 0);
    EXPECT_EQ(s.electricityTokenHundredths, 0);
    EXPECT_EQ(s.lastBathGameSeconds, 0.0);
    EXPECT_EQ(s.batuBacanExpiresAt, 0.0);
    EXPECT_EQ(s.debt, 0);
    EXPECT_EQ(s.requiredPayment, 0);
    EXPECT_EQ(s.titleCreditLocations, 0);
    EXPECT_EQ(s.pedestrianDuelWins, 0);
    EXPECT_TRUE(s.enteredHouses.empty());
    EXPECT_FALSE(s.RentalRoomOccupied);
    EXPECT_EQ(s.kitchen.gasPercent, 100);
    EXPECT_EQ(s.kitchen.ingredients, std::vector<std::int32_t>(5, 0));
    EXPECT_EQ(s.kitchen.dirty, std::vector<std::int32_t>(4, 0));
    EXPECT_EQ(s.showroom, ShowroomAccount());
    EXPECT_FALSE(s.showroom.HasPurchased());
    EXPECT_EQ(s.TotalOutstandingDebt(), 0);
    EXPECT_FALSE(s.ActiveMotor().has_value());

    // Comparing the collected ids as one vector fixes their order and number too, so an extra or
    // reordered starting item fails as surely as a missing one.
    std::vector<std::string> worn;
    for (const OwnedItem& item : s.inventory.items)
        worn.push_back(item.id);
    EXPECT_EQ(worn, (std::vector<std::string>{"singlet", "shorts", "sandals", "towel"}));

    // The run id is 32 lowercase hexadecimal digits. The line after next builds a second record to
    // show that the id is made anew for a new life, not a shared constant.
    ASSERT_EQ(s.runId.size(), 32u);
    EXPECT_EQ(s.runId.find_first_not_of("0123456789abcdef"), std::string::npos);
    EXPECT_NE(RentalGameState().runId, s.runId);

    EXPECT_TRUE(s.BathStateIsValid());
    EXPECT_TRUE(s.RentalCollateralIsValid());
    EXPECT_TRUE(s.BatuBacanStateIsValid());
}

TEST(RentalGameStateTest, JsonHoldsTheSeventyTwoKeysInOrder) {
    // The order is part of the check: the keys are compared as a sequence, so a field added to the
    // writer must be put here at the same place, with the count below raised to match.
    const std::vector<std::string> expected = {"version",
                                               "vitals",
                                               "warteg",
                                               "padang",
                                               "residentialWarteg",
                                               "highwayWarteg",
                                               "derodeWarteg",
                                               "pinjol",
                                               "cigarettes",
                                               "kelontong",
                                               "fuelCredit",
                                               "workshop",
                                               "phoneDebt",
                                               "phoneCredit",
                                               "phoneMobileData",
                                               "phoneBattery",
                                               "showroom",
                                               "ojolOrder",
                                               "derodeOriginBlock",
                                               "hasDerodePosition",
                                               "derodeFacingLeft",
                                               "derodePosition",
                                               "derodeReturnScene",
                                               "phoneMessages",
                                               "dating",
                                               "inventory",
                                               "batuBacanExpiresAt",
                                               "bathWaterPercent",
                                               "bathElectricityHundredths",
                                               "electricityTokenHundredths",
                                               "lastBathGameSeconds",
                                               "lastPocongArrivalDay",
                                               "halalIncome",
                                               "haramIncome",
                                               "theftIncome",
                                               "scavenging",
                                               "nickname",
                                               "titleCreditLocations",
                                               "pedestrianDuelWins",
                                               "policeEncounterResolved",
                                               "policeFightReportPending",
                                               "policeRentalReportPending",
                                               "policeReleaseAt",
                                               "policeReturnAt",
                                               "debtCollectorReturnAt",
                                               "policeSentenceAfterDuel",
                                               "runId",
                                               "kitchen",
                                               "savedScene",
                                               "houseReturnBlock",
                                               "hasHouseReturn",
                                               "houseReturnFacingLeft",
                                               "houseReturnPosition",
                                               "enteredHouses",
                                               "money",
                                               "cashAidReceipt",
                                               "debt",
                                               "phase",
                                               "gameSeconds",
                                               "deadline",
                                               "nextBill",
                                               "requiredPayment",
                                               "ratnaArrival",
                                               "ratnaArrived",
                                               "ratnaCollecting",
                                               "ratnaCollectionDismissed",
                                               "hasPlayerPosition",
                                               "playerX",
                                               "playerY",
                                               "facingLeft",
                                               "caughtPickpocket",
                                               "rentalRoomRetained"};
    ASSERT_EQ(expected.size(), 72u);
    RentalGameState s;
    // Set to true so that the flag would be noticed if it were written. It has no key in the list
    // above, so it must stay out of the JSON.
    s.RentalRoomOccupied = true;
    engine::Json j = s;
    std::vector<std::string> keys;
    for (auto it = j.begin(); it != j.end(); ++it)
        keys.push_back(it.key());
    EXPECT_EQ(keys, expected);
    // The phase is stored as a number, and an unrented life gives 7. Renumbering the enum would
    // change what existing records mean.
    EXPECT_EQ(j["phase"], 7);
    EXPECT_EQ(j["derodePosition"], engine::Json::parse(R"({"x": 0.0, "y": 0.0})"));
    EXPECT_TRUE(j["enteredHouses"].is_array());
    EXPECT_TRUE(j["vitals"].is_object());
}

// A record with a non-default value in every field the record itself owns, so that a field
// the reader skips shows up as a difference.
RentalGameState UnusualLife() {
    RentalGameState s;
    s.version = 1;
    // The double sum is slightly more than 0.3, and a third has no exact binary form. Both survive
    // only if the writer prints enough digits to rebuild the same double.
    s.vitals.hp = 0.1 + 0.2;
    s.vitals.stamina = 1.0 / 3;
    s.vitals.deathCause = "Kelaparan";
    s.phoneDebt = 7;
    // This is above 2 to the power 53, where doubles no longer hold all integers. Near 2 to the
    // power 60 they are 256 apart, so a detour through a double would lose the 3.
    s.derodeOriginBlock = (std::int64_t{1} << 60) + 3;
    s.hasDerodePosition = true;
    s.derodeFacingLeft = true;
    s.derodePosition = {0.1f, -123.456f};
    s.derodeReturnScene = "Derode";
    s.batuBacanExpiresAt = 1e-7;
    s.bathWaterPercent = 37;
    s.bathElectricityHundredths = std::numeric_limits<std::int64_t>::max();
    s.electricityTokenHundredths = 9007199254740993;  // not a double
    s.lastBathGameSeconds = 12.625;
    s.lastPocongArrivalDay = 44;
    s.halalIncome = std::numeric_limits<std::int64_t>::max() - 1;
    s.haramIncome = 5;
    s.theftIncome = 4;
    // The quotes have to be escaped in the JSON text, and the accented letter and the emoji take
    // two and four bytes in UTF-8, so escaping and encoding are both tried.
    s.nickname = "Budi Åsmara \"😀\"";
    // Minus one sets all 32 bits, including the sign bit, so a reader that takes the mask as
    // unsigned or limits it to known places would change it.
    s.titleCreditLocations = -1;
    s.pedestrianDuelWins = 9;
    s.policeEncounterResolved = true;
    s.policeFightReportPending = true;
    s.policeRentalReportPending = true;
    s.policeReleaseAt = 1.5;
    s.policeReturnAt = 2.5;
    s.debtCollectorReturnAt = 3.5;
    s.policeSentenceAfterDuel = true;
    s.savedScene = "Perumahan";
    s.houseReturnBlock = -9;
    s.hasHouseReturn = true;
    s.houseReturnFacingLeft = true;
    // These lie near the two ends of the float range: one would vanish in fixed-point printing
    // with few decimals, the other is just below the largest finite float.
    s.houseReturnPosition = {1e-30f, 3.4e38f};
    s.enteredHouses = {"a", "b"};
    s.money = MaxCash;
    s.cashAidReceipt = "receipt";
    s.debt = 1;
    s.phase = RentalPhase::SecuredPaymentDue;
    s.gameSeconds = 123456789.123456789;
    s.deadline = -1;
    s.nextBill = 5270400;
    s.requiredPayment = 2;
    s.ratnaArrival = 0.5;
    s.ratnaArrived = true;
    s.ratnaCollecting = true;
    s.ratnaCollectionDismissed = true;
    s.hasPlayerPosition = true;
    s.playerX = -0.0f;
    s.playerY = 7.25f;
    s.facingLeft = true;
    s.caughtPickpocket = true;
    s.rentalRoomRetained = true;
    // One debt in each of three nested accounts shows whether the sub-records are carried along
    // too, not just the plain fields.
    s.kelontong.debt = 3000;
    s.fuelCredit.debt = 4000;
    s.warteg.debt = 5000;
    return s;
}

TEST(RentalGameStateTest, JsonRoundTripGivesAnEqualRecord) {
    RentalGameState s = UnusualLife();
    // The record goes through dumped text and is parsed again, so digits lost in printing or
    // characters broken by escaping are caught, which converting the in-memory JSON value straight
    // back would not show.
    RentalGameState back = engine::Json::parse(engine::Json(s).dump()).get<RentalGameState>();
    EXPECT_EQ(back, s);
    // These fields are compared by themselves as well, so the checks hold even where the equality
    // operator might leave a field out.
    EXPECT_EQ(back.electricityTokenHundredths, 9007199254740993);
    EXPECT_EQ(back.gameSeconds, s.gameSeconds);
    EXPECT_EQ(back.nickname, s.nickname);
    EXPECT_EQ(back.runId, s.runId);

    RentalGameState copy = s.Copy();
    EXPECT_EQ(copy, s);
    RentalGameState other = s;
    // One unit of money is enough to make two records unequal, which shows that the equality
    // checks above can fail. Money stood at the maximum, so taking one away cannot overflow.
    other.money -= 1;
    EXPECT_FALSE(other == s);
}

TEST(RentalGameStateTest, CopyDoesNotCarryTheRoomFlag) {
    RentalGameState s;
    // The flag describes the running session: Copy resets it to false, just as the JSON leaves it
    // out. Code that needs it on a copy must set it again.
    s.RentalRoomOccupied = true;
    EXPECT_FALSE(s.Copy().RentalRoomOccupied);
}

TEST(RentalGameStateTest, ReaderKeepsNewLifeValuesForMissingKeysAndIgnoresUnknownOnes) {
    // A null for a nested record or a list is treated like a missing key and leaves the new-life
    // value. Defaults are independent of the keys given: money becomes 5 while halalIncome stays
    // at 12000.
    engine::Json j = engine::Json::parse(
        R"({"money": 5, "nickname": "Sari", "somethingNew": [1, 2], "kitchen": null,
            "pinjol": null, "enteredHouses": null})");
    RentalGameState s = j.get<RentalGameState>();
    EXPECT_EQ(s.money, 5);
    EXPECT_EQ(s.nickname, "Sari");
    EXPECT_EQ(s.halalIncome, 12000);
    EXPECT_EQ(s.nextBill, 2592000.0);
    EXPECT_EQ(s.kitchen, KontrakanKitchen());
    EXPECT_EQ(s.pinjol, PinjolAccount());
    EXPECT_TRUE(s.enteredHouses.empty());
    EXPECT_EQ(s.runId.size(), 32u);
}

TEST(RentalGameStateTest, ReaderRejectsWrongShapes) {
    // All of these are well-formed JSON, so the error must come from the reader. They cover text
    // for a number, a value one above the 32-bit maximum (2147483648), a boolean for a double, a
    // number for a position, a fault inside a nested record, and an array in place of the whole
    // object.
    for (const char* text :
         {R"({"money": "lots"})", R"({"money": 2147483648})", R"({"gameSeconds": true})",
          R"({"derodePosition": 3})", R"({"vitals": {"hp": "x"}})", "[]"}) {
        SCOPED_TRACE(text);
        EXPECT_THROW(engine::Json::parse(text).get<RentalGameState>(), engine::JsonShapeError);
    }
}

TEST(RentalGameStateTest, IncomesAreCreditedAtFaceValueAndSplitByLawfulness) {
    struct Case {
        const char* name;
        std::int32_t startMoney;
        bool charm;
        std::int32_t amount;
        bool haram;
        bool multiply;
        std::int64_t moneyGain, halalGain, haramGain;
    };
    // The gain is the amount, doubled if the charm runs and multiply is set, then cut to the room
    // under the cap. The first part, up to the plain amount, counts as lawful or unlawful as
    // asked; the rest is charm bonus and counts as unlawful. From 2147483000 there is room for
    // 647: a charmed 500 asks for 1000, gets 647, and splits into 500 lawful and 147 unlawful.
    const std::vector<Case> cases = {
        {"lawful", 0, false, 1000, false, true, 1000, 1000, 0},
        {"unlawful", 0, false, 1000, true, true, 1000, 0, 1000},
        {"charm doubles, bonus unlawful", 0, true, 1000, false, true, 2000, 1000, 1000},
        {"charm ignored without multiply", 0, true, 1000, false, false, 1000, 1000, 0},
        {"charm on unlawful", 0, true, 1000, true, true, 2000, 0, 2000},
        {"cap at the 32-bit maximum", 2147483000, false, 5000, false, true, 647, 647, 0},
        {"cap eats the charm bonus first", 2147483000, true, 500, false, true, 647, 500, 147},
        {"already at the cap", MaxCash, false, 5000, false, true, 0, 0, 0},
        {"zero", 0, false, 0, false, true, 0, 0, 0},
        {"negative", 0, false, -50, false, true, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RentalGameState s;
        if (c.charm)
            StartCharm(s);
        s.money = c.startMoney;
        // Taken after the setup, so the differences below measure the credit alone. Lawful income
        // needs this because it begins at 12000, not 0.
        RentalGameState::WalletValue before = s.Wallet();
        s.CreditIncome(c.amount, c.haram, c.multiply);
        EXPECT_EQ(s.money - before.money, c.moneyGain);
        EXPECT_EQ(s.halalIncome - before.halalIncome, c.halalGain);
        EXPECT_EQ(s.haramIncome - before.haramIncome, c.haramGain);
        // Unlawful income through CreditIncome never counts as theft in these cases; theft has its
        // own entry point, CreditTheft.
        EXPECT_EQ(s.theftIncome, 0);
    }
}

TEST(RentalGameStateTest, TheftCountsOnlyWhatWasStolenAsTheftIncome) {
    struct Case {
        const char* name;
        std::int32_t startMoney;
        bool charm;
        std::int32_t amount;
        std::int64_t money, haram, theft;
    };
    // Theft income is the stolen amount without the charm bonus, but no more than what fitted into
    // the wallet. A charmed 10000 adds 20000 to money and haramIncome but 10000 to theftIncome;
    // with room for 3000, all three rise by 3000.
    const std::vector<Case> cases = {
        {"plain", 0, false, 10000, 10000, 10000, 10000},
        {"charm bonus is not theft", 0, true, 10000, 20000, 20000, 10000},
        {"capped", MaxCash - 3000, false, 10000, 3000, 3000, 3000},
        {"nothing", 0, false, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RentalGameState s;
        if (c.charm)
            StartCharm(s);
        s.money = c.startMoney;
        s.CreditTheft(c.amount);
        EXPECT_EQ(s.money - c.startMoney, c.money);
        EXPECT_EQ(s.haramIncome, c.haram);
        EXPECT_EQ(s.theftIncome, c.theft);
        EXPECT_EQ(s.halalIncome, 12000);
    }
}

TEST(RentalGameStateTest, IncomeCreditAndWallet) {
    RentalGameState s;
    // The credit is worked out before the wallet cap: the record already holds 12000, yet the full
    // maximum comes back. With the charm the result is 4294967294, which needs the 64-bit return
    // type.
    EXPECT_EQ(s.IncomeCredit(MaxCash), MaxCash);
    StartCharm(s);
    EXPECT_EQ(s.IncomeCredit(MaxCash), std::int64_t{MaxCash} * 2);

    // The snapshot holds money and the two income totals, so putting it back undoes those parts of
    // the theft while the theft count keeps its 500.
    RentalGameState::WalletValue before = s.Wallet();
    s.CreditTheft(500);
    s.SetWallet(before);
    EXPECT_EQ(s.Wallet(), before);
    EXPECT_EQ(s.theftIncome, 500);  // not part of the wallet
}

TEST(RentalGameStateTest, TitleIsTheFirstRuleThatHolds) {
    struct Case {
        const char* name;
        std::int64_t halal, haram, theft;
        bool released;
        double releaseAt;
        std::int32_t wins;
        std::int32_t places;
        const char* title;
    };
    // The rules are tried in the order thief, ex-convict, ten duel wins, three credit places,
    // newcomer. The thief cases fit this test: income from other sources beyond the starting 12000
    // is less than the theft. With 20000 stolen, a lawful total of 32000 leaves exactly 20000 and
    // clears the title, 31999 falls one short, and 20000 of other unlawful income clears it as
    // well.
    const std::vector<Case> cases = {
        {"new", 12000, 0, 0, false, 0, 0, 0, "Anak Baru di Kota"},
        {"first theft", 12000, 20000, 20000, false, 0, 0, 0, "Maling"},
        {"lawful catches up", 32000, 20000, 20000, false, 0, 0, 0, "Anak Baru di Kota"},
        {"lawful just short", 31999, 20000, 20000, false, 0, 0, 0, "Maling"},
        {"other unlawful counts", 12000, 40000, 20000, false, 0, 0, 0, "Anak Baru di Kota"},
        {"ex convict", 12000, 0, 0, true, 0, 10, 7, "Mantan Napi"},
        {"still in jail", 12000, 0, 0, true, 5, 10, 0, "Jagoan Wilayah"},
        {"nine wins", 12000, 0, 0, false, 0, 9, 7, "Ngutang Hunter"},
        {"two places", 12000, 0, 0, false, 0, 0, 3 << 4, "Anak Baru di Kota"},
        {"thief beats all", 12000, 1, 1, true, 0, 10, 7, "Maling"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RentalGameState s;
        s.halalIncome = c.halal;
        s.haramIncome = c.haram;
        s.theftIncome = c.theft;
        s.policeEncounterResolved = c.released;
        s.policeReleaseAt = c.releaseAt;
        s.pedestrianDuelWins = c.wins;
        s.titleCreditLocations = c.places;
        EXPECT_EQ(s.ActiveTitle(), c.title);
    }
}

TEST(RentalGameStateTest, CreditAtThreePlacesMakesNgutangHunter) {
    using L = RentalGameState::CreditLocation;
    RentalGameState s;
    s.RecordTitleCredit(L::Kelontong);
    // Fuel is recorded twice but sets the same bit, so two places are known and the title does not
    // change. The eatery adds the third distinct bit.
    s.RecordTitleCredit(L::Fuel);
    s.RecordTitleCredit(L::Fuel);
    EXPECT_EQ(s.ActiveTitle(), "Anak Baru di Kota");
    s.RecordTitleCredit(*RentalGameState::DiningCreditLocation("WartegHighway"));
    EXPECT_EQ(s.ActiveTitle(), "Ngutang Hunter");
    EXPECT_EQ(s.TitleCreditLocations(), (1 << 4) | (1 << 5) | (1 << 3));

    s.SetTitleCreditLocations(0);
    // Starting from an empty mask isolates the bit: 38 mod 32 is 6, so the mask becomes 64. The
    // reduction matters because shifting a 32-bit value by 32 or more is undefined in C++.
    s.RecordTitleCredit(static_cast<L>(38));  // bit 38 mod 32
    EXPECT_EQ(s.titleCreditLocations, 1 << 6);
}

TEST(RentalGameStateTest, DuelWinsStopAtTen) {
    RentalGameState s;
    for (int i = 0; i < 9; ++i)
        s.RecordPedestrianDuelWin();
    EXPECT_FALSE(s.HasJagoanWilayah());
    // Nine wins are one short of the title. Three more calls make twelve, but the counter stays at
    // 10, the value at which the title is earned.
    for (int i = 0; i < 3; ++i)
        s.RecordPedestrianDuelWin();
    EXPECT_EQ(s.pedestrianDuelWins, 10);
    EXPECT_TRUE(s.HasJagoanWilayah());
    EXPECT_EQ(s.ActiveTitle(), "Jagoan Wilayah");
}

TEST(RentalGameStateTest, DiningPlacesMapToAccountsAndCreditBits) {
    using L = RentalGameState::CreditLocation;
    struct Case {
        const char* id;
        // A pointer to member lets the table name a field before a record exists. The check
        // compares addresses, so the lookup must hand out the record's own account, where a charge
        // will stick, and not a copy.
        WartegAccount RentalGameState::*account;
        L location;
    };
    const std::vector<Case> cases = {
        {"WartegDerode", &RentalGameState::derodeWarteg, L::Warteg},
        {"WartegHighway", &RentalGameState::highwayWarteg, L::HighwayWarteg},
        {"WartegPerumahan", &RentalGameState::residentialWarteg, L::ResidentialWarteg},
        {"NasiPadang", &RentalGameState::padang, L::Padang},
        {"Warteg", &RentalGameState::warteg, L::Warteg},
    };
    RentalGameState s;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(s.DiningAccount(c.id), &(s.*c.account));
        EXPECT_EQ(RentalGameState::DiningCreditLocation(c.id), c.location);
    }
}

// A place that is no eatery has no account: charging it must not land on the outskirts eatery.
TEST(RentalGameStateTest, UnknownDiningPlacesHaveNoAccount) {
    const RentalGameState s;
    // Ids must match exactly: a different case, a trailing space or an empty string finds nothing.
    // Callers therefore have to handle a null account and an empty optional.
    for (const char* id : {"Anything", "", "warteg", "Warteg ", "KonterHP", "WarungKelontong"}) {
        SCOPED_TRACE(id);
        EXPECT_EQ(s.DiningAccount(id), nullptr);
        EXPECT_EQ(RentalGameState::DiningCreditLocation(id), std::nullopt);
    }
}

TEST(RentalGameStateTest, VitalsLossIsScaledAndStoppedByTheCharm) {
    RentalGameState s;
    // Low stamina and empty hydration are set first because the loss is scaled: the hit of 10 has
    // to leave 60 hp in this state. The double comparison allows for rounding in that arithmetic.
    s.vitals.stamina = 40;
    s.vitals.hydration = 0;
    s.ApplyVitalsLoss(10, 0, 0, "Dipukul");
    EXPECT_DOUBLE_EQ(s.vitals.hp, 60);

    RentalGameState charmed;
    StartCharm(charmed);
    // Losses of 500 would show in the vitals at once if any part got past the charm, so equality
    // with fresh vitals proves that all three are stopped.
    charmed.ApplyVitalsLoss(500, 500, 500, "Dipukul");
    EXPECT_EQ(charmed.vitals, PlayerVitals());
}

TEST(RentalGameStateTest, TotalDebtSumsEveryCreditorInSixtyFourBits) {
    RentalGameState s;
    // Two debts at the 32-bit maximum make 4294967294, so a 32-bit sum would overflow. The five
    // small amounts add 15000, and the Padang part is an open bill, which counts like a debt.
    s.debt = MaxCash;
    s.warteg.debt = MaxCash;
    s.padang.bill = 1000;
    s.kelontong.debt = 2000;
    s.fuelCredit.debt = 3000;
    s.workshop.debt = 4000;
    s.phoneDebt = 5000;
    EXPECT_EQ(s.TotalOutstandingDebt(), 2 * std::int64_t{MaxCash} + 15000);

    // A running phone credit replaces the legacy phone debt.
    s.phoneCredit = PhoneCredit::FromBalance(300000, s.gameSeconds);
    ASSERT_TRUE(s.phoneCredit.IsActive());
    // The 5000 of phone debt drops out, leaving 10000 from the other small accounts, and the
    // credit brings in its balance of 300000. Counting both would make the total 5000 too high.
    EXPECT_EQ(s.TotalOutstandingDebt(), 2 * std::int64_t{MaxCash} + 10000 + 300000);
}

}  // namespace
}  // namespace kv
