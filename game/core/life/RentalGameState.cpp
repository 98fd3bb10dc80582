/*
 * Applies income, damage and credit marks to the life record, and derives the debt totals, the
 * title and the motor in use from it. Income passes through CreditIncome, which caps the cash and
 * splits what was credited between the two lifetime totals; CreditTheft builds on it and then
 * books its own share. ActiveTitle later weighs those totals against each other. Debts and titles
 * are computed from the stored fields on every call, so no cached result can go stale. An active
 * charm doubles income and blocks damage.
 */
#include "game/core/life/RentalGameState.h"

#include <algorithm>
#include <bit>
#include <limits>

#include "engine/base/Guid.h"
#include "game/shops/EateryCatalog.h"

namespace kv {
namespace {

// Held in 64 bits so that the room left, MaxCash - money, can be compared with a doubled amount
// without wrapping.
constexpr std::int64_t MaxCash = std::numeric_limits<std::int32_t>::max();

std::int64_t SaturatingAdd(std::int64_t a, std::int64_t b) {
    std::int64_t sum = 0;
    // A sum overflows only when both operands have the same sign, so the sign of b alone tells
    // which limit was passed.
    if (__builtin_add_overflow(a, b, &sum))
        return b > 0 ? std::numeric_limits<std::int64_t>::max()
                     : std::numeric_limits<std::int64_t>::min();
    return sum;
}

}  // namespace

RentalGameState::RentalGameState() : runId(engine::NewGuidN()) {}

bool operator==(const RentalGameState& a, const RentalGameState& b) {
    return engine::FieldsEqual(a, b);
}

// ---- money and incomes

std::int64_t RentalGameState::IncomeCredit(std::int32_t amount) const {
    // Widened before doubling, because twice a large 32-bit amount would not fit. The cash cap is
    // not applied here, so near the cap CreditIncome adds less than this.
    std::int64_t gross = amount;
    return BatuBacanActive() ? gross * 2 : gross;
}

void RentalGameState::CreditIncome(std::int32_t amount, bool haram, bool multiply) {
    if (amount <= 0)
        return;
    std::int64_t gross = amount;
    if (multiply && BatuBacanActive())
        gross *= 2;
    std::int64_t credited = std::min(MaxCash - money, gross);
    // The base amount fills the credited sum first and the charm's bonus counts as unlawful: 1,000
    // doubled to 2,000 with room for 1,500 books 1,000 as halal and 500 as haram.
    std::int64_t lawful = haram ? 0 : std::min<std::int64_t>(amount, credited);
    halalIncome = SaturatingAdd(halalIncome, lawful);
    haramIncome = SaturatingAdd(haramIncome, credited - lawful);
    money = static_cast<std::int32_t>(money + credited);
}

void RentalGameState::CreditTheft(std::int32_t amount) {
    if (amount <= 0)
        return;
    std::int32_t before = money;
    CreditIncome(amount, true, true);
    // Measured from the cash itself, since the cap may have let in less than the amount.
    std::int64_t gained = static_cast<std::int64_t>(money) - before;
    // The charm's bonus stays out of theftIncome: a doubled theft of 1,000 adds 2,000 to
    // haramIncome but 1,000 here.
    theftIncome = SaturatingAdd(theftIncome, std::min<std::int64_t>(amount, gained));
}

void RentalGameState::SetWallet(const WalletValue& wallet) {
    money = wallet.money;
    halalIncome = wallet.halalIncome;
    haramIncome = wallet.haramIncome;
}

std::int64_t RentalGameState::MotorCreditDebt() const {
    const ShowroomAccount::Credit monthly = showroom.MonthlyCredit();
    const ShowroomAccount::Credit& used = showroom.usedCredit;
    std::int64_t total = monthly.Balance();
    total = SaturatingAdd(total, monthly.CurrentBill(gameSeconds).Penalty);
    total = SaturatingAdd(total, used.Balance());
    return SaturatingAdd(total, used.CurrentBill(gameSeconds).Penalty);
}

std::int64_t RentalGameState::TotalOutstandingDebt() const {
    std::int64_t total = debt;
    for (const Eatery& eatery : EateryCatalog::All())
        total = SaturatingAdd(total, eatery.Owed(*this));
    total = SaturatingAdd(total, kelontong.debt);
    total = SaturatingAdd(total, fuelCredit.debt);
    total = SaturatingAdd(total, workshop.debt);
    // An active phone credit is counted in place of phoneDebt, never on top of it.
    total = SaturatingAdd(total, phoneCredit.IsActive() ? phoneCredit.Remaining() : phoneDebt);
    total = SaturatingAdd(total, phoneCredit.CurrentBill(gameSeconds).penalty);
    total = SaturatingAdd(total, MotorCreditDebt());
    return SaturatingAdd(total, pinjol.Outstanding());
}

// ---- damage, places, titles

void RentalGameState::ApplyVitalsLoss(double hpLoss, double energyLoss, double hungerLoss,
                                      const std::string& cause) {
    if (BatuBacanActive())
        return;
    vitals.ApplyLoss(hpLoss, energyLoss, hungerLoss, cause);
}

WartegAccount* RentalGameState::DiningAccount(std::string_view locationId) {
    // The const reference selects the const overload; calling through this would recurse forever.
    const RentalGameState& self = *this;
    return const_cast<WartegAccount*>(self.DiningAccount(locationId));
}

const WartegAccount* RentalGameState::DiningAccount(std::string_view locationId) const {
    const Eatery* eatery = EateryCatalog::Find(locationId);
    return eatery != nullptr ? &eatery->AccountIn(*this) : nullptr;
}

std::optional<RentalGameState::CreditLocation> RentalGameState::DiningCreditLocation(
    std::string_view locationId) {
    const Eatery* eatery = EateryCatalog::Find(locationId);
    return eatery != nullptr ? eatery->credit : std::nullopt;
}

void RentalGameState::RecordTitleCredit(CreditLocation location) {
    // Modulo in unsigned arithmetic so that any enumerator value picks one of the 32 bits.
    auto bit = static_cast<std::uint32_t>(location) % 32u;
    // Setting a bit twice changes nothing, so this records distinct places, not how often credit
    // was taken.
    auto bits = static_cast<std::uint32_t>(titleCreditLocations) | (1u << bit);
    titleCreditLocations = static_cast<std::int32_t>(bits);
}

void RentalGameState::RecordPedestrianDuelWin() {
    if (pedestrianDuelWins < JagoanWilayahWins)
        ++pedestrianDuelWins;
}

std::string RentalGameState::ActiveTitle() const {
    // halalIncome starts at StartingCash, which was not earned and is taken out here.
    std::int64_t lawfulEarnings = std::max<std::int64_t>(0, halalIncome - StartingCash);
    std::int64_t otherUnlawful = std::max<std::int64_t>(0, haramIncome - theftIncome);
    // The tests run in order of precedence, and the first match wins. Theft must exceed all other
    // earnings; a tie falls through.
    if (theftIncome > SaturatingAdd(lawfulEarnings, otherUnlawful))
        return "Maling";
    if (policeEncounterResolved && policeReleaseAt == 0.0)
        return "Mantan Napi";
    if (HasJagoanWilayah())
        return "Jagoan Wilayah";
    if (std::popcount(static_cast<std::uint32_t>(titleCreditLocations)) >= 3)
        return "Ngutang Hunter";
    return "Anak Baru di Kota";
}

std::optional<ShowroomMotor> RentalGameState::ActiveMotor() const {
    if (!showroom.HasPurchased() || showroom.IsMotorParked())
        return std::nullopt;
    return showroom.LastMotor();
}

}  // namespace kv
