/*
 * Keeps one saved record of the player's bikes and loans that the shop, riding and rental code all
 * work on. The active bike is spread over lastPurchase, the parkedMotor fields, motorTank and
 * motorDamaged, while other bikes sit in roadsideMotors or in rentalStock with storedMotorTanks,
 * so moving a bike means moving its fuel and damage with it. The monthly credit lies in flat
 * fields and is rebuilt as a Credit copy for each question, whereas the used-bike credit is stored
 * as a Credit. Bills are never stored: they are worked out from the start time, the paid count and
 * the current time. The Fields overloads at the end pair the saved keys with the members.
 */
#pragma once
// Every motorbike the player owns and where each one is: the active bike (ridden, pushed or
// parked), bikes left standing in scenes, bikes stored in the rented room and the bike the
// landlady holds as collateral. The same record carries the dealer's two credits (a monthly
// one for new bikes, a weekly one for the used bike) with their bills and repossession.
// All times are game seconds since the start of the game clock.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Calendar.h"
#include "engine/base/FieldTable.h"
#include "engine/base/Math.h"
#include "game/player/MotorFuelTank.h"
#include "game/shops/MotorModels.h"
#include "game/shops/ShowroomMotor.h"

namespace kv {

// What a repossession took. Nothing changes when the only bike of the financed model is the
// one the landlady holds as rent collateral: her lease depends on it, so the collector cannot
// take it and the credit keeps running.
enum class RepossessionResult : std::int32_t {
    BikeTaken = 0,     // a bike was taken from the player, the roadside or the room
    CountDropped = 1,  // no bike of the model stood anywhere; only the owned count fell
    NoneOwned = 2,     // the model was not owned; the credit ended and nothing else changed
    HeldAsCollateral = 3,
};

struct ShowroomAccount {
public:
    // ---- constants
    static constexpr std::string_view LocationId = "ShowroomMotor";
    // RentalStorageFull compares with >=, so a record that somehow holds more bikes than this
    // still counts as full.
    static constexpr std::int32_t RentalStorageCapacity = 2;
    // Charged for each full day the oldest unpaid instalment is late, once per credit and not once
    // per missed instalment: three full days late adds 75,000.
    static constexpr std::int32_t DailyPenalty = 25000;
    static constexpr std::int32_t UsedDailyPenalty = 30000;
    // Counted in weeks, unlike Terms below, which counts months. Estimate quotes the used bike for
    // this term only and returns 0 for others.
    static constexpr std::int32_t UsedCreditTerm = 5;
    // Twelve game hours; the city centre limit below is eight.
    static constexpr double ParkedMotorLossSeconds = 43200.0;
    static constexpr double CityCenterMotorLossSeconds = 28800.0;
    static constexpr std::int32_t DaysPerWeek = 7;
    static constexpr double DaySeconds = 86400.0;
    // Estimate has one rate for each of these terms. A term added here without a rate there is
    // quoted as 0, and the purchase then refuses it as unavailable.
    static constexpr std::array<std::int32_t, 3> Terms{12, 24, 36};
    static constexpr std::array<std::int32_t, 1> UsedTerms{UsedCreditTerm};
    // The models in the dealer's shop order.
    static constexpr std::array<ShowroomMotor, MotorModels::kAll.size()> Catalog = [] {
        // The lambda runs at compile time and copies the models out of MotorModels::kAll, whose
        // size also fixes the array size, so a new row there appears here without a change.
        std::array<ShowroomMotor, MotorModels::kAll.size()> models{};
        for (std::size_t i = 0; i < models.size(); ++i)
            models[i] = MotorModels::kAll[i].model;
        return models;
    }();
    static constexpr std::string_view RentalScene = "GamePlay";
    static constexpr std::string_view CityCenterScene = "HighwaySilver";

    // ---- nested value types
    struct RentalMotorStock {
        // One count per model. The fuel and damage of the same bikes are kept apart in
        // storedMotorTanks, so both have to change together.
        std::int32_t matic = 0;
        std::int32_t bebek = 0;
        std::int32_t sport = 0;
        std::int32_t retro = 0;

        std::int32_t Count(ShowroomMotor model) const;
        // The amount is signed: repossession passes -1 to take one bike out.
        void Change(ShowroomMotor model, std::int32_t amount);
        friend bool operator==(const RentalMotorStock&, const RentalMotorStock&) = default;
    };

    // Carries its own tank and damage, so several bikes of one model can stand about in different
    // states. The fields mirror those the account keeps for the active bike while it is parked.
    struct RoadsideMotor {
        ShowroomMotor model = ShowroomMotor::Matic;
        std::string scene;
        engine::Vec2 position;
        bool facingLeft = false;
        // Counts as damage through IsDamaged without setting the damaged flag, so a reader of
        // damaged alone misses a bike lying on its side.
        bool overturned = false;
        bool warningShown = false;
        bool observed = false;
        bool offscreen = false;
        std::int32_t rentalSlot = -1;  // -1 = anywhere; >= 0 = slot at the rented room's door
        double offscreenSince = 0.0;
        double cityCenterDeadline = 0.0;
        MotorFuelTank tank;
        bool damaged = false;

        bool IsDamaged() const { return damaged || overturned; }
        bool Expired(double now) const;
        // Both tests matter: a bike in the rental scene with slot -1 stands somewhere else in that
        // scene, not in a place at the door.
        bool IsRentalEntrance() const { return scene == RentalScene && rentalSlot >= 0; }
        friend bool operator==(const RoadsideMotor&, const RoadsideMotor&) = default;
    };

    // One entry describes one stored bike. RentalMotorStock holds only counts, so this is where a
    // bike's fuel and damage survive while it is in the room.
    struct StoredMotorCondition {
        ShowroomMotor model = ShowroomMotor::Matic;
        MotorFuelTank tank;
        bool damaged = false;
        friend bool operator==(const StoredMotorCondition&, const StoredMotorCondition&) = default;
    };

    // An all-zero bill means nothing can be paid now; CurrentBill returns it before the first
    // reminder and TryPay refuses it.
    struct Bill {
        // Number of the last instalment the payment covers, counted from 1. It becomes the new
        // paid count, so a bill through 4 with 2 paid covers instalments 3 and 4.
        std::int32_t ThroughInstallment = 0;
        std::int64_t Principal = 0;
        std::int64_t Penalty = 0;
        std::int64_t Amount() const { return Principal + Penalty; }
        friend bool operator==(const Bill&, const Bill&) = default;
    };

    // The term is in weeks when weekly is set and in months otherwise. A default Credit has term 0
    // and so counts as no credit; a fully repaid one keeps its numbers with paid equal to term and
    // counts as no credit too.
    struct Credit {
        ShowroomMotor motor = ShowroomMotor::Matic;
        std::int32_t term = 0;
        std::int32_t installmentAmount = 0;
        // Instalments are numbered from 1 and paid in order, so this count is also the number of
        // the last one paid.
        std::int32_t paid = 0;
        // Highest instalment number whose reminder the player has read, 0 for none. It never goes
        // down while the credit runs.
        std::int32_t readReminder = 0;
        // Due dates are all counted from this moment rather than from the previous payment, so
        // paying late or early does not move the later ones.
        double startedAt = 0.0;
        bool weekly = false;

        ShowroomMotor Motor() const { return motor; }
        std::int32_t Term() const { return term; }
        std::int32_t Paid() const { return paid; }
        std::int32_t InstallmentAmount() const { return installmentAmount; }
        bool IsWeekly() const { return weekly; }
        bool HasCredit() const { return paid < term; }
        // With 3 of 12 paid this gives 4, and with 12 of 12 paid it gives 0. Instalment 0 falls on
        // the start date itself, so the collector times built on this number mean something only
        // while HasCredit is true.
        std::int32_t NextInstallment() const { return paid < term ? paid + 1 : 0; }
        std::int64_t Balance() const;
        engine::DateTime DueDate(std::int32_t n) const;
        double DueAt(std::int32_t n) const;
        std::int32_t LatestReminder(double now) const;
        // LatestReminder is 0 when nothing is due soon, which can never exceed readReminder, so a
        // quiet or finished credit reports nothing unread.
        bool HasUnreadReminder(double now) const { return readReminder < LatestReminder(now); }
        void ReadReminder(double now);
        Bill CurrentBill(double now) const;
        bool TryPay(double now, std::int32_t& cash, std::int64_t& amount);
        double CollectorWarningAt() const;
        double CollectorArrivalAt() const;
        bool IsTwoDaysOverdue(double now) const;
        bool IsValidAt(double now) const;

        // Instalment n of a credit started at `date`: n weeks or n calendar months later
        // (the day clamped to the end of a shorter month).
        static engine::DateTime Advance(engine::DateTime date, std::int32_t installments,
                                        bool weekly);
        // The last start date whose final due date still exists in the calendar.
        static engine::DateTime LatestStart(std::int32_t installments, bool weekly);

        friend bool operator==(const Credit&, const Credit&) = default;
    };

    // Where the bike the player rides can be put down in front of the dealer.
    struct ShowroomParking {
        // Must not be empty, and the position must be finite, or the purchase refuses to put the
        // old bike down here.
        std::string scene;
        engine::Vec2 position;
        bool facingLeft = false;
    };

    // ---- fields (also the JSON keys, in this order)
    double cityCenterMotorDeadline = 0.0;
    bool metVina = false;
    // Model of the active bike plus 1, with 0 for no active bike: 3 means Sport. Despite the name
    // it says which bike is in use, and a purchase sets it to the new model.
    std::int32_t lastPurchase = 0;
    // The four owned counts cover bikes wherever they are, so taking a bike from the road or the
    // room must lower the count here as well.
    std::int32_t maticOwned = 0;
    std::int32_t bebekOwned = 0;
    std::int32_t sportOwned = 0;
    std::int32_t retroOwned = 0;
    std::int32_t rentalMotor = 0;
    RentalMotorStock rentalStock;
    // This field and the ones down to startedAt together form the monthly credit. Repossession
    // zeroes the others but leaves the model, so it means nothing while term is 0.
    ShowroomMotor financedMotor = ShowroomMotor::Matic;
    // Zero when there is no monthly credit. HasCredit tests paid < term, so 0 of 0 reads as no
    // credit without a separate flag.
    std::int32_t term = 0;
    std::int32_t monthly = 0;
    std::int32_t paid = 0;
    std::int32_t readReminder = 0;
    double startedAt = 0.0;
    // Runs independently of the monthly credit, so both can be open at once, each with its own
    // bill and collector times.
    Credit usedCredit;
    // Empty while the active bike is not parked; IsMotorParked relies on this alone, so a parked
    // bike must have a scene name.
    std::string parkedMotorScene;
    engine::Vec2 parkedMotorPosition;
    bool parkedMotorFacingLeft = false;
    bool parkedMotorOverturned = false;
    bool parkedMotorWarningShown = false;
    bool parkedMotorOffscreen = false;
    double parkedMotorOffscreenSince = 0.0;
    // Belongs to the active bike only. Whenever another bike becomes active, this and motorDamaged
    // have to be replaced with that bike's values.
    MotorFuelTank motorTank;
    bool motorDamaged = false;
    // Details for the bikes counted in rentalStock; taking one out of the stock means taking one
    // entry of the same model from here.
    std::vector<StoredMotorCondition> storedMotorTanks;
    std::vector<RoadsideMotor> roadsideMotors;
    std::int32_t heldRentalMotor = 0;
    MotorFuelTank heldRentalMotorTank;
    bool heldRentalMotorDamaged = false;

    // ---- plain queries
    static std::string Name(ShowroomMotor motor);
    std::int32_t Owned(ShowroomMotor motor) const;
    bool HasPurchased() const { return lastPurchase > 0; }
    // Ask HasPurchased first: with lastPurchase 0 the cast gives -1, which is no defined model.
    ShowroomMotor LastMotor() const { return static_cast<ShowroomMotor>(lastPurchase - 1); }
    bool IsMotorParked() const { return !parkedMotorScene.empty(); }
    bool MetVina() const { return metVina; }
    void MeetVina() { metVina = true; }
    const std::string& ParkedMotorScene() const { return parkedMotorScene; }
    engine::Vec2 ParkedMotorPosition() const { return parkedMotorPosition; }
    bool ParkedMotorFacingLeft() const { return parkedMotorFacingLeft; }
    bool ParkedMotorOverturned() const { return parkedMotorOverturned; }
    bool ParkedMotorWarningShown() const { return parkedMotorWarningShown; }
    // A parked bike that has fallen over counts as damaged even while motorDamaged is false.
    bool MotorDamaged() const { return motorDamaged || parkedMotorOverturned; }
    MotorFuelTank MotorTank() const { return motorTank; }
    std::int32_t StoredAtRental(ShowroomMotor motor) const;
    std::int32_t StoredMotorCount() const;
    bool RentalStorageFull() const { return StoredMotorCount() >= RentalStorageCapacity; }
    std::int32_t RoadsideMotorCount() const {
        return static_cast<std::int32_t>(roadsideMotors.size());
    }
    // Returns a copy, so changing it does not change the account. The at() call throws for an
    // index past the end, and also for a negative one, which turns into a huge unsigned index.
    RoadsideMotor RoadsideMotorAt(std::int32_t index) const { return roadsideMotors.at(index); }
    std::int32_t RoadsideCountFor(ShowroomMotor model) const;
    bool HasRoadsideMotorIn(std::string_view scene) const;
    // Empty when the landlady holds nothing. Comparing an empty result with a model gives false,
    // which lets repossession test it directly.
    std::optional<ShowroomMotor> RentalCollateral() const;
    std::optional<ShowroomMotor> CollateralCandidate() const;

    // ---- ownership operations
    void ChangeOwned(ShowroomMotor motor, std::int32_t count);
    void ParkMotor(const std::string& scene, engine::Vec2 position, bool facingLeft,
                   bool overturned);
    void MountMotor();
    void MarkParkedMotorWarningShown() { parkedMotorWarningShown = true; }
    void MarkRoadsideWarningShown(std::int32_t index);
    void ObserveParkedMotorVisibility(double now, bool visible);
    void ObserveRoadsideMotor(std::int32_t index, double now, bool visible);
    void ObserveMotorsOutsideScene(double now, std::string_view scene);
    void ExpireParkedMotor(double now);
    void LeaveCityCenterMotor(double now, engine::Vec2 parkingSpot);
    void ShiftRoadsideWorld(std::string_view scene, float deltaX);
    bool TryMountRoadsideMotor(std::int32_t index);
    bool TryStoreRentalMotor();
    bool TryRetrieveRentalMotor(ShowroomMotor motor, double now, bool facingLeft);
    bool TryTakeRentalMotor(ShowroomMotor motor, bool storeCurrent);
    std::int32_t MoveRentalMotorsOutside(double now);
    void ParkOwnedMotorsAfterRevival(double now);
    bool TryHoldRentalCollateral(ShowroomMotor motor);
    void ReleaseRentalCollateral(double now);
    void ForfeitRentalCollateral();
    void ClearRentalCollateral();
    bool ConsumeMotorFuel(double roadUnits, double playSeconds);
    bool TryRefuelActiveMotor(double liters);
    bool RepairActiveMotor(ShowroomMotor motor);
    bool IsValidAt(double now) const;

    // ---- prices and credit
    static std::int32_t CashPrice(ShowroomMotor motor);
    static std::int32_t DownPayment(ShowroomMotor motor);
    // An unknown model gives false, the same answer as a new bike, so callers that must tell them
    // apart check IsDefinedMotor as well.
    static bool IsUsed(ShowroomMotor motor) {
        const MotorModel* row = MotorModels::Find(motor);
        return row != nullptr && row->used;
    }
    static std::vector<std::int32_t> TermsFor(ShowroomMotor motor);
    static std::int32_t Estimate(ShowroomMotor motor, std::int32_t installments);

    // Builds a fresh copy from the flat fields. Anything a method changes on it is lost unless the
    // caller writes it back, as TryPay does with paid.
    Credit MonthlyCredit() const;
    Credit UsedCredit() const { return usedCredit; }
    ShowroomMotor FinancedMotor() const { return financedMotor; }
    std::int32_t Term() const { return term; }
    std::int32_t Paid() const { return paid; }
    std::int32_t Monthly() const { return monthly; }
    // Covers the monthly credit only, as do the queries below down to CurrentBill. The used-bike
    // credit must be asked through usedCredit; HasUnreadReminder and ReadReminder are the ones
    // that look at both.
    bool HasCredit() const { return paid < term; }
    std::int32_t NextInstallment() const { return MonthlyCredit().NextInstallment(); }
    std::int64_t Balance() const { return MonthlyCredit().Balance(); }
    engine::DateTime DueDate(std::int32_t n) const { return MonthlyCredit().DueDate(n); }
    std::int32_t LatestReminder(double now) const { return MonthlyCredit().LatestReminder(now); }
    Bill CurrentBill(double now) const { return MonthlyCredit().CurrentBill(now); }
    bool HasUnreadReminder(double now) const;
    void ReadReminder(double now);
    bool TryPay(double now, std::int32_t& cash, std::int64_t& amount, bool used);
    // The flag picks the credit: true for the weekly used-bike credit, false for the monthly one.
    // It does not check that the credit is overdue, so the caller decides when the collector may
    // act.
    RepossessionResult RepossessFinancedMotor(bool used);

    // The calendar time of game second 0.
    static engine::DateTime ClockStart();

    // Compares all members, the nested records and lists included, so two accounts with the same
    // bikes in a different list order are not equal.
    friend bool operator==(const ShowroomAccount&, const ShowroomAccount&) = default;
    // A purchase keeps the bike left in front of the dealer as it hands over the new one.
    friend class ShowroomPurchase;

private:
    std::int32_t* OwnedField(ShowroomMotor motor);
    void ClearActiveMotor();
    void MigrateRentalMotor();
    void StoreActiveRentalMotor();
    void StoreMotorCondition(ShowroomMotor model);
    void RecordStoredMotorCondition(ShowroomMotor model, const MotorFuelTank& tank, bool damaged);
    StoredMotorCondition TakeMotorCondition(ShowroomMotor model);
    void SetRetrievedRentalMotor(ShowroomMotor motor, const StoredMotorCondition& condition);
    void KeepParkedMotor();
    RoadsideMotor ParkedMotorRecord() const;
    void ParkAtRentalEntrance(ShowroomMotor model, double now, const MotorFuelTank& tank,
                              bool damaged, bool facingLeft);
    static RoadsideMotor RentalParkedMotor(ShowroomMotor model, std::int32_t slot, double now,
                                           const MotorFuelTank& tank, bool damaged);
    static std::vector<std::int32_t> UsedRentalParkingSlots(
        const std::vector<RoadsideMotor>& entries);
    void ReplaceRoadsideMotor(std::int32_t index, const RoadsideMotor& entry);
    void ExpirePrimaryParkedMotor(double now);
    void ExpireRoadsideMotors(double now);
    bool MotorTanksValid() const;
    bool RoadsideMotorsValidAt(double now) const;
};

// The strings are the saved keys and the pointers say which member each fills. A member added to
// the struct needs an entry here too, or it is left out of the field list.
constexpr auto Fields(engine::RecordOf<ShowroomAccount::RentalMotorStock>) {
    using S = ShowroomAccount::RentalMotorStock;
    return engine::FieldList(engine::Field{"matic", &S::matic}, engine::Field{"bebek", &S::bebek},
                             engine::Field{"sport", &S::sport}, engine::Field{"retro", &S::retro});
}

// The list includes the visibility and deadline fields, so a bike's loss timer is part of the
// record along with its place and condition.
constexpr auto Fields(engine::RecordOf<ShowroomAccount::RoadsideMotor>) {
    using M = ShowroomAccount::RoadsideMotor;
    return engine::FieldList(
        engine::Field{"model", &M::model}, engine::Field{"scene", &M::scene},
        engine::Field{"position", &M::position}, engine::Field{"facingLeft", &M::facingLeft},
        engine::Field{"overturned", &M::overturned},
        engine::Field{"warningShown", &M::warningShown}, engine::Field{"observed", &M::observed},
        engine::Field{"offscreen", &M::offscreen}, engine::Field{"rentalSlot", &M::rentalSlot},
        engine::Field{"offscreenSince", &M::offscreenSince},
        engine::Field{"cityCenterDeadline", &M::cityCenterDeadline},
        engine::Field{"tank", &M::tank}, engine::Field{"damaged", &M::damaged});
}

constexpr auto Fields(engine::RecordOf<ShowroomAccount::StoredMotorCondition>) {
    using S = ShowroomAccount::StoredMotorCondition;
    return engine::FieldList(engine::Field{"model", &S::model}, engine::Field{"tank", &S::tank},
                             engine::Field{"damaged", &S::damaged});
}

// Only the inputs of the credit are listed; balance, due dates and bills are recomputed from them
// and so cannot disagree with them.
constexpr auto Fields(engine::RecordOf<ShowroomAccount::Credit>) {
    using C = ShowroomAccount::Credit;
    return engine::FieldList(
        engine::Field{"motor", &C::motor}, engine::Field{"term", &C::term},
        engine::Field{"installmentAmount", &C::installmentAmount}, engine::Field{"paid", &C::paid},
        engine::Field{"readReminder", &C::readReminder}, engine::Field{"startedAt", &C::startedAt},
        engine::Field{"weekly", &C::weekly});
}

// The monthly credit appears as separate top-level keys while usedCredit is one nested record,
// matching how the struct holds them.
constexpr auto Fields(engine::RecordOf<ShowroomAccount>) {
    using A = ShowroomAccount;
    return engine::FieldList(
        engine::Field{"cityCenterMotorDeadline", &A::cityCenterMotorDeadline},
        engine::Field{"metVina", &A::metVina}, engine::Field{"lastPurchase", &A::lastPurchase},
        engine::Field{"maticOwned", &A::maticOwned}, engine::Field{"bebekOwned", &A::bebekOwned},
        engine::Field{"sportOwned", &A::sportOwned}, engine::Field{"retroOwned", &A::retroOwned},
        engine::Field{"rentalMotor", &A::rentalMotor},
        engine::Field{"rentalStock", &A::rentalStock},
        engine::Field{"financedMotor", &A::financedMotor}, engine::Field{"term", &A::term},
        engine::Field{"monthly", &A::monthly}, engine::Field{"paid", &A::paid},
        engine::Field{"readReminder", &A::readReminder}, engine::Field{"startedAt", &A::startedAt},
        engine::Field{"usedCredit", &A::usedCredit},
        engine::Field{"parkedMotorScene", &A::parkedMotorScene},
        engine::Field{"parkedMotorPosition", &A::parkedMotorPosition},
        engine::Field{"parkedMotorFacingLeft", &A::parkedMotorFacingLeft},
        engine::Field{"parkedMotorOverturned", &A::parkedMotorOverturned},
        engine::Field{"parkedMotorWarningShown", &A::parkedMotorWarningShown},
        engine::Field{"parkedMotorOffscreen", &A::parkedMotorOffscreen},
        engine::Field{"parkedMotorOffscreenSince", &A::parkedMotorOffscreenSince},
        engine::Field{"motorTank", &A::motorTank}, engine::Field{"motorDamaged", &A::motorDamaged},
        engine::Field{"storedMotorTanks", &A::storedMotorTanks}.NullIsNew(),
        engine::Field{"roadsideMotors", &A::roadsideMotors}.NullIsNew(),
        engine::Field{"heldRentalMotor", &A::heldRentalMotor},
        engine::Field{"heldRentalMotorTank", &A::heldRentalMotorTank},
        engine::Field{"heldRentalMotorDamaged", &A::heldRentalMotorDamaged});
}

}  // namespace kv
