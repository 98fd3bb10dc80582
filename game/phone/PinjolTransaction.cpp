/*
 * Applies a loan step to the live state, then asks `save` to store it. Both methods copy the old
 * values first, so a failed save can restore them; checks that refuse a step come before any
 * change.
 */
#include "game/phone/PinjolTransaction.h"

#include <algorithm>

#include "game/core/life/RentalGameState.h"

namespace kv {

bool PinjolTransaction::Change(RentalGameState& state, PinjolAccount::Stage expected,
                               PinjolAccount::Stage next, const std::function<bool()>& save) {
    PinjolAccount& loan = state.pinjol;
    // The expected stage guards against a repeated step: a second payout request finds Active
    // instead of Approved and pays nothing.
    if (loan.stage != expected || state.vitals.IsDead())
        return false;
    const PinjolAccount before = loan;
    const RentalGameState::WalletValue wallet = state.Wallet();
    const double now = state.gameSeconds;

    if (next == PinjolAccount::Stage::Active) {
        // The payout refuses rather than overflow the wallet.
        if (state.money > 2'147'483'647 - PinjolAccount::Payout)
            return false;
        state.CreditIncome(PinjolAccount::Payout, false, false);
        loan.transferredAt = now;
        // With nothing paid this is day 8: due on day 7, plus one day before fees start.
        loan.nextFeeAt = now + (7.0 * loan.installmentsPaid + 7.0) * PinjolAccount::Day +
                         PinjolAccount::FeeStartDays * PinjolAccount::Day;
    } else if (next == PinjolAccount::Stage::Pending) {
        loan.approvalAt = now + PinjolAccount::ApprovalSeconds;
    }
    loan.stage = next;
    if (!save || save())
        return true;
    state.pinjol = before;
    state.SetWallet(wallet);
    return false;
}

bool PinjolTransaction::Pay(RentalGameState& state, const std::function<bool()>& save) {
    PinjolAccount& loan = state.pinjol;
    if (loan.stage != PinjolAccount::Stage::Active || state.vitals.IsDead() ||
        state.money < loan.Amount())
        return false;
    const PinjolAccount before = loan;
    const auto money = state.money;

    state.money = static_cast<decltype(state.money)>(state.money - loan.Amount());
    // Raised first, because DueAt below must give the next instalment's due time. Paid on day 10,
    // fees resume on day 15; paid on day 20, the old nextFeeAt of day 21 wins, so days already
    // charged are not charged again.
    loan.installmentsPaid += 1;
    loan.feeDays = 0;
    loan.reminderDay = -1;
    loan.warned = false;
    loan.nextVisitAt = 0.0;
    // The next instalment's first fee day comes a day after its due time.
    loan.nextFeeAt =
        std::max(before.nextFeeAt, loan.DueAt() + PinjolAccount::FeeStartDays * PinjolAccount::Day);
    // The last payment leads straight back to Stage::New, ready for another application.
    if (loan.installmentsPaid >= PinjolAccount::InstallmentCount)
        loan = loan.ResetLoan();

    if (!save || save())
        return true;
    state.pinjol = before;
    state.money = money;
    return false;
}

}  // namespace kv
