// Whole frames of the U-turn road "Metropolitan" as the game builds it, one 1/60 s step with
// its draw list and no backend, at 21:00 so that every car's headlights glow: the player stands
// in a through lane blowing the whistle, so the lanes fill and the turning car yields. Each
// frame's main-thread work is split into the model's own Advance (the floor) and everything the
// scene adds around it (car visuals, sensor zones, audio, night glow, pop-ups, the HUD). Goal:
// the scene's share at most twice the model's and within 1 ms. The bench loads no pictures.
//
// A game hour (150 s of frames) headless here, beside the same hour on the outskirts street.
#include <benchmark/benchmark.h>

#include <ctime>

#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/ui/UiSystem.h"
#include "game/core/session/LifeGameSession.h"
#include "game/scenes/uturn/PakOgahTutorial.h"
#include "game/scenes/uturn/TopDownTrafficScene.h"
#include "game/scenes/uturn/TopDownWhistle.h"
#include "tests/support/MemoryGamePlay.h"

namespace {

constexpr double kFrame = 1.0 / 60;
constexpr int kHourFrames = 150 * 60;

double ThreadCpuUs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e6 + static_cast<double>(t.tv_nsec) * 1e-3;
}

struct Road : kv_test::MemoryGamePlay {
    Road() {
        engine.scenes().LoadScene("HighwayUTurnTopDown");
        engine.Step(kFrame);
        engine.Step(kFrame);
        engine::Scene* scene = engine.scenes().activeScene();
        session = kv::LifeGameSession::FindInScene(scene);
        session->State().gameSeconds = (21 - 8) * 3600.0;
        if (auto* tutorial = scene->FindFirstObjectOfType<kv::PakOgahTutorial>(true))
            tutorial->BeginPlaying();
        road = scene->FindFirstObjectOfType<kv::TopDownTrafficScene>(true);
        whistle = scene->FindFirstObjectOfType<kv::TopDownWhistle>(true);
    }
    // The charm keeps him standing whatever reaches him; the whistle never runs out.
    void Keep() {
        kv::RentalGameState& life = session->State();
        if (life.vitals.IsDead() || life.vitals.hp < 50)
            life.vitals = kv::PlayerVitals();
        if (road->Simulation() != nullptr && !road->Simulation()->WhistleActive())
            road->Simulation()->BlowWhistle();
        if (road->Simulation() != nullptr)
            road->Simulation()->SetPlayerObstacle(kv::TopDownVector{8.0f, -6.6f}, 0.28f);
    }
    kv::TopDownTrafficScene* road = nullptr;
    kv::TopDownWhistle* whistle = nullptr;
    engine::UiSystem ui{engine};
};

void BM_UTurnFrameBusiest(benchmark::State& state) {
    Road s;
    s.road->runSimulation = false;
    for (int i = 0; i < 40 * 60; ++i) {  // 40 s: the lanes full, a car turning or yielding
        s.Keep();
        s.road->Advance(static_cast<float>(kFrame));
        s.engine.Step(kFrame);
    }
    double model = 0.0;
    double scene = 0.0;
    double frames = 0.0;
    for (auto _ : state) {
        s.Keep();
        const double began = ThreadCpuUs();
        s.road->Simulation()->Advance(static_cast<float>(kFrame));
        const double modelDone = ThreadCpuUs();
        s.road->Refresh();
        s.engine.Step(kFrame);
        const double done = ThreadCpuUs();
        model += modelDone - began;
        scene += done - modelDone;
        frames += 1.0;
    }
    state.counters["model_us"] = model / frames;
    state.counters["scene_us"] = scene / frames;
    state.counters["scene_over_model"] = model > 0.0 ? scene / model : 0.0;
    state.counters["cars"] = static_cast<double>(s.road->Simulation()->Cars().size());
}
BENCHMARK(BM_UTurnFrameBusiest)->Unit(benchmark::kMicrosecond)->Iterations(600);

template <class World>
void RunHour(benchmark::State& state, World& world) {
    for (auto _ : state) {
        for (int i = 0; i < kHourFrames; ++i)
            world.engine.Step(kFrame);
    }
}

void BM_UTurnGameHourHeadless(benchmark::State& state) {
    Road s;
    RunHour(state, s);
}
BENCHMARK(BM_UTurnGameHourHeadless)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_GamePlayGameHourHeadless(benchmark::State& state) {
    kv_test::MemoryGamePlay s;
    engine::UiSystem ui{s.engine};
    RunHour(state, s);
}
BENCHMARK(BM_GamePlayGameHourHeadless)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
