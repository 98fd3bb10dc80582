/*
 * Holds a credit as four plain values from which everything else is worked out for a given time.
 * Only paying and reading a reminder change them after creation, so no bill or due date can go
 * stale. Times are game seconds and amounts whole Rupiah.
 */
#pragma once
// A phone bought on weekly instalments, with a daily penalty once an instalment is late.

#include <cstdint>

#include "engine/base/Calendar.h"
#include "engine/base/FieldTable.h"

namespace kv {

struct PhoneCredit {
    // The upper limit; Count() gives the number this credit really has.
    static constexpr std::int32_t InstallmentCount = 10;
    static constexpr std::int64_t DailyPenalty = 50'000;
    static constexpr double Week = 604'800.0;
    static constexpr double Day = 86'400.0;

    // Stays all zero when nothing can be paid now; otherwise throughInstallment is the paid count
    // after payment.
    struct Bill {
        std::int32_t throughInstallment = 0;
        std::int64_t principal = 0;
        std::int64_t penalty = 0;
        std::int64_t Amount() const { return principal + penalty; }
        friend bool operator==(const Bill&, const Bill&) = default;
    };

    // The full amount to repay, with any surcharge already in it.
    std::int32_t total = 0;
    std::int32_t paidInstallments = 0;
    double startedAt = 0.0;
    // The highest instalment whose reminder was read, 0 for none.
    std::int32_t readReminder = 0;

    // A credit for a phone of `price`: a fifth on top, nothing paid yet.
    static PhoneCredit ForPurchase(std::int32_t price, double now);
    // A legacy phone debt turned into a credit.
    static PhoneCredit FromBalance(std::int32_t balance, double now);

    std::int32_t Count() const;
    bool IsActive() const { return paidInstallments < Count(); }
    std::int32_t NextInstallment() const { return IsActive() ? paidInstallments + 1 : 0; }
    // Principal only; penalties are never part of it.
    std::int32_t Remaining() const;

    std::int64_t PrincipalThrough(std::int32_t k) const;
    std::int64_t InstallmentAmount(std::int32_t k) const;
    double DueAt(std::int32_t k) const;
    engine::DateTime DueDate(std::int32_t k) const;
    std::int32_t ScheduledThrough(double now) const;

    std::int32_t LatestReminder(double now) const;
    bool HasUnreadReminder(double now) const { return readReminder < LatestReminder(now); }
    void ReadReminder(double now);

    Bill CurrentBill(double now) const;
    bool TryPay(double now, std::int32_t& cash, std::int64_t& amount);

    bool IsValidAt(double now) const;

    friend bool operator==(const PhoneCredit&, const PhoneCredit&) = default;
};

// Ties each member to its field name. A new member joins the list only if it is added here.
constexpr auto Fields(engine::RecordOf<PhoneCredit>) {
    using C = PhoneCredit;
    return engine::FieldList(
        engine::Field{"total", &C::total}, engine::Field{"paidInstallments", &C::paidInstallments},
        engine::Field{"startedAt", &C::startedAt}, engine::Field{"readReminder", &C::readReminder});
}

}  // namespace kv
