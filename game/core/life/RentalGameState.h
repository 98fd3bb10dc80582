#pragma once
// The record of one life. Every piece of durable game state of the player hangs from it; it is
// the unit that is saved, loaded, copied for previews and handed from scene to scene.
//
// Fields are also the JSON keys, in declaration order. Times are game seconds since StartDate;
// money is whole Rupiah, 32-bit for cash and debts, 64-bit for the lifetime totals.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Calendar.h"
#include "engine/base/FieldTable.h"
#include "engine/base/Math.h"
#include "game/core/life/AreaTable.h"
#include "game/core/life/LifeActivity.h"
#include "game/core/life/LifeRules.h"
#include "game/core/life/PlayerVitals.h"
#include "game/motorbike_work/OjolOrder.h"
#include "game/motorbike_work/WorkshopAccount.h"
#include "game/phone/DatingAppointment.h"
#include "game/phone/PhoneBattery.h"
#include "game/phone/PhoneCredit.h"
#include "game/phone/PhoneMessageReceipts.h"
#include "game/phone/PhoneMobileData.h"
#include "game/phone/PinjolAccount.h"
#include "game/phone/PlayerInventoryData.h"
#include "game/residential/ScavengingState.h"
#include "game/room/KontrakanKitchen.h"
#include "game/shops/CigaretteInventory.h"
#include "game/shops/ShopCreditAccount.h"
#include "game/shops/ShowroomAccount.h"
#include "game/shops/WartegAccount.h"

namespace kv {

// The lease with the landlady. Odd phases below 6 leave the room door open.
enum class RentalPhase : std::int32_t {
    FirstDemand = 0,
    WeekGrace = 1,
    WaitingPayment = 2,
    SettledUntilNextBill = 3,
    Evicted = 4,
    SecuredRental = 5,
    SecuredPaymentDue = 6,
    Unrented = 7,
};

enum class RentPaymentResult : std::int32_t {
    Paid = 0,
    InsufficientFunds = 1,
    WrongAmount = 2,
    PermanentlyEvicted = 3,
    NoPaymentDue = 4,
    SaveFailed = 5,
};

class RentalGameState {
public:
    // Bit numbers of titleCreditLocations: the places where credit was taken.
    enum class CreditLocation : std::int32_t {
        Warteg = 0,
        Padang = 1,
        ResidentialWarteg = 2,
        HighwayWarteg = 3,
        Kelontong = 4,
        Fuel = 5,
        Workshop = 6,
    };

    // Cash and the two lifetime income totals, read before crediting and written back to undo
    // a credit whose save failed.
    struct WalletValue {
        std::int32_t money = 0;
        std::int64_t halalIncome = 0;
        std::int64_t haramIncome = 0;
        friend bool operator==(const WalletValue&, const WalletValue&) = default;
    };

    // Stores the changed life; false when it was not stored. An empty callback stores nothing
    // and counts as stored.
    using SaveCallback = std::function<bool()>;

    static constexpr std::int32_t MonthlyRent = 800'000;
    static constexpr double DaySeconds = 86'400.0;
    static constexpr double WeekSeconds = 7 * DaySeconds;
    static constexpr double RatnaVisitDelaySeconds = 120.0;
    static constexpr double GameSecondsPerPlaySecond = 24.0;
    static constexpr std::int32_t StartingCash = 12'000;
    static constexpr std::int32_t JagoanWilayahWins = 10;
    static constexpr std::int32_t MinimumTokenKwh = 10;
    static constexpr std::int32_t TokenPricePerKwh = 500;
    static constexpr std::int32_t TokenAdminPercent = 10;
    static constexpr std::int32_t TokenTotalPerKwh = 550;
    static constexpr std::int32_t MaximumTokenKwh = 3'904'515;
    static constexpr std::int32_t BathWaterPerUse = 50;
    static constexpr double CharmSeconds = DaySeconds;
    static constexpr const char* CharmItemId = "batu-bacan";
    static constexpr const char* RoomScene = areas::Room;
    static constexpr const char* RoomSocketId = "ColokanKontrakan";
    static constexpr double FirstBillSeconds = 2'592'000.0;  // 2026-12-01 08:00

    // ---- fields: the JSON keys, in this order
    std::int32_t version = 1;
    PlayerVitals vitals;
    WartegAccount warteg;
    WartegAccount padang;
    WartegAccount residentialWarteg;
    WartegAccount highwayWarteg;
    WartegAccount derodeWarteg;
    PinjolAccount pinjol;
    CigaretteInventory cigarettes;
    ShopCreditAccount kelontong;
    ShopCreditAccount fuelCredit;
    WorkshopAccount workshop;
    std::int32_t phoneDebt = 0;
    PhoneCredit phoneCredit;
    PhoneMobileData phoneMobileData;
    PhoneBattery phoneBattery;
    ShowroomAccount showroom;
    OjolOrder ojolOrder;
    std::int64_t derodeOriginBlock = 0;
    bool hasDerodePosition = false;
    bool derodeFacingLeft = false;
    engine::Vec2 derodePosition;
    std::string derodeReturnScene;
    PhoneMessageReceipts phoneMessages;
    DatingAppointment dating;
    PlayerInventoryData inventory;
    double batuBacanExpiresAt = 0.0;
    std::int32_t bathWaterPercent = 100;
    std::int64_t bathElectricityHundredths = 0;
    std::int64_t electricityTokenHundredths = 0;
    double lastBathGameSeconds = 0.0;
    std::int32_t lastPocongArrivalDay = -1;
    std::int64_t halalIncome = StartingCash;
    std::int64_t haramIncome = 0;
    std::int64_t theftIncome = 0;
    ScavengingState scavenging;
    std::string nickname = "Udin";
    std::int32_t titleCreditLocations = 0;
    std::int32_t pedestrianDuelWins = 0;
    bool policeEncounterResolved = false;
    bool policeFightReportPending = false;
    bool policeRentalReportPending = false;
    double policeReleaseAt = 0.0;
    double policeReturnAt = 0.0;
    double debtCollectorReturnAt = 0.0;
    bool policeSentenceAfterDuel = false;
    std::string runId;
    KontrakanKitchen kitchen;
    std::string savedScene = areas::Outskirts;
    std::int64_t houseReturnBlock = 0;
    bool hasHouseReturn = false;
    bool houseReturnFacingLeft = false;
    engine::Vec2 houseReturnPosition;
    std::vector<std::string> enteredHouses;
    std::int32_t money = StartingCash;
    std::string cashAidReceipt;
    std::int32_t debt = 0;
    RentalPhase phase = RentalPhase::Unrented;
    double gameSeconds = 0.0;
    double deadline = DaySeconds;
    double nextBill = FirstBillSeconds;
    std::int32_t requiredPayment = 0;
    double ratnaArrival = 0.0;
    bool ratnaArrived = false;
    bool ratnaCollecting = false;
    bool ratnaCollectionDismissed = false;
    bool hasPlayerPosition = false;
    float playerX = 0.0f;
    float playerY = 0.0f;
    bool facingLeft = false;
    bool caughtPickpocket = false;
    bool rentalRoomRetained = false;

    // Not saved: the current scene is the room interior. Set by the scene's life controller.
    bool RentalRoomOccupied = false;

    // A new life, with a fresh runId.
    RentalGameState();

    // A whole-record copy made through JSON, as previews and hand-overs take it (the unsaved
    // RentalRoomOccupied is not carried).
    RentalGameState Copy() const;

    // Every saved field equal (RentalRoomOccupied is not compared).
    friend bool operator==(const RentalGameState& a, const RentalGameState& b);

    // ---- money and incomes
    void CreditIncome(std::int32_t amount, bool haram = false, bool multiply = true);
    void CreditTheft(std::int32_t amount);
    std::int64_t IncomeCredit(std::int32_t amount) const;
    WalletValue Wallet() const { return {money, halalIncome, haramIncome}; }
    void SetWallet(const WalletValue& wallet);
    std::int64_t TotalOutstandingDebt() const;
    std::int64_t MotorCreditDebt() const;

    // ---- damage, places, titles
    void ApplyVitalsLoss(double hpLoss, double energyLoss, double hungerLoss,
                         const std::string& cause);
    // The account of the eatery at a place; null for an id that is no eatery, so that a wrong id
    // never charges another eatery's account.
    WartegAccount* DiningAccount(std::string_view locationId);
    const WartegAccount* DiningAccount(std::string_view locationId) const;
    // The credit place an eatery counts as; none for an id that is no eatery.
    static std::optional<CreditLocation> DiningCreditLocation(std::string_view locationId);
    void RecordTitleCredit(CreditLocation location);
    std::int32_t TitleCreditLocations() const { return titleCreditLocations; }
    void SetTitleCreditLocations(std::int32_t bits) { titleCreditLocations = bits; }
    void RecordPedestrianDuelWin();
    bool HasJagoanWilayah() const { return pedestrianDuelWins > JagoanWilayahWins - 1; }
    std::string ActiveTitle() const;
    std::optional<ShowroomMotor> ActiveMotor() const;

    // ---- clock
    static engine::DateTime StartDate();
    engine::DateTime Now() const;
    std::int32_t CurrentDay() const;
    // Lives a span (body first, then the clock); returns the game seconds lived, less than
    // asked when the player died on the way.
    double AdvanceLife(double seconds, LifeActivity activity, bool sheltered);
    // Moves the clock and fires every timed event of the span, each at its own time.
    void Advance(double seconds);

    // ---- the charm
    double BatuBacanSecondsLeft() const;
    bool HasUsableBatuBacan() const;
    bool BatuBacanActive() const;
    bool TryUseBatuBacan(const SaveCallback& save);
    void ExpireBatuBacan();
    bool BatuBacanStateIsValid() const;

    // ---- the night visitor
    bool PocongAppearedTonight() const { return lastPocongArrivalDay == CurrentDay(); }
    void RecordPocongArrival() { lastPocongArrivalDay = CurrentDay(); }

    // ---- rent queries
    bool MotherVisitingHours() const;
    bool RentPaymentDue() const;
    bool RatnaAtDoorForBill() const;
    bool MotherPresent() const;
    bool RatnaVisitBooked() const;
    bool RatnaVisitDue() const;
    bool RatnaIsWalking() const { return RatnaVisitDue() && !ratnaArrived; }
    bool RatnaCanOfferLease() const { return RatnaVisitDue() && ratnaArrived; }
    bool NeedsFirstRental() const { return phase == RentalPhase::Unrented; }
    bool PermanentlyEvicted() const { return phase == RentalPhase::Evicted; }
    bool DoorOpen() const;
    engine::DateTime DeadlineDate() const;
    engine::DateTime SecuredRentalEnd() const;
    bool SecuredRentalFitsCalendar() const;
    std::string HeldMotorStatus() const;
    bool RentalCollateralIsValid() const;
    // A settled rent asks nothing and has no deadline; no phase asks a negative payment.
    bool RentFieldsAreValid() const;
    // The phone charges at the room's own socket.
    static bool PhoneAtRoomSocket(const PhoneBattery& battery);

    // ---- rent operations
    bool PromiseWeek();
    bool PromiseToday();
    void RefusePayment() { Evict(); }
    void Evict();
    RentPaymentResult Pay(std::int32_t amount, const SaveCallback& save = {});
    bool TryPayFirstRental(const SaveCallback& save);
    bool TryStartSecuredRental(ShowroomMotor motor, const SaveCallback& save);
    bool TryBookRatnaVisit(const SaveCallback& save);
    bool TryRecallRatnaForPayment(const SaveCallback& save);
    void DismissRatnaVisit(bool collection);
    void FinishRatnaArrival() { ratnaArrived = RatnaVisitDue(); }
    void RetainRentalAfterDuel();
    void RefreshRentalParking(bool billed, bool collecting);

    // ---- bath and electricity
    std::int32_t BathWaterPercent() const { return bathWaterPercent; }
    std::int64_t BathElectricityHundredths() const { return bathElectricityHundredths; }
    std::int64_t ElectricityTokenHundredths() const { return electricityTokenHundredths; }
    std::int64_t BathFillHundredths() const { return 100 - bathWaterPercent; }
    bool CanFillBath() const { return electricityTokenHundredths >= BathFillHundredths(); }
    double SecondsSinceBath() const;
    bool BathStateIsValid() const;
    bool TryUseBath(bool bathing, const SaveCallback& save);
    bool TryBuyElectricityToken(std::int32_t kwh, const SaveCallback& save);

private:
    bool DeadlineCounts() const;
    void RunRentEvents(double now);
    void ChargeRent(std::int32_t amount);
    double MonthAfter(double seconds) const;
    static bool Stored(const SaveCallback& save) { return !save || save(); }
};

// A bike left standing where no scene will ever show it could never be found again: bikes
// stand on the gameplay streets or in the rented room.
inline bool BikesStandInKnownScenes(const ShowroomAccount& a) {
    const auto known = [](std::string_view scene) {
        return AreaTable::IsGameplay(scene) || scene == RentalGameState::RoomScene;
    };
    if (a.IsMotorParked() && !known(a.ParkedMotorScene()))
        return false;
    for (const ShowroomAccount::RoadsideMotor& m : a.roadsideMotors) {
        if (!known(m.scene))
            return false;
    }
    return true;
}

// The saved fields: the JSON keys in this order. Accounts that older lives did not have yet read
// a null as a new account; the parts a life cannot do without make it invalid when null. The
// clock, the charm, the bath and the rent visit are checked as a whole by the save validator.
constexpr auto Fields(engine::RecordOf<RentalGameState>) {
    using S = RentalGameState;
    return engine::FieldList(
        engine::Field{"version", &S::version}.Check(engine::EqualTo{1}),
        engine::Field{"vitals", &S::vitals}.Required(),
        engine::Field{"warteg", &S::warteg}.Required(),
        engine::Field{"padang", &S::padang}.Required(),
        engine::Field{"residentialWarteg", &S::residentialWarteg}.NullIsNew().Message(
            life_rules::ResidentialWartegInvalid, 6),
        engine::Field{"highwayWarteg", &S::highwayWarteg}.NullIsNew().Message(
            life_rules::HighwayWartegInvalid, 3),
        engine::Field{"derodeWarteg", &S::derodeWarteg}
            .NullIsNew()
            .Check([](const WartegAccount& a) { return a.IsValid() && a.debt == 0; })
            .Message(life_rules::DerodeWartegInvalid, 4),
        engine::Field{"pinjol", &S::pinjol}.NullIsNew().Message(life_rules::PinjolInvalid, 5),
        engine::Field{"cigarettes", &S::cigarettes}.Required(),
        engine::Field{"kelontong", &S::kelontong}.Required().Check([](const ShopCreditAccount& a) {
            return a.IsValid() && a.debt <= ShopCreditAccount::Limit;
        }),
        engine::Field{"fuelCredit", &S::fuelCredit}
            .NullIsNew()
            .Check([](const ShopCreditAccount& a) {
                return a.IsValid() && a.debt <= life_rules::MaxFuelCreditDebt;
            })
            .Message(life_rules::FuelCreditInvalid, 2),
        engine::Field{"workshop", &S::workshop}.Required(),
        engine::Field{"phoneDebt", &S::phoneDebt}.Check(engine::AtLeast{0}),
        engine::Field{"phoneCredit", &S::phoneCredit}.NullIsNew().Check(
            [](const S& s, const PhoneCredit& c) { return c.IsValidAt(s.gameSeconds); }),
        engine::Field{"phoneMobileData", &S::phoneMobileData}.NullIsNew(),
        engine::Field{"phoneBattery", &S::phoneBattery}.NullIsNew(),
        engine::Field{"showroom", &S::showroom}.Check([](const S& s, const ShowroomAccount& a) {
            return a.IsValidAt(s.gameSeconds) && BikesStandInKnownScenes(a);
        }),
        engine::Field{"ojolOrder", &S::ojolOrder}.NullIsNew(),
        engine::Field{"derodeOriginBlock", &S::derodeOriginBlock},
        engine::Field{"hasDerodePosition", &S::hasDerodePosition},
        engine::Field{"derodeFacingLeft", &S::derodeFacingLeft},
        engine::Field{"derodePosition", &S::derodePosition},
        engine::Field{"derodeReturnScene", &S::derodeReturnScene},
        engine::Field{"phoneMessages", &S::phoneMessages}.NullIsNew(),
        engine::Field{"dating", &S::dating}.NullIsNew(),
        engine::Field{"inventory", &S::inventory}.Required(),
        engine::Field{"batuBacanExpiresAt", &S::batuBacanExpiresAt},
        engine::Field{"bathWaterPercent", &S::bathWaterPercent},
        engine::Field{"bathElectricityHundredths", &S::bathElectricityHundredths},
        engine::Field{"electricityTokenHundredths", &S::electricityTokenHundredths},
        engine::Field{"lastBathGameSeconds", &S::lastBathGameSeconds},
        engine::Field{"lastPocongArrivalDay", &S::lastPocongArrivalDay},
        engine::Field{"halalIncome", &S::halalIncome},
        engine::Field{"haramIncome", &S::haramIncome},
        engine::Field{"theftIncome", &S::theftIncome},
        engine::Field{"scavenging", &S::scavenging}.NullIsNew(),
        engine::Field{"nickname", &S::nickname},
        engine::Field{"titleCreditLocations", &S::titleCreditLocations},
        engine::Field{"pedestrianDuelWins", &S::pedestrianDuelWins},
        engine::Field{"policeEncounterResolved", &S::policeEncounterResolved},
        engine::Field{"policeFightReportPending", &S::policeFightReportPending},
        engine::Field{"policeRentalReportPending", &S::policeRentalReportPending},
        engine::Field{"policeReleaseAt", &S::policeReleaseAt},
        engine::Field{"policeReturnAt", &S::policeReturnAt},
        engine::Field{"debtCollectorReturnAt", &S::debtCollectorReturnAt},
        engine::Field{"policeSentenceAfterDuel", &S::policeSentenceAfterDuel},
        engine::Field{"runId", &S::runId},
        engine::Field{"kitchen", &S::kitchen}.NullIsNew().Message(life_rules::KitchenInvalid, 1),
        engine::Field{"savedScene", &S::savedScene},
        engine::Field{"houseReturnBlock", &S::houseReturnBlock},
        engine::Field{"hasHouseReturn", &S::hasHouseReturn},
        engine::Field{"houseReturnFacingLeft", &S::houseReturnFacingLeft},
        engine::Field{"houseReturnPosition", &S::houseReturnPosition},
        engine::Field{"enteredHouses", &S::enteredHouses}.NullIsNew(),
        engine::Field{"money", &S::money}.Check(engine::AtLeast{0}),
        engine::Field{"cashAidReceipt", &S::cashAidReceipt},
        engine::Field{"debt", &S::debt}.Check(engine::AtLeast{0}),
        engine::Field{"phase", &S::phase}.Check([](RentalPhase p) {
            return p >= RentalPhase::FirstDemand && p <= RentalPhase::Unrented;
        }),
        engine::Field{"gameSeconds", &S::gameSeconds}, engine::Field{"deadline", &S::deadline},
        engine::Field{"nextBill", &S::nextBill},
        engine::Field{"requiredPayment", &S::requiredPayment},
        engine::Field{"ratnaArrival", &S::ratnaArrival},
        engine::Field{"ratnaArrived", &S::ratnaArrived},
        engine::Field{"ratnaCollecting", &S::ratnaCollecting},
        engine::Field{"ratnaCollectionDismissed", &S::ratnaCollectionDismissed},
        engine::Field{"hasPlayerPosition", &S::hasPlayerPosition},
        engine::Field{"playerX", &S::playerX}, engine::Field{"playerY", &S::playerY},
        engine::Field{"facingLeft", &S::facingLeft},
        engine::Field{"caughtPickpocket", &S::caughtPickpocket},
        engine::Field{"rentalRoomRetained", &S::rentalRoomRetained});
}

}  // namespace kv
