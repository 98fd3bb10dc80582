// Whole frames of the outskirts street as the game builds it (every part, the keepers at their
// doors), one 1/60 s step with its draw list, no backend: the player standing, and the player
// walking and smoking with a full swarm of 64 flies. "Time" is the frame's wall time, most of it
// the capture pool drawing the player's 3D look; "CPU" is the main thread's (game logic, layout,
// the draw list). Floor: BM_StreetFrameHudOnly, the same frame with every root of the world off.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include "bench/ThreadCpuClock.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/files/FileSystem.h"
#include "engine/files/MemoryFileSystem.h"
#include "engine/input/Input.h"
#include "engine/render/FontProvider.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UiSystem.h"
#include "game/core/session/LifeGameSession.h"
#include "game/player/effects/PlayerSmoking.h"
#include "game/player/places/LocationBusinessHours.h"
#include "game/scenes/GamePlay.h"
#include "tests/support/HudOnlyScene.h"
#include "tests/support/MemoryGamePlay.h"

namespace {

struct Street : kv_test::MemoryGamePlay {
    Street() : MemoryGamePlay(1.0 / 60) {}
    ~Street() { engine::Input::Main().InjectReleaseAll(); }
    void Frame() { engine.Step(1.0 / 60); }
    // Walking back and forth along the strip, smoking, unwashed for 80 hours.
    void Busy() {
        session->State().gameSeconds = 80 * 3600.0;
        session->State().cigarettes.sticks[0] = 1000;
        engine::Input::Main().SetKeyboardPresent(true);
        engine::Input::Main().InjectKey(engine::Key::Right, true);
        Frame();
        engine.scenes().FindFirstObjectOfType<kv::PlayerSmoking>()->SetActive(true);
    }
    void KeepBusy(int frame) {
        if (frame % 1200 == 600) {
            engine::Input::Main().InjectKey(engine::Key::Right, false);
            engine::Input::Main().InjectKey(engine::Key::Left, true);
        } else if (frame % 1200 == 0) {
            engine::Input::Main().InjectKey(engine::Key::Left, false);
            engine::Input::Main().InjectKey(engine::Key::Right, true);
        }
        auto& life = session->State();
        if (!life.cigarettes.HasLit())
            engine.scenes().FindFirstObjectOfType<kv::PlayerSmoking>()->SetActive(true);
        if (life.vitals.IsDead() || life.vitals.energy < 20)
            life.vitals = kv::PlayerVitals();
    }
    engine::UiSystem ui{engine};
};

// The HUD alone, as the scene was before the street: every root of the world switched off.
void BM_StreetFrameHudOnly(benchmark::State& state) {
    Street s;
    engine::Scene& scene = *s.engine.scenes().activeScene();
    kv_test::KeepHudOnly(scene);
    for (auto _ : state) {
        s.Frame();
        if (s.session->State().vitals.IsDead())
            s.session->State().vitals = kv::PlayerVitals();
    }
}
BENCHMARK(BM_StreetFrameHudOnly);

void BM_StreetFrameStanding(benchmark::State& state) {
    Street s;
    for (auto _ : state) {
        s.Frame();
        if (s.session->State().vitals.IsDead())
            s.session->State().vitals = kv::PlayerVitals();
    }
}
BENCHMARK(BM_StreetFrameStanding);

void BM_StreetFrameWalkingSmokingWithFlies(benchmark::State& state) {
    Street s;
    s.Busy();
    int frame = 0;
    for (auto _ : state) {
        s.Frame();
        s.KeepBusy(++frame);
    }
}
BENCHMARK(BM_StreetFrameWalkingSmokingWithFlies);

}  // namespace

namespace {

// The main thread's work in the frames around 21:30, when the shops close (the keepers go, the
// shutters come down, the markers leave): the worst frame beside the median frame of the same
// run, its floor. Goal: the closing frame within 4 ms.
void BM_ClosingTimeFrame(benchmark::State& state) {
    std::vector<double> frames;
    double worst = 0;
    double median = 0;
    double worstAt = 0;
    bool closed = false;
    for (auto _ : state) {
        Street s;
        // Ten game seconds before closing time: the shutters come down within the first second.
        s.session->State().gameSeconds = (21 * 3600 + 29 * 60 + 50 - 8 * 3600);
        frames.clear();
        for (int i = 0; i < 120; ++i) {
            const double began = kv::ThreadCpuClock::Ms();
            s.Frame();
            frames.push_back(kv::ThreadCpuClock::Ms() - began);
        }
        const auto* hours = s.engine.scenes().FindFirstObjectOfType<kv::LocationBusinessHours>();
        closed = hours != nullptr && hours->DisplayedOpen() == false;
        const auto top = std::max_element(frames.begin(), frames.end());
        worst = *top;
        worstAt = static_cast<double>(top - frames.begin());
        std::nth_element(frames.begin(), frames.begin() + 60, frames.end());
        median = frames[60];
        state.SetIterationTime(worst / 1e3);
    }
    if (!closed)
        state.SkipWithError("the shops did not close");
    state.counters["worst_ms"] = worst;
    state.counters["median_ms"] = median;
    state.counters["worst_frame"] = worstAt;
}
BENCHMARK(BM_ClosingTimeFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
