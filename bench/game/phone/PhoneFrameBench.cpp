// A street frame with the phone open on its home screen beside the same frame with the phone
// owned but closed, in the same run, and a page switch alone (the old page dropped, Home with
// its eleven tiles, wallpaper and badges built anew). Each frame iteration is one whole engine
// frame of 1/60 s, the UI layout and draw list included. Floor: BM_PhoneStreetClosed.
#include <benchmark/benchmark.h>

#include "engine/core/Time.h"
#include "engine/ui/UiSystem.h"
#include "game/phone/ui/PhoneShell.h"
#include "game/phone/ui/PlayerPhoneUI.h"
#include "game/shops/phone/PhoneShopCounter.h"
#include "tests/support/MemoryGamePlay.h"

namespace {

struct PhoneStreet {
    explicit PhoneStreet(bool open) {
        engine::Time::SetTimeScale(1.0f);
        if (game.session == nullptr)
            return;
        phone = game.session->gameObject().GetComponent<kv::PlayerPhoneUI>();
        kv::RentalGameState& life = game.session->State();
        life.money = 600'000;
        kv::PhoneShopCounter counter;
        counter.Open(life);
        counter.Select(life, 0);
        counter.Buy(life, false);
        for (int i = 0; i < 30; ++i)
            Frame();
        if (open && phone)
            phone->Open();
        // Past the opening, so the steady frame of a phone that stays open is measured.
        for (int i = 0; i < 40; ++i)
            Frame();
    }
    void Frame() {
        game.engine.Step(1.0 / 60);
        benchmark::DoNotOptimize(ui.drawList());
    }
    bool Open() const { return phone && phone->Shell() && phone->Shell()->IsDeviceOpen(); }

    kv_test::MemoryGamePlay game;
    engine::UiSystem ui{game.engine};
    kv::PlayerPhoneUI* phone = nullptr;
};

void BM_PhoneStreetClosed(benchmark::State& state) {
    PhoneStreet street(false);
    if (street.phone == nullptr || street.Open()) {
        state.SkipWithError("the phone is missing or open");
        return;
    }
    for (auto _ : state)
        street.Frame();
}
BENCHMARK(BM_PhoneStreetClosed);

void BM_PhoneStreetHome(benchmark::State& state) {
    PhoneStreet street(true);
    if (!street.Open()) {
        state.SkipWithError("the phone did not open");
        return;
    }
    for (auto _ : state)
        street.Frame();
}
BENCHMARK(BM_PhoneStreetHome);

// The switch alone; the frame that lets the old page go runs outside the timing.
void BM_PhonePageSwitchToHome(benchmark::State& state) {
    PhoneStreet street(true);
    if (!street.Open()) {
        state.SkipWithError("the phone did not open");
        return;
    }
    kv::PhoneDevice& device = street.phone->Shell()->Device();
    for (auto _ : state) {
        device.Show(kv::PhonePage::Home);
        state.PauseTiming();
        street.Frame();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_PhonePageSwitchToHome)->Unit(benchmark::kMicrosecond);

}  // namespace
