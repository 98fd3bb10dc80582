// A street frame with the phone open on its WA list of all nine contacts, and one with it open on
// Home, beside the same street frame with the phone closed, in the same run. Each iteration is one
// whole engine frame of 1/60 s, the UI layout and draw list included. Floor:
// BM_PhoneStreetPhoneClosed. BM_PhoneWaListSwitch is a page switch on its own: the list built
// from the life's accounts. BM_PhoneStreetLoanCameraOpen keeps the loan's camera swaying, its
// photo moved every frame.
#include <benchmark/benchmark.h>

#include "engine/core/Time.h"
#include "game/core/life/RentalGameState.h"
#include "tests/game/phone/ui/StreetPhone.h"

namespace {

using kv::PhonePage;
using kv::pages_test::StreetPhone;

void Frame(StreetPhone& street) {
    street.engine.Step(1.0 / 60);
    benchmark::DoNotOptimize(street.ui.drawList());
}

void Steady(benchmark::State& state, StreetPhone& street) {
    // Past the first layout and the street's first save.
    street.Frames(40);
    for (auto _ : state)
        Frame(street);
}

void BM_PhoneStreetPhoneClosed(benchmark::State& state) {
    engine::Time::SetFixedDeltaTime(0.02f);
    StreetPhone street;
    Steady(state, street);
}
BENCHMARK(BM_PhoneStreetPhoneClosed);

void BM_PhoneStreetHomeOpen(benchmark::State& state) {
    engine::Time::SetFixedDeltaTime(0.02f);
    StreetPhone street;
    if (!street.Show(PhonePage::Home)) {
        state.SkipWithError("the phone did not open");
        return;
    }
    Steady(state, street);
}
BENCHMARK(BM_PhoneStreetHomeOpen);

void BM_PhoneStreetWaListOpen(benchmark::State& state) {
    engine::Time::SetFixedDeltaTime(0.02f);
    StreetPhone street;
    if (!street.Show(PhonePage::Chats)) {
        state.SkipWithError("the WA list did not show");
        return;
    }
    Steady(state, street);
}
BENCHMARK(BM_PhoneStreetWaListOpen);

void BM_PhoneStreetLoanCameraOpen(benchmark::State& state) {
    engine::Time::SetFixedDeltaTime(0.02f);
    StreetPhone street;
    if (street.session != nullptr)
        street.session->State().pinjol.stage = kv::PinjolAccount::Stage::HatSelfie;
    if (!street.Show(PhonePage::Pinjol)) {
        state.SkipWithError("the loan page did not show");
        return;
    }
    Steady(state, street);
}
BENCHMARK(BM_PhoneStreetLoanCameraOpen);

void BM_PhoneWaListSwitch(benchmark::State& state) {
    engine::Time::SetFixedDeltaTime(0.02f);
    StreetPhone street;
    if (!street.Show(PhonePage::Home)) {
        state.SkipWithError("the phone did not open");
        return;
    }
    kv::PhoneDevice& device = *street.Device();
    for (auto _ : state) {
        device.Show(PhonePage::Chats);
        state.PauseTiming();
        device.Show(PhonePage::Home);
        Frame(street);  // the pages switched away from go at the frame's end
        state.ResumeTiming();
    }
}
BENCHMARK(BM_PhoneWaListSwitch);

}  // namespace
