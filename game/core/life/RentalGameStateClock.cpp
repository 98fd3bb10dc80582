// The game clock of the life record: calendar mapping, living a span, the timed events of the
// rent ledger and the accounts, and the charm.

#include <algorithm>
#include <cmath>
#include <limits>

#include "game/core/life/RentalGameState.h"

namespace kv {
namespace {

constexpr double Infinity = std::numeric_limits<double>::infinity();

bool PositiveFinite(double value) {
    return value > 0.0 && std::isfinite(value);
}

}  // namespace

engine::DateTime RentalGameState::StartDate() {
    static const engine::DateTime start = engine::DateTime::FromParts(2026, 11, 1, 8, 0, 0);
    return start;
}

engine::DateTime RentalGameState::Now() const {
    return StartDate().AddSeconds(gameSeconds);
}

std::int32_t RentalGameState::CurrentDay() const {
    return Now().DayNumber() - StartDate().DayNumber();
}

double RentalGameState::AdvanceLife(double seconds, LifeActivity activity, bool sheltered) {
    if (!PositiveFinite(seconds) || vitals.hp <= 0.0)
        return 0.0;
    double shielded = 0.0;
    if (BatuBacanActive()) {
        shielded = std::min(seconds, BatuBacanSecondsLeft());
        if (shielded > 0.0) {
            vitals.AdvanceProtected(shielded, activity, sheltered);
            Advance(shielded);
        }
    }
    // The clock follows the body only as far as the player lived.
    double lived = vitals.Advance(seconds - shielded, activity, sheltered);
    Advance(lived);
    return shielded + lived;
}

void RentalGameState::Advance(double seconds) {
    if (!PositiveFinite(seconds))
        return;
    const double previous = gameSeconds;
    const double now = previous + seconds;
    // Both readers take the motorbike record read-only, which is all a copy would guarantee.
    phoneMessages.AdvanceShowroomWarnings(showroom, previous, now);
    RunRentEvents(now);
    gameSeconds = now;
    pinjol.Advance(now);
    ExpireBatuBacan();
    phoneBattery.Advance(seconds, showroom);
    showroom.ExpireParkedMotor(gameSeconds);
}

bool RentalGameState::DeadlineCounts() const {
    switch (phase) {
        case RentalPhase::FirstDemand:
        case RentalPhase::WeekGrace:
        case RentalPhase::WaitingPayment:
        case RentalPhase::SecuredRental:
            return true;
        default:
            return false;
    }
}

void RentalGameState::ChargeRent(std::int32_t amount) {
    std::int64_t total = static_cast<std::int64_t>(debt) + amount;
    debt = static_cast<std::int32_t>(
        std::min<std::int64_t>(total, std::numeric_limits<std::int32_t>::max()));
}

double RentalGameState::MonthAfter(double seconds) const {
    return StartDate().AddSeconds(seconds).AddMonths(1).SecondsSince(StartDate());
}

// Each pass handles the earliest of the term end and the monthly bill, so a long sleep fires
// every bill and deadline in time order; each pass moves the bill a month on, stops the term
// or moves it a day on, so the loop ends.
void RentalGameState::RunRentEvents(double now) {
    for (;;) {
        double termEnd = DeadlineCounts() ? deadline : Infinity;
        double t = std::min(termEnd, nextBill);
        if (!(t <= now))
            break;
        // The clock only grows: an overdue event of a loaded life fires at the current time.
        gameSeconds = std::max(gameSeconds, t);
        bool billed = false;
        bool graceOver = false;
        if (termEnd <= t) {
            switch (phase) {
                case RentalPhase::SecuredRental:
                    phase = RentalPhase::SecuredPaymentDue;
                    ChargeRent(MonthlyRent);
                    requiredPayment = debt;
                    billed = true;
                    break;
                case RentalPhase::WeekGrace:
                    phase = RentalPhase::WaitingPayment;
                    requiredPayment = debt;
                    deadline = gameSeconds + DaySeconds;
                    graceOver = true;
                    break;
                default:
                    Evict();
                    break;
            }
        }
        if (nextBill <= gameSeconds) {
            bool billable = phase != RentalPhase::Evicted && phase != RentalPhase::Unrented &&
                            !showroom.RentalCollateral().has_value();
            if (billable) {
                ChargeRent(MonthlyRent);
                if (phase == RentalPhase::WaitingPayment)
                    requiredPayment = debt;
                if (phase == RentalPhase::SettledUntilNextBill) {
                    phase = RentalPhase::WaitingPayment;
                    requiredPayment = debt;
                    deadline = gameSeconds + DaySeconds;
                }
                billed = true;
            }
            nextBill = MonthAfter(nextBill);
        }
        bool collecting = false;
        if ((billed || graceOver) && RentPaymentDue()) {
            ratnaCollecting = true;
            ratnaCollectionDismissed = false;
            collecting = true;
        }
        RefreshRentalParking(billed, collecting);
    }
}

// ---- the charm

double RentalGameState::BatuBacanSecondsLeft() const {
    return std::max(0.0, batuBacanExpiresAt - gameSeconds);
}

bool RentalGameState::HasUsableBatuBacan() const {
    if (inventory.Find(CharmItemId) == nullptr)
        return false;
    return batuBacanExpiresAt == 0.0 || BatuBacanSecondsLeft() > 0.0;
}

bool RentalGameState::BatuBacanActive() const {
    return BatuBacanSecondsLeft() > 0.0 && HasUsableBatuBacan();
}

bool RentalGameState::TryUseBatuBacan(const SaveCallback& save) {
    if (vitals.hp <= 0.0 || batuBacanExpiresAt != 0.0 || !HasUsableBatuBacan())
        return false;
    batuBacanExpiresAt = gameSeconds + CharmSeconds;
    if (Stored(save))
        return true;
    batuBacanExpiresAt = 0.0;
    return false;
}

void RentalGameState::ExpireBatuBacan() {
    if (batuBacanExpiresAt == 0.0 || BatuBacanSecondsLeft() > 0.0)
        return;
    inventory.Remove(CharmItemId, 1);
    batuBacanExpiresAt = 0.0;
}

bool RentalGameState::BatuBacanStateIsValid() const {
    return std::isfinite(batuBacanExpiresAt) && batuBacanExpiresAt >= 0.0;
}

}  // namespace kv
