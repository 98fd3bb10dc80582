/*
 * Runs the loan's clock. Advance is called with the current time and catches up on everything
 * since the last call: approval, reminders, fee days and the collector's warning. Progress is kept
 * in reminderDay, nextFeeAt and warned, so repeating a call with the same time adds nothing.
 */
#include "game/phone/PinjolAccount.h"

#include <algorithm>
#include <cmath>

namespace kv {

namespace {

constexpr double kCollectorDays = 8.0;
constexpr int kWarningLateDays = 7;

// The sum in the text is typed out, as is the daily fee in LateMessage, so both must change
// together with Installment and DailyFee.
std::string DueMessage(int installment) {
    return "Cicilan ke-" + std::to_string(installment) +
           " Rp600.000 jatuh tempo. Bayar di aplikasi Pinjol.";
}

std::string LateMessage(int installment, int days) {
    return "Cicilan ke-" + std::to_string(installment) + " terlambat " + std::to_string(days) +
           " hari. Denda Rp50.000 per hari. Bayar di aplikasi Pinjol.";
}

}  // namespace

// Counted from the payout, not from the last payment: with 0 paid it is day 7, with 1 paid day 14,
// however late the first was.
double PinjolAccount::DueAt() const {
    return transferredAt + (7.0 * installmentsPaid + 7.0) * Day;
}

std::int64_t PinjolAccount::Amount() const {
    return Installment + static_cast<std::int64_t>(feeDays) * DailyFee;
}

std::int64_t PinjolAccount::Outstanding() const {
    if (stage != Stage::Active)
        return 0;
    // With 2 paid and 3 fee days: 2 * 600,000 + 3 * 50,000 = 1,350,000.
    return static_cast<std::int64_t>(InstallmentCount - installmentsPaid) * Installment +
           static_cast<std::int64_t>(feeDays) * DailyFee;
}

int PinjolAccount::Unread() const {
    return std::max(0, static_cast<int>(messages.size()) - readCount);
}

// Needs the warning first, so a visit cannot come due before Advance has announced it.
bool PinjolAccount::CollectorDue(double now) const {
    return stage == Stage::Active && warned && now >= DueAt() + kCollectorDays * Day &&
           now >= nextVisitAt;
}

void PinjolAccount::Advance(double now) {
    if (stage == Stage::Pending && now >= approvalAt) {
        stage = Stage::Approved;
        messages.emplace_back(
            "Pengajuan Rp2.000.000 disetujui. Buka aplikasi Pinjol dan pilih Transfer ke "
            "Dompet.");
    }
    if (stage != Stage::Active)
        return;
    const double due = DueAt();
    if (!(now >= due))
        return;

    const int lateDays = static_cast<int>(std::floor((now - due) / Day));
    const int installment = installmentsPaid + 1;
    // A long step catches up one message per day.
    for (int day = reminderDay + 1; day <= lateDays; ++day) {
        messages.push_back(day == 0 ? DueMessage(installment) : LateMessage(installment, day));
    }
    reminderDay = lateDays;

    if (now >= nextFeeAt) {
        // The + 1 counts the fee day that starts at nextFeeAt itself: exactly on time gives 1, 2.5
        // days past gives 3. nextFeeAt then lies after `now`.
        const int days = static_cast<int>(std::floor((now - nextFeeAt) / Day)) + 1;
        feeDays += days;
        nextFeeAt += days * Day;
    }

    if (lateDays >= kWarningLateDays && !warned) {
        warned = true;
        // The visit is at least a day after the warning: seen on late day 7 it is set for day 8 or
        // up to a day later, seen on day 10 for day 11.
        nextVisitAt = std::max(due + kCollectorDays * Day, now + Day);
        messages.emplace_back(
            "Debt Collector Pinjol: Lunasi cicilan dan dendanya. Kalau belum dibayar, besok saya "
            "datang menagih.");
    }
}

// Back to Stage::New with all loan figures cleared; only the messages and their read count carry
// over.
PinjolAccount PinjolAccount::ResetLoan() const {
    PinjolAccount fresh;
    fresh.messages = messages;
    fresh.readCount = readCount;
    return fresh;
}

bool PinjolAccount::ValidTime(double value) {
    return std::isfinite(value) && value >= 0.0;
}

bool PinjolAccount::IsValid() const {
    const auto stageValue = static_cast<std::int32_t>(stage);
    if (stageValue < 0 || stageValue > 7)
        return false;
    if (readCount < 0 || readCount > static_cast<std::int64_t>(messages.size()))
        return false;
    if (installmentsPaid < 0 || installmentsPaid > InstallmentCount)
        return false;
    // Paid and a full instalment count must occur together; either one alone is rejected.
    if ((stage == Stage::Paid) != (installmentsPaid == InstallmentCount))
        return false;
    if (stageValue <= static_cast<std::int32_t>(Stage::Approved) && installmentsPaid != 0)
        return false;
    if (feeDays < 0 || reminderDay < -1)
        return false;
    return ValidTime(approvalAt) && ValidTime(transferredAt) && ValidTime(nextFeeAt) &&
           ValidTime(nextVisitAt);
}

}  // namespace kv
