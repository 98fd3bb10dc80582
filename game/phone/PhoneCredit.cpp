/*
 * Works out a credit's schedule, bills and reminders from the time passed in. Instalments are
 * numbered from 1 and paid in order, so one paid count says which are settled. Bills take
 * differences between running sums of the principal, which keeps rounding from losing any Rupiah.
 */
#include "game/phone/PhoneCredit.h"

#include <algorithm>
#include <cmath>

namespace kv {

namespace {

// Game second 0 on the calendar. It has to agree with the start date the chats stamp messages
// from, or due dates and messages would drift apart.
engine::DateTime ClockStart() {
    return engine::DateTime::FromParts(2026, 11, 1, 8);
}

}  // namespace

PhoneCredit PhoneCredit::ForPurchase(std::int32_t price, double now) {
    PhoneCredit credit;
    credit.total = price + price / 5;
    credit.startedAt = now;
    return credit;
}

PhoneCredit PhoneCredit::FromBalance(std::int32_t balance, double now) {
    PhoneCredit credit;
    credit.total = balance;
    credit.startedAt = now;
    return credit;
}

std::int32_t PhoneCredit::Count() const {
    // A total under 10 Rupiah gets one instalment per Rupiah, so none is zero; a total of 0 has
    // none and is never active.
    return std::min(total, InstallmentCount);
}

std::int32_t PhoneCredit::Remaining() const {
    return static_cast<std::int32_t>(total - PrincipalThrough(paidInstallments));
}

std::int64_t PhoneCredit::PrincipalThrough(std::int32_t k) const {
    const std::int32_t count = Count();
    if (count == 0)
        return 0;
    // The odd Rupiah go to the later instalments; through the last one the sum is `total`.
    return static_cast<std::int64_t>(total) * k / count;
}

// For a total of 1,200,003, instalments 1 to 3 are 120,000 and the fourth is 480,001 - 360,000 =
// 120,001.
std::int64_t PhoneCredit::InstallmentAmount(std::int32_t k) const {
    return PrincipalThrough(k) - PrincipalThrough(k - 1);
}

double PhoneCredit::DueAt(std::int32_t k) const {
    return startedAt + k * Week;
}

engine::DateTime PhoneCredit::DueDate(std::int32_t k) const {
    return ClockStart().AddSeconds(DueAt(k));
}

std::int32_t PhoneCredit::ScheduledThrough(double now) const {
    const double weeks = std::floor((now - startedAt) / Week);
    const double count = Count();
    // The inner max keeps the upper bound from falling below 0, which clamp does not allow.
    return static_cast<std::int32_t>(std::clamp(weeks, 0.0, std::max(0.0, count)));
}

std::int32_t PhoneCredit::LatestReminder(double now) const {
    if (!IsActive())
        return 0;
    // A reminder shows one day before each due time.
    const std::int32_t scheduled = ScheduledThrough(now + Day);
    return scheduled > paidInstallments ? scheduled : 0;
}

void PhoneCredit::ReadReminder(double now) {
    // LatestReminder drops to 0 after a payment; the max keeps the mark from going back with it.
    readReminder = std::max(readReminder, LatestReminder(now));
}

PhoneCredit::Bill PhoneCredit::CurrentBill(double now) const {
    Bill bill;
    if (!IsActive())
        return bill;
    const std::int32_t paid = paidInstallments;
    const std::int32_t scheduled = ScheduledThrough(now);
    // All overdue instalments come in one bill. With one paid, day 22 bills the second and third,
    // and 8 days since day 14 cost 400,000.
    if (scheduled > paid) {
        bill.throughInstallment = scheduled;
        bill.principal = PrincipalThrough(scheduled) - PrincipalThrough(paid);
        // The due moment and the next 24 hours are free; each further whole day costs, counted
        // from the earliest unpaid due time only.
        const double lateDays = std::floor((now - DueAt(paid + 1)) / Day);
        bill.penalty = static_cast<std::int64_t>(lateDays) * DailyPenalty;
        return bill;
    }
    // DueAt(0) is the start, so the first instalment can be paid at once. Once it is paid early,
    // the second opens only when the first's due time comes.
    if (now >= DueAt(paid)) {
        // The next instalment may be paid early, but never more than one ahead.
        bill.throughInstallment = paid + 1;
        bill.principal = InstallmentAmount(paid + 1);
    }
    return bill;
}

// The whole bill is paid or nothing. `amount` is set even on a refusal, while cash and the paid
// count stay as they were.
bool PhoneCredit::TryPay(double now, std::int32_t& cash, std::int64_t& amount) {
    const Bill bill = CurrentBill(now);
    amount = bill.Amount();
    if (amount == 0 || amount > cash)
        return false;
    cash = static_cast<std::int32_t>(cash - amount);
    paidInstallments = bill.throughInstallment;
    return true;
}

bool PhoneCredit::IsValidAt(double now) const {
    const std::int32_t count = Count();
    return total >= 0 && paidInstallments >= 0 && paidInstallments <= count && readReminder >= 0 &&
           readReminder <= count && startedAt >= 0.0 && startedAt <= now;
}

}  // namespace kv
