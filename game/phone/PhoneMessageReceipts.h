/*
 * Plain data for the phone's message history, with the counters that separate read entries from
 * new ones. The Add methods and AdvanceShowroomWarnings append, the Unread methods compare list
 * length with counter, and the Read methods move a counter to the current end. The Fields
 * overloads below name each record's members for the engine's field table, nested records
 * included.
 */
#pragma once
// Messages the phone must remember as they arrived, and which creditor debts have been read.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/FieldTable.h"

namespace kv {

// Declared with its underlying type so that ShowroomWarning can hold a value of it here without
// the enum's full definition.
enum class ShowroomMotor : std::int32_t;
struct ShowroomAccount;

struct PhoneMessageReceipts {
    // The amount last read for one creditor place; ReadDebt replaces it in place when the debt is
    // read at a new amount.
    struct DebtReceipt {
        std::string locationId;
        std::int32_t amount = 0;
        friend bool operator==(const DebtReceipt&, const DebtReceipt&) = default;
    };

    // A snapshot of the values passed to AddRentalNotice. They are stored, not looked up later, so
    // an old notice keeps its figures when the account moves on.
    struct RentalNotice {
        double sentAt = 0.0;
        std::int32_t bill = 0;
        std::int32_t balance = 0;
        std::int64_t movedMotors = 0;
        bool evicted = false;
        bool collateralHeld = false;
        bool collecting = false;
        friend bool operator==(const RentalNotice&, const RentalNotice&) = default;
    };

    // Carries no time, unlike the other two message records, so the order of these bills is known
    // only from their position in the list.
    struct FuelBill {
        std::int32_t amount = 0;
        std::int32_t balance = 0;
        friend bool operator==(const FuelBill&, const FuelBill&) = default;
    };

    // Built by AdvanceShowroomWarnings from a credit as it stood at the warning time.
    struct ShowroomWarning {
        // The moment the warning fell due, which can be earlier than the step that appended it.
        double sentAt = 0.0;
        ShowroomMotor motor{};
        std::int32_t installment = 0;
        std::int64_t amount = 0;
        friend bool operator==(const ShowroomWarning&, const ShowroomWarning&) = default;
    };

    // Holds at most one entry per locationId as long as entries are added through ReadDebt.
    std::vector<DebtReceipt> readDebts;
    std::vector<RentalNotice> rentalNotices;
    // Number of entries read from the front of rentalNotices, so entries from this index on are
    // new. Inserting or erasing before that index would shift which notices count as read.
    std::int32_t readRentalNotices = 0;
    std::vector<FuelBill> fuelBills;
    std::int32_t readFuelBills = 0;
    std::vector<ShowroomWarning> showroomWarnings;
    // The two showroom counters index the same showroomWarnings list. With 3 warnings, reading one
    // channel sets its counter to 3 while the other still reports its own unread number.
    std::int32_t readShowroomWa = 0;
    std::int32_t readShowroomSms = 0;

    const std::vector<ShowroomWarning>& ShowroomWarnings() const { return showroomWarnings; }
    const std::vector<FuelBill>& FuelBills() const { return fuelBills; }
    const std::vector<RentalNotice>& RentalNotices() const { return rentalNotices; }

    // The Unread results are computed on every call and nothing is cached, so they are right
    // straight after an Add or a Read.
    int UnreadShowroomWa() const;
    int UnreadShowroomSms() const;
    int UnreadFuelBills() const;
    int UnreadRentalNotices() const;
    void ReadShowroomWa();
    void ReadShowroomSms();
    void ReadFuelBills();
    void ReadRentalNotices();

    void AddRentalNotice(double now, std::int32_t bill, std::int32_t balance,
                         std::int64_t movedMotors, bool evicted, bool collateralHeld,
                         bool collecting);
    void AddFuelBill(std::int32_t amount, std::int32_t balance);
    void RemoveLastFuelBill();

    // Appends a collector warning for each running motorbike credit whose warning time lies
    // in (previous, now].
    void AdvanceShowroomWarnings(const ShowroomAccount& showroom, double previous, double now);

    // Takes the current amount from the caller, because this struct stores only what was read and
    // not what is owed.
    bool IsDebtUnread(const std::string& locationId, std::int32_t amount) const;
    void ReadDebt(const std::string& locationId, std::int32_t amount);
    // Every debt receipt names a creditor place: a receipt for a place the game does not know
    // is broken data, not a receipt to keep or to count against another place.
    bool IsValid() const;

    // Memberwise, so two histories with equal messages but different read counters are not equal.
    friend bool operator==(const PhoneMessageReceipts&, const PhoneMessageReceipts&) = default;
};

// Each entry ties a name to a member pointer; the types of the members come from the pointers, so
// only the names are written by hand.
constexpr auto Fields(engine::RecordOf<PhoneMessageReceipts::DebtReceipt>) {
    using D = PhoneMessageReceipts::DebtReceipt;
    return engine::FieldList(engine::Field{"locationId", &D::locationId},
                             engine::Field{"amount", &D::amount});
}

constexpr auto Fields(engine::RecordOf<PhoneMessageReceipts::RentalNotice>) {
    using N = PhoneMessageReceipts::RentalNotice;
    return engine::FieldList(
        engine::Field{"sentAt", &N::sentAt}, engine::Field{"bill", &N::bill},
        engine::Field{"balance", &N::balance}, engine::Field{"movedMotors", &N::movedMotors},
        engine::Field{"evicted", &N::evicted}, engine::Field{"collateralHeld", &N::collateralHeld},
        engine::Field{"collecting", &N::collecting});
}

constexpr auto Fields(engine::RecordOf<PhoneMessageReceipts::FuelBill>) {
    using B = PhoneMessageReceipts::FuelBill;
    return engine::FieldList(engine::Field{"amount", &B::amount},
                             engine::Field{"balance", &B::balance});
}

constexpr auto Fields(engine::RecordOf<PhoneMessageReceipts::ShowroomWarning>) {
    using W = PhoneMessageReceipts::ShowroomWarning;
    return engine::FieldList(engine::Field{"sentAt", &W::sentAt}, engine::Field{"motor", &W::motor},
                             engine::Field{"installment", &W::installment},
                             engine::Field{"amount", &W::amount});
}

// Lists all eight data members. A new member needs its own entry here, or the table does not cover
// it; each counter belongs next to the list it counts.
constexpr auto Fields(engine::RecordOf<PhoneMessageReceipts>) {
    using P = PhoneMessageReceipts;
    return engine::FieldList(engine::Field{"readDebts", &P::readDebts},
                             engine::Field{"rentalNotices", &P::rentalNotices},
                             engine::Field{"readRentalNotices", &P::readRentalNotices},
                             engine::Field{"fuelBills", &P::fuelBills},
                             engine::Field{"readFuelBills", &P::readFuelBills},
                             engine::Field{"showroomWarnings", &P::showroomWarnings},
                             engine::Field{"readShowroomWa", &P::readShowroomWa},
                             engine::Field{"readShowroomSms", &P::readShowroomSms});
}

}  // namespace kv
