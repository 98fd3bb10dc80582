// The main thread's work in "GamePlay" frames while the cloud save syncs: twenty seconds of
// frames at 60 a second with a year-old life on the real disk, the autosave every 10 s changing
// the file and the periodic sync every 15 s sending it. The same frames without the service are
// the floor, in the same run.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include "bench/ThreadCpuClock.h"
#include "bench/game/core/save/YearOldDisk.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/MainThread.h"
#include "engine/core/SceneManager.h"
#include "engine/files/FileSystem.h"
#include "game/core/save/LifeSaveWriter.h"
#include "game/online/LocalPlayGamesServices.h"
#include "game/online/PlayGamesCloudSave.h"
#include "game/scenes/GamePlay.h"
#include "tests/support/MemoryGamePlay.h"

namespace {

// The worst frame of 20 s of play, with or without the signed-in service.
double WorstFrame(const std::string& dir, bool withSync, int& syncs) {
    engine::Engine engine;
    kv_test::RegisterGameScenes(engine.scenes());
    if (withSync) {
        auto local = std::make_unique<kv::LocalPlayGamesServices>(dir + "/cloud", "bench",
                                                                  engine::SharedFileSystem());
        local->StandIn().SignIn(true);  // a phone set up before: the silent sign-in works
        kv::PlayGamesServices::SetCurrent(std::move(local));
        kv::PlayGamesCloudSave::Boot();
    }
    engine.scenes().LoadScene(kv::GamePlay::SceneName);
    engine.Step(1.0 / 60);
    const engine::EventToken token = kv::PlayGamesCloudSave::Changed().Subscribe([&syncs] {
        if (kv::PlayGamesCloudSave::SaveStatus == kv::PlayGamesCloudSave::StatusSyncing)
            ++syncs;
    });
    double worst = 0;
    for (int i = 0; i < 1200; ++i) {
        const double began = kv::ThreadCpuClock::Ms();
        engine.Step(1.0 / 60);
        worst = std::max(worst, kv::ThreadCpuClock::Ms() - began);
    }
    kv::PlayGamesCloudSave::Changed().Unsubscribe(token);
    kv::LifeSaveWriter::Shared().Flush();
    if (kv::PlayGamesCloudSave* service = kv::PlayGamesCloudSave::Instance())
        engine::Destroy(&service->gameObject());
    engine.Step(1.0 / 60);
    engine.scenes().UnloadAll();
    engine::MainThread::Clear();
    kv::PlayGamesServices::SetCurrent(nullptr);
    return worst;
}

void BM_WorstFrameAroundCloudSync(benchmark::State& state) {
    const kv::YearOldDisk dir;
    double withSync = 0, without = 0;
    int syncs = 0, none = 0;
    for (auto _ : state) {
        without = std::max(without, WorstFrame(dir.path(), false, none));
        withSync = std::max(withSync, WorstFrame(dir.path(), true, syncs));
    }
    state.counters["worst_frame_sync_ms"] = withSync;
    state.counters["worst_frame_plain_ms"] = without;
    state.counters["syncs"] = syncs;
}
BENCHMARK(BM_WorstFrameAroundCloudSync)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
