// The life record's clock and its JSON, on lives with their accounts in use.

#include <benchmark/benchmark.h>

#include <string>
#include <string_view>

#include "engine/base/JsonRecord.h"
#include "game/core/life/RentalGameState.h"
#include "game/phone/PhoneInventory.h"
#include "game/phone/PinjolTransaction.h"

namespace kv {
namespace {

constexpr double Day = RentalGameState::DaySeconds;

void Feed(RentalGameState& s) {
    s.vitals.hunger = 100;
    s.vitals.hydration = 100;
    s.vitals.energy = 100;
}

// A rented room paid to the next bill, a phone on credit, a bike on credit parked at the door,
// another stored in the room, and a running online loan.
RentalGameState BusyLife() {
    RentalGameState s;
    s.phase = RentalPhase::SettledUntilNextBill;
    s.deadline = -1;
    s.inventory.Add(PhoneInventory::ItemId(4), "HP", "Elektronik", 1, std::string_view("Ponsel"));
    s.phoneBattery.SelectPhone(4);
    s.phoneCredit = PhoneCredit::ForPurchase(1500000, 0);
    ShowroomAccount& bikes = s.showroom;
    bikes.ChangeOwned(ShowroomMotor::Matic, 1);
    bikes.lastPurchase = 1;
    bikes.financedMotor = ShowroomMotor::Matic;
    bikes.term = 12;
    bikes.monthly = ShowroomAccount::Estimate(ShowroomMotor::Matic, 12);
    bikes.ParkMotor("GamePlay", {2, -1}, false, false);
    bikes.ChangeOwned(ShowroomMotor::Bebek, 1);
    bikes.rentalStock.Change(ShowroomMotor::Bebek, 1);
    s.money = 5000000;
    PinjolTransaction::Change(s, PinjolAccount::Stage::New, PinjolAccount::Stage::HatSelfie, {});
    return s;
}

// Lives `days` game days: eight hours each of walking, idling and sleeping in the room, eating
// before each, earning a wage and paying each rent bill.
void LiveDays(RentalGameState& s, int days) {
    for (int d = 0; d < days; ++d) {
        for (LifeActivity activity :
             {LifeActivity::Walking, LifeActivity::Idle, LifeActivity::Sleeping}) {
            Feed(s);
            s.AdvanceLife(Day / 3, activity, activity == LifeActivity::Sleeping);
        }
        s.CreditIncome(60000);
        if (s.RentPaymentDue())
            s.Pay(s.requiredPayment);
    }
}

void BM_AdvanceThirtyDays(benchmark::State& state) {
    const RentalGameState start = BusyLife();
    RentalGameState probe = start;
    LiveDays(probe, 30);
    if (probe.vitals.IsDead() || probe.gameSeconds < 30 * Day - 1)
        state.SkipWithError("the benchmark life did not live 30 days");
    for (auto _ : state) {
        RentalGameState s = start;
        LiveDays(s, 30);
        benchmark::DoNotOptimize(s.gameSeconds);
    }
}
BENCHMARK(BM_AdvanceThirtyDays);

void BM_AdvanceThirtyDaysInOneSleep(benchmark::State& state) {
    const RentalGameState start = BusyLife();
    for (auto _ : state) {
        RentalGameState s = start;
        s.Advance(30 * Day);
        benchmark::DoNotOptimize(s.debt);
    }
}
BENCHMARK(BM_AdvanceThirtyDaysInOneSleep);

// One frame of play: 1/60 s of real time.
void BM_AdvanceOneFrame(benchmark::State& state) {
    RentalGameState s = BusyLife();
    const double frame = RentalGameState::GameSecondsPerPlaySecond / 60.0;
    for (auto _ : state) {
        if (s.vitals.hunger < 50)
            Feed(s);
        s.AdvanceLife(frame, LifeActivity::Walking, false);
        benchmark::DoNotOptimize(s.vitals);
    }
}
BENCHMARK(BM_AdvanceOneFrame);

void BM_JsonRoundTripYearOldLife(benchmark::State& state) {
    RentalGameState s = BusyLife();
    LiveDays(s, 365);
    if (s.vitals.IsDead())
        state.SkipWithError("the benchmark life died");
    std::size_t bytes = 0;
    for (auto _ : state) {
        std::string text = engine::Json(s).dump();
        RentalGameState back = engine::Json::parse(text).get<RentalGameState>();
        bytes = text.size();
        benchmark::DoNotOptimize(back.gameSeconds);
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_JsonRoundTripYearOldLife);

}  // namespace
}  // namespace kv
