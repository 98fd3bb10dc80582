// The rules every stored life keeps, each broken on its own (and in pairs, to show which rule
// speaks first), read through the same path as a saved life.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "engine/base/Json.h"
#include "engine/base/JsonRecord.h"
#include "game/core/life/RentalGameState.h"
#include "game/core/save/LifeSaveStore.h"
#include "game/core/save/SaveError.h"
#include "game/core/save/SaveMigration.h"
#include "game/core/save/SaveValidator.h"

namespace kv {
namespace {

using engine::Json;

// Expected texts are compared character by character, so a change of wording in the validator has
// to be repeated here. kSave is shared by the rules that have no text of their own, which means a
// kSave case shows that a life was refused but not by which rule.
constexpr const char* kSave = "Data save tidak valid.";
constexpr const char* kKitchen = "Data dapur kontrakan tidak valid.";
constexpr const char* kFuel = "Data utang bensin tidak valid.";
constexpr const char* kHighway = "Data warung makan highway tidak valid.";
constexpr const char* kDerode = "Data warung makan Derode tidak valid.";
constexpr const char* kPinjol = "Data Pinjol tidak valid.";
constexpr const char* kResidential = "Data rumah makan perumahan tidak valid.";

// One row of the table. The name becomes part of the test's name, so it must be unique and made of
// letters, digits or underscores.
struct RuleCase {
    const char* name;
    std::function<void(Json&)> edit;  // applied to a new life's JSON
    const char* message;              // nullptr: the life is valid
};

Json FreshLifeJson() {
    return Json(RentalGameState());
}

class LifeRules : public testing::TestWithParam<RuleCase> {};

// Builds a new life, applies the row's edit and sends the dumped text through Parse, so reading,
// migration and validation all take part. A row that expects a message needs both the error kind
// and the exact text to match.
TEST_P(LifeRules, ReportTheFirstBrokenRule) {
    const RuleCase& c = GetParam();
    Json j = FreshLifeJson();
    c.edit(j);
    const std::string text = j.dump();
    if (c.message == nullptr) {
        EXPECT_NO_THROW(SaveMigration::Parse(text));
        return;
    }
    try {
        SaveMigration::Parse(text);
        // Reached only when Parse accepted a life that the row calls broken. An exception of
        // another type is not caught below, and the test framework reports it as a failure.
        ADD_FAILURE() << "accepted";
    } catch (const SaveError& e) {
        // The kind separates a well-formed life that breaks a rule from text of the wrong shape,
        // which gives Argument in LifeRulesOnText.
        EXPECT_EQ(e.Kind(), SaveErrorKind::InvalidData);
        EXPECT_STREQ(e.what(), c.message);
    }
}

// Writes through a JSON pointer, creating keys that do not exist yet. A misspelt path therefore
// raises no error: it adds an unknown key, which loading ignores, and a row that expects a valid
// life would pass without testing anything.
void Set(Json& j, const char* pointer, Json value) {
    j[Json::json_pointer(pointer)] = value;
}

// Wraps a single Set in a lambda that captures nothing. Commas in the value must sit inside
// parentheses or a string, as in Json::array({0, 0}); a bare braced list would be split into extra
// macro arguments.
#define EDIT(pointer, value) [](Json& j) { Set(j, pointer, value); }

// Limits are tested on both sides where the edge matters: a fuel debt of 50,000 passes and 50,001
// fails, hp passes at 150 and fails at 151. Null has two meanings. For kitchen, fuelCredit, pinjol
// and residentialWarteg it reads as a new account; for vitals, warteg, inventory and cigarettes it
// is bad data. A new rule needs a row here, and a pair at the end if its place in the order
// matters.
INSTANTIATE_TEST_SUITE_P(
    Table, LifeRules,
    testing::Values(
        RuleCase{"NewLife", [](Json&) {}, nullptr},
        // kitchen
        RuleCase{"GasAbove100", EDIT("/kitchen/gasPercent", 101), kKitchen},
        RuleCase{"GasNegative", EDIT("/kitchen/gasPercent", -1), kKitchen},
        RuleCase{"StoveFireNegative", EDIT("/kitchen/dryStoveFireAt", -1.0), kKitchen},
        RuleCase{"IngredientsMissing", EDIT("/kitchen/ingredients", Json::array({0, 0})), kKitchen},
        RuleCase{"NegativeIngredient", EDIT("/kitchen/ingredients/2", -1), kKitchen},
        RuleCase{"KitchenNullIsNew", EDIT("/kitchen", nullptr), nullptr},
        // fuel kiosk
        RuleCase{"FuelDebtAtLimit", EDIT("/fuelCredit/debt", 50000), nullptr},
        RuleCase{"FuelDebtAboveLimit", EDIT("/fuelCredit/debt", 50001), kFuel},
        RuleCase{"FuelDebtNegative", EDIT("/fuelCredit/debt", -1), kFuel},
        RuleCase{"FuelCreditNullIsNew", EDIT("/fuelCredit", nullptr), nullptr},
        // eateries and the loan
        RuleCase{"HighwayDebtNegative", EDIT("/highwayWarteg/debt", -1), kHighway},
        RuleCase{"HighwayGainTooLarge", EDIT("/highwayWarteg/hungerGain", 101.0), kHighway},
        RuleCase{"DerodeAnyDebt", EDIT("/derodeWarteg/debt", 1), kDerode},
        RuleCase{"DerodeNegativeDebt", EDIT("/derodeWarteg/debt", -1), kDerode},
        RuleCase{"PinjolUnknownStage", EDIT("/pinjol/stage", 8), kPinjol},
        RuleCase{"PinjolNegativeFeeDays", EDIT("/pinjol/feeDays", -1), kPinjol},
        RuleCase{"PinjolNullIsNew", EDIT("/pinjol", nullptr), nullptr},
        RuleCase{"ResidentialBillNegative", EDIT("/residentialWarteg/bill", -1), kResidential},
        RuleCase{"ResidentialNullIsNew", EDIT("/residentialWarteg", nullptr), nullptr},
        // everything else
        RuleCase{"HpAt150", EDIT("/vitals/hp", 150.0), nullptr},
        RuleCase{"HpAbove150", EDIT("/vitals/hp", 151.0), kSave},
        RuleCase{"HpNotANumber", EDIT("/vitals/hp", nullptr), kSave},
        RuleCase{"EnergyNegative", EDIT("/vitals/energy", -0.5), kSave},
        RuleCase{"HungerAbove100", EDIT("/vitals/hunger", 100.5), kSave},
        RuleCase{"HydrationNegative", EDIT("/vitals/hydration", -1.0), kSave},
        RuleCase{"StaminaAbove100", EDIT("/vitals/stamina", 101.0), kSave},
        RuleCase{"VersionTwo", EDIT("/version", 2), kSave},
        RuleCase{"VersionZero", EDIT("/version", 0), kSave},
        RuleCase{"MoneyNegative", EDIT("/money", -1), kSave},
        RuleCase{"RentDebtNegative", EDIT("/debt", -1), kSave},
        RuleCase{"PhoneDebtNegative", EDIT("/phoneDebt", -1), kSave},
        RuleCase{"PhaseEight", EDIT("/phase", 8), kSave},
        RuleCase{"PhaseNegative", EDIT("/phase", -1), kSave},
        RuleCase{"ClockNegative", EDIT("/gameSeconds", -1.0), kSave},
        RuleCase{"ClockNotANumber", EDIT("/gameSeconds", nullptr), kSave},
        RuleCase{"ClockPastTheCalendar", EDIT("/gameSeconds", 3.0e11), kSave},
        RuleCase{"NextBillZero", EDIT("/nextBill", 0.0), kSave},
        RuleCase{"DeadlineNotANumber", EDIT("/deadline", nullptr), kSave},
        RuleCase{"CharmNegative", EDIT("/batuBacanExpiresAt", -1.0), kSave},
        RuleCase{"BathWaterAbove100", EDIT("/bathWaterPercent", 101), kSave},
        RuleCase{"WartegDebtNegative", EDIT("/warteg/debt", -1), kSave},
        RuleCase{"PadangBillNegative", EDIT("/padang/bill", -1), kSave},
        RuleCase{"KelontongDebtNegative", EDIT("/kelontong/debt", -1), kSave},
        RuleCase{"InventoryBlankId", EDIT("/inventory/items/0/id", ""), kSave},
        RuleCase{"InventoryZeroQuantity", EDIT("/inventory/items/0/quantity", 0), kSave},
        RuleCase{
            "InventoryDuplicateId",
            [](Json& j) { j["inventory"]["items"][1]["id"] = j["inventory"]["items"][0]["id"]; },
            kSave},
        // what the game itself can never write
        RuleCase{"KasbonAtLimit", EDIT("/kelontong/debt", 50000), nullptr},
        RuleCase{"KasbonAboveLimit", EDIT("/kelontong/debt", 50001), kSave},
        RuleCase{"RoomFullOfBikes",
                 [](Json& j) {
                     // The accepted side of the room limit, with 2 matic owned and 2 in the rental
                     // stock.
                     Set(j, "/showroom/maticOwned", 2);
                     Set(j, "/showroom/rentalStock/matic", 2);
                 },
                 nullptr},
        RuleCase{"MoreBikesThanTheRoomHolds",
                 [](Json& j) {
                     // Across both models, owned bikes rise to 3 + 1 = 4 and the stock to 2 + 1 =
                     // 3. The limit lies somewhere between this life and the full room above.
                     Set(j, "/showroom/maticOwned", 3);
                     Set(j, "/showroom/rentalStock/matic", 2);
                     Set(j, "/showroom/rentalStock/bebek", 1);
                     Set(j, "/showroom/bebekOwned", 1);
                 },
                 kSave},
        // the old single slot on top of a full stock would wrap a 32-bit count
        RuleCase{"StoredCountThatWraps",
                 [](Json& j) {
                     // 2,147,483,647 is the largest 32-bit int. Adding the single slot could turn
                     // the count into -2,147,483,648, which would slip under an upper limit, so
                     // the check must not depend on a sum that wraps.
                     Set(j, "/showroom/maticOwned", 2147483647);
                     Set(j, "/showroom/rentalStock/matic", 2147483647);
                     Set(j, "/showroom/rentalMotor", 1);
                 },
                 kSave},
        RuleCase{"BikeParkedOnTheStreet",
                 [](Json& j) {
                     // The three parked-bike rows share the same ownership and purchase values and
                     // differ only in the scene name, so the name decides the result. "Derode" is
                     // accepted.
                     Set(j, "/showroom/maticOwned", 1);
                     Set(j, "/showroom/lastPurchase", 1);
                     Set(j, "/showroom/parkedMotorScene", "Derode");
                 },
                 nullptr},
        RuleCase{"BikeParkedInNoScene",
                 [](Json& j) {
                     Set(j, "/showroom/maticOwned", 1);
                     Set(j, "/showroom/lastPurchase", 1);
                     Set(j, "/showroom/parkedMotorScene", "Mars");
                 },
                 kSave},
        RuleCase{"BikeParkedInTheMenu",
                 [](Json& j) {
                     // The menu is refused just like an invented name, so parking is tied to a
                     // narrower set than the scene names the game uses.
                     Set(j, "/showroom/maticOwned", 1);
                     Set(j, "/showroom/lastPurchase", 1);
                     Set(j, "/showroom/parkedMotorScene", "MainMenu");
                 },
                 kSave},
        RuleCase{"RoadsideBikeInNoScene",
                 [](Json& j) {
                     // Json::array keeps the outer list an array. Inside it, a braced list of
                     // pairs that start with strings becomes an object, so this is one bike with
                     // model, scene and position.
                     Set(j, "/showroom/maticOwned", 1);
                     Set(j, "/showroom/roadsideMotors",
                         Json::array({{{"model", 0},
                                       {"scene", "Atlantis"},
                                       {"position", {{"x", 1.0}, {"y", 0.0}}}}}));
                 },
                 kSave},
        RuleCase{"WartegItemsOfTenMegabytes",
                 [](Json& j) {
                     // 10 << 20 is 10,485,760 characters. The pending flag and the bill of 5,000
                     // are ordinary values, which leaves the length of the text as the thing
                     // refused.
                     Set(j, "/warteg/pending", true);
                     Set(j, "/warteg/bill", 5000);
                     Set(j, "/warteg/items", std::string(10u << 20, 'x'));
                 },
                 kSave},
        RuleCase{"SettledRentAsksNothing",
                 [](Json& j) {
                     // Phase 3 goes with a deadline of -1 and no payment asked. Changing the phase
                     // alone is not enough: SettledRentWithADeadline keeps the new life's deadline
                     // and is refused.
                     Set(j, "/phase", 3);
                     Set(j, "/deadline", -1.0);
                 },
                 nullptr},
        RuleCase{"SettledRentAsksAPayment",
                 [](Json& j) {
                     // The same settled rent as in the row above plus an amount to pay, so the
                     // 800,000 is what breaks the rule.
                     Set(j, "/phase", 3);
                     Set(j, "/deadline", -1.0);
                     Set(j, "/requiredPayment", 800000);
                 },
                 kSave},
        RuleCase{"SettledRentWithADeadline", EDIT("/phase", 3), kSave},
        RuleCase{"NegativePaymentAsked", EDIT("/requiredPayment", -1), kSave},
        RuleCase{"VitalsNull", EDIT("/vitals", nullptr), kSave},
        RuleCase{"WartegNull", EDIT("/warteg", nullptr), kSave},
        RuleCase{"InventoryNull", EDIT("/inventory", nullptr), kSave},
        RuleCase{"CigarettesNull", EDIT("/cigarettes", nullptr), kSave},
        // debt receipts name a creditor place; an id the game does not know is bad data
        RuleCase{
            "DebtReceiptAtKnownPlaces",
            EDIT("/phoneMessages/readDebts", Json::parse(R"([{"locationId":"Warteg","amount":5000},
                                      {"locationId":"BensinEceran","amount":700}])")),
            nullptr},
        RuleCase{
            "DebtReceiptAtUnknownPlace",
            EDIT("/phoneMessages/readDebts", Json::parse(R"([{"locationId":"Warteg","amount":5000},
                                      {"locationId":"WartegMars","amount":5000}])")),
            kSave},
        RuleCase{"DebtReceiptWithoutPlace",
                 EDIT("/phoneMessages/readDebts", Json::parse(R"([{"amount":5000}])")), kSave},
        // which rule speaks first
        RuleCase{"KitchenBeforeFuel",
                 [](Json& j) {
                     // In the paired rows each edit breaks a rule by itself, and the message shows
                     // which check ran first. Moving checks around in the validator changes what
                     // the player is told and fails these rows.
                     Set(j, "/kitchen/gasPercent", 101);
                     Set(j, "/fuelCredit/debt", 60000);
                 },
                 kKitchen},
        RuleCase{"FuelBeforeHighway",
                 [](Json& j) {
                     Set(j, "/fuelCredit/debt", 60000);
                     Set(j, "/highwayWarteg/debt", -1);
                 },
                 kFuel},
        RuleCase{"DerodeBeforePinjol",
                 [](Json& j) {
                     // Stage 99 is beyond the stages the loan knows, yet the Derode debt is
                     // reported, so an unknown stage must survive reading until its own check
                     // runs.
                     Set(j, "/derodeWarteg/debt", 5);
                     Set(j, "/pinjol/stage", 99);
                 },
                 kDerode},
        RuleCase{"ResidentialBeforeTheRest",
                 [](Json& j) {
                     // Three faults at once. Null vitals alone give kSave, so reading must not
                     // stop at the null: the residential account has to be checked before the
                     // general rules see it.
                     Set(j, "/residentialWarteg/debt", -5);
                     Set(j, "/money", -5);
                     j["vitals"] = nullptr;
                 },
                 kResidential}),
    [](const testing::TestParamInfo<RuleCase>& i) { return i.param.name; });

#undef EDIT

// Calls the validator on a record directly, with no JSON between, which shows that the rules
// belong to the state and not to the parser.
TEST(LifeRulesOnTheRecord, HoldBeforeEveryWrite) {
    RentalGameState state;
    EXPECT_NO_THROW(SaveValidator::Validate(state));
    state.fuelCredit.debt = 50'001;
    try {
        SaveValidator::Validate(state);
        ADD_FAILURE() << "accepted";
    } catch (const SaveError& e) {
        EXPECT_STREQ(e.what(), kFuel);
    }
    // Back to a valid debt, so the fuel rule cannot be the one that throws next.
    state.fuelCredit.debt = 0;
    // Infinity has no JSON form and would be dumped as null, so this value can be tested only on
    // the record itself.
    state.vitals.hp = std::numeric_limits<double>::infinity();
    EXPECT_THROW(SaveValidator::Validate(state), SaveError);
}

// Separates two kinds of failure. The text null is valid JSON with no life in it and gives
// InvalidData; broken syntax, a wrong type or a number that does not fit gives Argument.
TEST(LifeRulesOnText, TextThatIsNoLifeFails) {
    struct Case {
        const char* text;
        SaveErrorKind kind;
    };
    // 2147483648 is one more than a 32-bit int can hold. It must be refused, not wrapped to a
    // negative amount of money.
    for (const Case& c :
         {Case{"null", SaveErrorKind::InvalidData}, Case{"not json", SaveErrorKind::Argument},
          Case{"[1]", SaveErrorKind::Argument},
          Case{R"({"money":"banyak"})", SaveErrorKind::Argument},
          Case{R"({"money":2147483648})", SaveErrorKind::Argument},
          Case{R"({"kitchen":"full"})", SaveErrorKind::Argument},
          Case{R"({"inventory":{"items":7}})", SaveErrorKind::Argument},
          // a record in another shape would read as a fresh one: full meters from a broken file
          Case{R"({"vitals":[]})", SaveErrorKind::Argument},
          Case{R"({"vitals":100})", SaveErrorKind::Argument}}) {
        // A try block instead of EXPECT_THROW, because the kind has to be read from the caught
        // error.
        try {
            SaveMigration::Parse(c.text);
            ADD_FAILURE() << c.text;
        } catch (const SaveError& e) {
            EXPECT_EQ(e.Kind(), c.kind) << c.text << ": " << e.what();
        }
    }
}

}  // namespace
}  // namespace kv
