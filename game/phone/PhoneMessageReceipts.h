#pragma once
// Messages the phone must remember as they arrived, and which creditor debts have been read.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Json.h"

namespace kv {

enum class ShowroomMotor : std::int32_t;
struct ShowroomAccount;

struct PhoneMessageReceipts {
    struct DebtReceipt {
        std::string locationId;
        std::int32_t amount = 0;
        friend bool operator==(const DebtReceipt&, const DebtReceipt&) = default;
    };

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

    struct FuelBill {
        std::int32_t amount = 0;
        std::int32_t balance = 0;
        friend bool operator==(const FuelBill&, const FuelBill&) = default;
    };

    struct ShowroomWarning {
        double sentAt = 0.0;
        ShowroomMotor motor{};
        std::int32_t installment = 0;
        std::int64_t amount = 0;
        friend bool operator==(const ShowroomWarning&, const ShowroomWarning&) = default;
    };

    std::vector<DebtReceipt> readDebts;
    std::vector<RentalNotice> rentalNotices;
    std::int32_t readRentalNotices = 0;
    std::vector<FuelBill> fuelBills;
    std::int32_t readFuelBills = 0;
    std::vector<ShowroomWarning> showroomWarnings;
    std::int32_t readShowroomWa = 0;
    std::int32_t readShowroomSms = 0;

    const std::vector<ShowroomWarning>& ShowroomWarnings() const { return showroomWarnings; }
    const std::vector<FuelBill>& FuelBills() const { return fuelBills; }
    const std::vector<RentalNotice>& RentalNotices() const { return rentalNotices; }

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

    bool IsDebtUnread(const std::string& locationId, std::int32_t amount) const;
    void ReadDebt(const std::string& locationId, std::int32_t amount);

    friend bool operator==(const PhoneMessageReceipts&, const PhoneMessageReceipts&) = default;
};

void to_json(engine::Json& j, const PhoneMessageReceipts::DebtReceipt& value);
void from_json(const engine::Json& j, PhoneMessageReceipts::DebtReceipt& value);
void to_json(engine::Json& j, const PhoneMessageReceipts::RentalNotice& value);
void from_json(const engine::Json& j, PhoneMessageReceipts::RentalNotice& value);
void to_json(engine::Json& j, const PhoneMessageReceipts::FuelBill& value);
void from_json(const engine::Json& j, PhoneMessageReceipts::FuelBill& value);
void to_json(engine::Json& j, const PhoneMessageReceipts::ShowroomWarning& value);
void from_json(const engine::Json& j, PhoneMessageReceipts::ShowroomWarning& value);
void to_json(engine::Json& j, const PhoneMessageReceipts& value);
void from_json(const engine::Json& j, PhoneMessageReceipts& value);

}  // namespace kv
