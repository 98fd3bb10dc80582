/*
 * Applies workshop actions to the player's whole life, joining the job record in state.workshop to
 * the vitals and the wallet. CanBegin gates Begin and BeginRepair, which spend energy and hunger
 * at once; AdvanceRepair and StopPump pay the wage later, on the step that reaches Success. The
 * account decides whether a job moves, and money follows only after it agrees.
 */
#include "game/motorbike_work/WorkshopShift.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "game/core/life/RentalGameState.h"

namespace kv {
namespace {

constexpr std::int32_t kInt32Max = std::numeric_limits<std::int32_t>::max();

}  // namespace

bool WorkshopShift::RefreshDay(RentalGameState& state) {
    return state.workshop.RefreshDayAt(state.gameSeconds);
}

int WorkshopShift::AvailableJobs(RentalGameState& state) {
    return state.workshop.AvailableJobsAt(state.gameSeconds);
}

bool WorkshopShift::CanBegin(RentalGameState& state, WorkshopJob kind) {
    // The day is brought up to date first, so CanTake judges the current job pool. Even a refused
    // check can therefore change the record.
    RefreshDay(state);
    return state.workshop.CanTake(kind) && !state.vitals.IsDead() &&
           state.vitals.energy >= WorkshopAccount::RequiredEnergy(kind) &&
           state.money <= kInt32Max - WorkshopAccount::JobWage(kind);
}

bool WorkshopShift::Begin(RentalGameState& state, float hole) {
    if (!CanBegin(state, WorkshopJob::Tire) || !std::isfinite(hole))
        return false;
    state.workshop.StartTire(hole);
    SpendWorkVitals(state, WorkshopJob::Tire);
    return true;
}

bool WorkshopShift::BeginRepair(RentalGameState& state, WorkshopJob kind) {
    if (kind == WorkshopJob::Tire || !CanBegin(state, kind))
        return false;
    state.workshop.StartRepair(kind);
    SpendWorkVitals(state, kind);
    return true;
}

void WorkshopShift::SpendWorkVitals(RentalGameState& state, WorkshopJob kind) {
    state.ApplyVitalsLoss(0.0, WorkshopAccount::JobEnergy(kind), WorkshopAccount::JobHunger(kind),
                          "Luka fatal");
}

bool WorkshopShift::AdvanceRepair(RentalGameState& state) {
    WorkshopAccount& workshop = state.workshop;
    if (!workshop.Active() || workshop.job == WorkshopJob::Tire || state.vitals.IsDead())
        return false;
    // Room for the credited income is tested before every step, in 64 bits because the sum may
    // pass the int32 limit. With 2,147,483,600 in the wallet and a credit of 100 the step is
    // refused and the job stays where it was.
    const std::int32_t wage = WorkshopAccount::JobWage(workshop.job);
    if (std::int64_t{state.money} + state.IncomeCredit(wage) > kInt32Max)
        return false;
    if (!workshop.AdvanceRepairStep())
        return false;
    if (workshop.stage == TireJobStage::Success)
        state.CreditIncome(wage, false, true);
    return true;
}

bool WorkshopShift::StopPump(RentalGameState& state) {
    if (state.vitals.IsDead())
        return false;
    // Unlike AdvanceRepair, a full wallet does not refuse here; the account receives the answer
    // and decides.
    const bool wageFits =
        std::int64_t{state.money} + state.IncomeCredit(WorkshopAccount::Wage) <= kInt32Max;
    if (!state.workshop.StopPump(wageFits))
        return false;
    if (state.workshop.stage == TireJobStage::Success)
        state.CreditIncome(WorkshopAccount::Wage, false, true);
    return true;
}

bool WorkshopShift::MoveWire(RentalGameState& state, float horizontal, float vertical) {
    return !state.vitals.IsDead() && state.workshop.MoveWire(horizontal, vertical);
}

bool WorkshopShift::PlaceEngineGear(RentalGameState& state, int gear, int shaft) {
    return !state.vitals.IsDead() && state.workshop.PlaceEngineGear(gear, shaft);
}

std::int32_t WorkshopShift::Pay(RentalGameState& state) {
    if (state.vitals.IsDead())
        return 0;
    WorkshopAccount& workshop = state.workshop;
    // A wallet of 30,000 against a debt of 50,000 pays 30,000, leaving 20,000 owed and no money.
    const std::int32_t amount = std::min<std::int32_t>(state.money, workshop.debt);
    workshop.debt -= amount;
    state.money -= amount;
    return amount;
}

}  // namespace kv
