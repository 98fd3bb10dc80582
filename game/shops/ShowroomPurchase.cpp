/*
 * Sells a bike in two stages: it first runs through the refusals, then changes the money, the
 * credit and the active bike. The old active bike must be parked and kept aside before the new one
 * takes over the fields that describe it. Cash purchases ignore debts, a used bike on credit looks
 * only at its own earlier credit, and a new bike on credit requires the player to owe nothing. The
 * money and debts come from the game state, while bikes and credits are written straight into its
 * showroom account.
 */
#include "game/shops/ShowroomPurchase.h"

#include <cmath>
#include <limits>

#include "game/core/life/RentalGameState.h"
#include "game/shops/EateryCatalog.h"

namespace kv {
namespace {

using Account = ShowroomAccount;

constexpr char kNotAvailable[] = "Pembelian motor ini tidak tersedia.";

// Leaves out the monthly bike credit, which CreditBlockReason tests first with a message of its
// own.
bool OwesAnyone(const RentalGameState& s) {
    if (s.showroom.usedCredit.HasCredit() || s.debt > 0)
        return true;
    // A cash-only stall never holds a tab, so only the eateries that run one can block.
    for (const Eatery& eatery : EateryCatalog::All()) {
        if (!eatery.cashOnly && eatery.AccountIn(s).debt > 0)
            return true;
    }
    return s.kelontong.debt > 0 || s.workshop.debt > 0 || s.phoneDebt > 0 ||
           s.phoneCredit.IsActive();
}

}  // namespace

// An undefined model also gets an empty reason here, so an empty result alone does not mean the
// model can be bought; Try rejects such models earlier.
std::string ShowroomPurchase::CreditBlockReason(const RentalGameState& state, ShowroomMotor motor) {
    if (Account::IsUsed(motor)) {
        if (state.showroom.usedCredit.HasCredit())
            return "Lunasi cicilan motor bekas yang masih aktif terlebih dahulu.";
        return {};
    }
    if (!IsDefinedMotor(motor))
        return {};
    if (state.showroom.HasCredit())
        return "Lunasi cicilan motor yang aktif sebelum ambil kredit baru.";
    if (OwesAnyone(state))
        return "Lunasi dulu semua utang untuk bisa kredit motor baru.";
    return {};
}

bool ShowroomPurchase::Try(RentalGameState& state, ShowroomMotor motor, std::int32_t installments,
                           std::string& error) {
    // Without a parking place the purchase succeeds only if the player has no active bike or has
    // already parked it.
    return Try(state, motor, installments, error, std::nullopt);
}

bool ShowroomPurchase::Try(RentalGameState& state, ShowroomMotor motor, std::int32_t installments,
                           std::string& error,
                           const std::optional<ShowroomAccount::ShowroomParking>& showroomParking) {
    error.clear();
    ShowroomAccount& account = state.showroom;
    // The owned count is checked against its maximum because the purchase adds 1 at the end, which
    // would overflow.
    if (!IsDefinedMotor(motor) ||
        (installments != 0 && Account::Estimate(motor, installments) == 0) ||
        account.Owned(motor) == std::numeric_limits<std::int32_t>::max()) {
        error = kNotAvailable;
        return false;
    }
    const bool credit = installments != 0;
    if (credit) {
        // The checks below run only while error is still empty, so the player sees the first
        // reason that applies: debts, then money, then the calendar.
        error = CreditBlockReason(state, motor);
        if (error.empty() && state.money < Account::DownPayment(motor))
            error = "Saldo tunai belum cukup untuk bayar DP.";
        if (error.empty() &&
            state.Now() > Account::Credit::LatestStart(installments, Account::IsUsed(motor)))
            error = "Tanggal jatuh tempo berada di luar kalender game.";
    } else if (state.money < Account::CashPrice(motor)) {
        error = "Saldo tunai belum cukup.";
    }
    if (!error.empty())
        return false;

    // The last possible refusal. It stands before any money or credit changes, so a failed parking
    // leaves the state as it was.
    if (account.HasPurchased() && !account.IsMotorParked()) {
        const bool usable = showroomParking && !showroomParking->scene.empty() &&
                            std::isfinite(showroomParking->position.x) &&
                            std::isfinite(showroomParking->position.y);
        if (!usable) {
            error = "Motor lama belum bisa diparkir di depan showroom.";
            return false;
        }
        account.ParkMotor(showroomParking->scene, showroomParking->position,
                          showroomParking->facingLeft, false);
    }
    // Must happen while lastPurchase and the parked fields still describe the old bike; they are
    // overwritten for the new one below.
    if (account.HasPurchased())
        account.KeepParkedMotor();

    if (!credit) {
        state.money -= Account::CashPrice(motor);
    } else if (Account::IsUsed(motor)) {
        // The values follow the member order of Credit: model, term, amount, paid, read reminder,
        // start, weekly. A member inserted in the middle of that struct would shift them.
        account.usedCredit = Account::Credit{
            motor, installments, Account::Estimate(motor, installments), 0, 0, state.gameSeconds,
            true};
    } else {
        account.financedMotor = motor;
        account.term = installments;
        account.monthly = Account::Estimate(motor, installments);
        // A finished credit leaves its old count behind: without this reset, 12 of 12 paid would
        // make a new 12-month credit look settled at once.
        account.paid = 0;
        account.readReminder = 0;
        account.startedAt = state.gameSeconds;
        state.money -= Account::DownPayment(motor);
    }
    account.ChangeOwned(motor, 1);
    // Stored as model + 1 to keep 0 free for no bike.
    account.lastPurchase = static_cast<std::int32_t>(motor) + 1;
    account.MountMotor();
    // The tank and damage fields follow the active bike, so they are reset to keep the new one
    // from inheriting the old one's state.
    account.motorTank = MotorFuelTank{};
    account.motorDamaged = false;
    return true;
}

}  // namespace kv
