#include "game/phone/PhoneMessageReceipts.h"

#include <algorithm>

#include "game/shops/ShowroomAccount.h"

namespace kv {

namespace {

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
        if (!(warningAt > previous && warningAt <= now))
            continue;
        showroomWarnings.push_back({warningAt, credit.Motor(), credit.NextInstallment(),
                                    credit.CurrentBill(warningAt).Amount()});
    }
}

bool PhoneMessageReceipts::IsDebtUnread(const std::string& locationId, std::int32_t amount) const {
    if (amount <= 0)
        return false;
    return std::none_of(readDebts.begin(), readDebts.end(), [&](const DebtReceipt& receipt) {
        return receipt.locationId == locationId && receipt.amount == amount;
    });
}

void PhoneMessageReceipts::ReadDebt(const std::string& locationId, std::int32_t amount) {
    for (DebtReceipt& receipt : readDebts) {
        if (receipt.locationId == locationId) {
            receipt.amount = amount;
            return;
        }
    }
    readDebts.push_back({locationId, amount});
}

void to_json(engine::Json& j, const PhoneMessageReceipts::DebtReceipt& value) {
    j = engine::Json::object();
    j["locationId"] = value.locationId;
    j["amount"] = value.amount;
}

void from_json(const engine::Json& j, PhoneMessageReceipts::DebtReceipt& value) {
    engine::ReadKey(j, "locationId", value.locationId);
    engine::ReadKey(j, "amount", value.amount);
}

void to_json(engine::Json& j, const PhoneMessageReceipts::RentalNotice& value) {
    j = engine::Json::object();
    j["sentAt"] = value.sentAt;
    j["bill"] = value.bill;
    j["balance"] = value.balance;
    j["movedMotors"] = value.movedMotors;
    j["evicted"] = value.evicted;
    j["collateralHeld"] = value.collateralHeld;
    j["collecting"] = value.collecting;
}

void from_json(const engine::Json& j, PhoneMessageReceipts::RentalNotice& value) {
    engine::ReadKey(j, "sentAt", value.sentAt);
    engine::ReadKey(j, "bill", value.bill);
    engine::ReadKey(j, "balance", value.balance);
    engine::ReadKey(j, "movedMotors", value.movedMotors);
    engine::ReadKey(j, "evicted", value.evicted);
    engine::ReadKey(j, "collateralHeld", value.collateralHeld);
    engine::ReadKey(j, "collecting", value.collecting);
}

void to_json(engine::Json& j, const PhoneMessageReceipts::FuelBill& value) {
    j = engine::Json::object();
    j["amount"] = value.amount;
    j["balance"] = value.balance;
}

void from_json(const engine::Json& j, PhoneMessageReceipts::FuelBill& value) {
    engine::ReadKey(j, "amount", value.amount);
    engine::ReadKey(j, "balance", value.balance);
}

void to_json(engine::Json& j, const PhoneMessageReceipts::ShowroomWarning& value) {
    j = engine::Json::object();
    j["sentAt"] = value.sentAt;
    j["motor"] = static_cast<std::int32_t>(value.motor);
    j["installment"] = value.installment;
    j["amount"] = value.amount;
}

void from_json(const engine::Json& j, PhoneMessageReceipts::ShowroomWarning& value) {
    engine::ReadKey(j, "sentAt", value.sentAt);
    engine::ReadKey(j, "motor", value.motor);
    engine::ReadKey(j, "installment", value.installment);
    engine::ReadKey(j, "amount", value.amount);
}

void to_json(engine::Json& j, const PhoneMessageReceipts& value) {
    j = engine::Json::object();
    j["readDebts"] = value.readDebts;
    j["rentalNotices"] = value.rentalNotices;
    j["readRentalNotices"] = value.readRentalNotices;
    j["fuelBills"] = value.fuelBills;
    j["readFuelBills"] = value.readFuelBills;
    j["showroomWarnings"] = value.showroomWarnings;
    j["readShowroomWa"] = value.readShowroomWa;
    j["readShowroomSms"] = value.readShowroomSms;
}

void from_json(const engine::Json& j, PhoneMessageReceipts& value) {
    engine::ReadKey(j, "readDebts", value.readDebts);
    engine::ReadKey(j, "rentalNotices", value.rentalNotices);
    engine::ReadKey(j, "readRentalNotices", value.readRentalNotices);
    engine::ReadKey(j, "fuelBills", value.fuelBills);
    engine::ReadKey(j, "readFuelBills", value.readFuelBills);
    engine::ReadKey(j, "showroomWarnings", value.showroomWarnings);
    engine::ReadKey(j, "readShowroomWa", value.readShowroomWa);
    engine::ReadKey(j, "readShowroomSms", value.readShowroomSms);
}

}  // namespace kv
