// The floating cash-aid button on the outskirts street, a rewarded advert ready: its late frame
// (hide rules, placement when its inputs change, the artwork's motion) measured alone, beside
// the street's HUD frame without the button and with it in the same run (floor: the frame
// without it). Goal: the late frame within 0.05 ms. And the frame in which a watched advert is
// paid (the receipt stored, the life credited and saved, on the real disk): the worst
// main-thread frame until it is back, beside the median frame of the same run. Goal: within 4 ms.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include "bench/ThreadCpuClock.h"
#include "bench/game/core/save/YearOldLife.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/files/FileSystem.h"
#include "game/core/save/LifeSaveStore.h"
#include "game/core/save/LifeSaveWriter.h"
#include "game/core/session/LifeGameSession.h"
#include "game/online/AdMobService.h"
#include "game/online/CashAidFloatingButton.h"
#include "game/online/CashAidRewards.h"
#include "platform/AdvertStandIn.h"
#include "tests/support/HudOnlyScene.h"
#include "tests/support/MemoryGamePlay.h"
#include "tests/support/ScratchDir.h"

namespace {

struct Street : kv_test::MemoryGamePlay {
    explicit Street(bool withButton) {
        kv::AdvertStandIn::Shared().Reset();
        kv::AdvertStandIn::Shared().SetLoadDelay(0.0);
        kv::AdMobService::ResetStatics();
        engine::Scene& scene = *engine.scenes().activeScene();
        kv_test::KeepHudOnly(scene);
        if (withButton)
            button = &kv::CashAidFloatingButton::Create(scene);
        kv::AdMobService::EnsureCreated();
        for (int i = 0; i < 20; ++i)
            Frame();
    }
    ~Street() { kv::AdvertStandIn::Shared().Reset(); }
    void Frame() {
        engine.Step(1.0 / 60);
        if (session->State().vitals.IsDead())
            session->State().vitals = kv::PlayerVitals();
    }
    kv::CashAidFloatingButton* button = nullptr;
};

void BM_CashAidStreetFrameWithoutButton(benchmark::State& state) {
    Street s(false);
    for (auto _ : state)
        s.Frame();
}
BENCHMARK(BM_CashAidStreetFrameWithoutButton);

void BM_CashAidStreetFrameWithButton(benchmark::State& state) {
    Street s(true);
    if (!s.button->IsVisible())
        state.SkipWithError("the button is not shown");
    for (auto _ : state)
        s.Frame();
}
BENCHMARK(BM_CashAidStreetFrameWithButton);

// The button's own late frame, shown and moving, its anchors as they stand.
void BM_CashAidButtonLateFrame(benchmark::State& state) {
    Street s(true);
    if (!s.button->IsVisible())
        state.SkipWithError("the button is not shown");
    for (auto _ : state)
        s.button->LateUpdate();
}
BENCHMARK(BM_CashAidButtonLateFrame);

// A reward paid between two frames, as the advert's callback does, with a year-old life on the
// real disk: the worst frame from the call until the payment is back (the receipt, the life and
// the cleared receipt each written on the save writer's thread) beside the median frame.
void BM_CashAidClaimFrame(benchmark::State& state) {
    kv_test::ScratchDir dir;
    kv::SaveYearOldLifeOnDisk(dir.path());
    std::vector<double> frames;
    double claim = 0;
    double median = 0;
    bool paid = false;
    int waited = 0;
    for (auto _ : state) {
        Street s(true);
        engine::SetSharedFileSystem(nullptr);
        engine::SetPersistentDataPath(dir.path());
        kv::LifeSaveStore::ForgetKnownProfile();
        const std::int32_t before = s.session->State().money;
        frames.clear();
        for (int i = 0; i < 60; ++i) {
            const double began = kv::ThreadCpuClock::Ms();
            s.Frame();
            frames.push_back(kv::ThreadCpuClock::Ms() - began);
        }
        bool answered = false;
        waited = 0;
        double began = kv::ThreadCpuClock::Ms();
        kv::LifeSaveStore store = kv::LifeSaveStore::Default();
        kv::CashAidRewards::Credit(store, s.session,
                                   [&answered](bool, const std::string&) { answered = true; });
        claim = 0;
        for (int i = 0; i < 100000 && !answered; ++i) {
            s.Frame();
            ++waited;
            claim = std::max(claim, kv::ThreadCpuClock::Ms() - began);
            began = kv::ThreadCpuClock::Ms();
        }
        kv::LifeSaveWriter::Shared().Flush();
        paid = answered && s.session->State().money == before + kv::CashAidRewards::Amount;
        std::nth_element(frames.begin(), frames.begin() + 30, frames.end());
        median = frames[30];
        state.SetIterationTime(claim / 1e3);
    }
    if (!paid)
        state.SkipWithError("the reward was not paid");
    state.counters["claim_frame_ms"] = claim;
    state.counters["median_ms"] = median;
    state.counters["frames_until_paid"] = waited;
}
BENCHMARK(BM_CashAidClaimFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
