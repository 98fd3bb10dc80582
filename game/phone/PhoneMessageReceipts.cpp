/*
 * Each kind of message is a list that grows at its end plus a count of entries already read, so
 * unread is the list length minus that count. Showroom warnings share one list between two
 * counters, so reading them in one place leaves the other's unread number alone. Debts work
 * differently: one receipt per place holds the amount last read, and another amount makes the debt
 * unread again.
 */
#include "game/phone/PhoneMessageReceipts.h"

#include <algorithm>

#include "game/phone/NpcSpeechText.h"
#include "game/shops/ShowroomAccount.h"

namespace kv {

namespace {

// Clamped at 0 because RemoveLastFuelBill shortens its list without touching the count: 3 read
// bills with one removed would give 2 - 3 = -1.
int Unread(std::size_t length, std::int32_t read) {
    return std::max(0, static_cast<int>(length) - read);
}

}  // namespace

int PhoneMessageReceipts::UnreadShowroomWa() const {
    return Unread(showroomWarnings.size(), readShowroomWa);
}
int PhoneMessageReceipts::UnreadShowroomSms() const {
    return Unread(showroomWarnings.size(), readShowroomSms);
}
int PhoneMessageReceipts::UnreadFuelBills() const {
    return Unread(fuelBills.size(), readFuelBills);
}
int PhoneMessageReceipts::UnreadRentalNotices() const {
    return Unread(rentalNotices.size(), readRentalNotices);
}

void PhoneMessageReceipts::ReadShowroomWa() {
    readShowroomWa = static_cast<std::int32_t>(showroomWarnings.size());
}
void PhoneMessageReceipts::ReadShowroomSms() {
    readShowroomSms = static_cast<std::int32_t>(showroomWarnings.size());
}
void PhoneMessageReceipts::ReadFuelBills() {
    readFuelBills = static_cast<std::int32_t>(fuelBills.size());
}
void PhoneMessageReceipts::ReadRentalNotices() {
    readRentalNotices = static_cast<std::int32_t>(rentalNotices.size());
}

void PhoneMessageReceipts::AddRentalNotice(double now, std::int32_t bill, std::int32_t balance,
                                           std::int64_t movedMotors, bool evicted,
                                           bool collateralHeld, bool collecting) {
    rentalNotices.push_back({now, bill, balance, movedMotors, evicted, collateralHeld, collecting});
}

void PhoneMessageReceipts::AddFuelBill(std::int32_t amount, std::int32_t balance) {
    fuelBills.push_back({amount, balance});
}

// On an empty list this does nothing, since pop_back there is undefined.
void PhoneMessageReceipts::RemoveLastFuelBill() {
    if (!fuelBills.empty())
        fuelBills.pop_back();
}

void PhoneMessageReceipts::AdvanceShowroomWarnings(const ShowroomAccount& showroom, double previous,
                                                   double now) {
    // The monthly credit first, so two warnings of one step keep that order.
    for (const ShowroomAccount::Credit& credit :
         {showroom.MonthlyCredit(), showroom.UsedCredit()}) {
        if (!credit.HasCredit())
            continue;
        const double warningAt = credit.CollectorWarningAt();
        // Open at `previous` and closed at `now`, so back-to-back steps add a warning once: one
        // due at 200 falls in (100, 200] and not in (200, 300].
        if (!(warningAt > previous && warningAt <= now))
            continue;
        // Time and amount are taken at the warning's own moment, so a long step records the bill
        // as it stood then, not at `now`.
        showroomWarnings.push_back({warningAt, credit.Motor(), credit.NextInstallment(),
                                    credit.CurrentBill(warningAt).Amount()});
    }
}

// Both place and exact amount must match a receipt. After 500 was read, a debt of 700 or of 300 at
// that place is unread; 0 or less is never unread.
bool PhoneMessageReceipts::IsDebtUnread(const std::string& locationId, std::int32_t amount) const {
    if (amount <= 0)
        return false;
    return std::none_of(readDebts.begin(), readDebts.end(), [&](const DebtReceipt& receipt) {
        return receipt.locationId == locationId && receipt.amount == amount;
    });
}

// Overwrites the place's receipt if it has one, so the list grows by place and not by reading.
void PhoneMessageReceipts::ReadDebt(const std::string& locationId, std::int32_t amount) {
    for (DebtReceipt& receipt : readDebts) {
        if (receipt.locationId == locationId) {
            receipt.amount = amount;
            return;
        }
    }
    readDebts.push_back({locationId, amount});
}

bool PhoneMessageReceipts::IsValid() const {
    return std::all_of(readDebts.begin(), readDebts.end(), [](const DebtReceipt& receipt) {
        return NpcSpeechText::IsCreditorPlace(receipt.locationId);
    });
}

}  // namespace kv
