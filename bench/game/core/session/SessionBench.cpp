// Frames of the "GamePlay" scene as the game builds it (every part): the life advanced by the
// frame, the HUD, the shade and the charm gauge refreshed, and the worst frame around an
// autosave beside the median frame of the same run (its floor). Saves go to a data directory in
// memory, except where a bench says otherwise.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include "bench/ThreadCpuClock.h"
#include "bench/game/core/save/YearOldDisk.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/files/MemoryFileSystem.h"
#include "game/core/save/LifeSaveWriter.h"
#include "game/core/session/LifeGameSession.h"
#include "game/scenes/GamePlay.h"
#include "tests/support/MemoryGamePlay.h"

namespace {

using World = kv_test::MemoryGamePlay;

// Refresh alone, as every window calls it after a change and the controller every frame.
void BM_SessionRefresh(benchmark::State& state) {
    World w;
    for (auto _ : state) {
        w.session->Refresh();
    }
}
BENCHMARK(BM_SessionRefresh);

// The controller's own frame: one frame of life at 24x, then the refresh.
void BM_SessionFrameLife(benchmark::State& state) {
    World w;
    for (auto _ : state) {
        w.session->AdvanceActivity(1.0 / 60);
        w.session->Refresh();
        if (w.session->State().vitals.IsDead())
            w.session->State().vitals = kv::PlayerVitals();
    }
}
BENCHMARK(BM_SessionFrameLife);

// A whole engine frame of the scene at 60 frames a second, on average with the autosave that
// comes every 600 frames.
void BM_GamePlayEngineFrame(benchmark::State& state) {
    World w;
    for (auto _ : state) {
        w.engine.Step(1.0 / 60);
        if (w.session->State().vitals.IsDead())
            w.session->State().vitals = kv::PlayerVitals();
    }
}
BENCHMARK(BM_GamePlayEngineFrame);

// The main thread's work in each of the frames around an autosave of a year-old life on the
// real disk: eleven seconds of frames at 60 a second, one autosave among them. Reports the worst
// frame beside the median frame of the same run (the autosave's compression, write and sync run
// on the writer thread and are not in any frame).
void BM_WorstFrameAroundAutosave(benchmark::State& state) {
    const kv::YearOldDisk dir;
    std::vector<double> frames;
    frames.reserve(700);
    double worst = 0;
    double median = 0;
    double worstAt = 0;
    for (auto _ : state) {
        engine::Engine engine;
        kv_test::RegisterGameScenes(engine.scenes());
        engine.scenes().LoadScene(kv::GamePlay::SceneName);
        engine.Step(1.0 / 60);
        frames.clear();
        for (int i = 0; i < 660; ++i) {
            const double began = kv::ThreadCpuClock::Ms();
            engine.Step(1.0 / 60);
            frames.push_back(kv::ThreadCpuClock::Ms() - began);
        }
        kv::LifeSaveWriter::Shared().Flush();
        engine.scenes().UnloadAll();
        const auto at = std::max_element(frames.begin(), frames.end());
        if (*at > worst) {
            worst = *at;
            worstAt = static_cast<double>(at - frames.begin());
        }
        std::sort(frames.begin(), frames.end());
        median = frames[frames.size() / 2];
    }
    state.counters["worst_frame_ms"] = worst;
    state.counters["median_frame_ms"] = median;
    state.counters["worst_frame_index"] = worstAt;
}
BENCHMARK(BM_WorstFrameAroundAutosave)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
