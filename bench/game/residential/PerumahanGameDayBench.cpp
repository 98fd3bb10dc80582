// A whole game day played headless on the residential street, end to end, as `kalvanor
// --headless --script` plays tests/scenarios/perumahan_game_day.kvs: the game's own launcher,
// scenes and save files (in a scratch directory), frames of 1/60 s. The ojek ride there, the
// morning and the afternoon up and down among the blocks, three meals at the warteg stall, the
// evening, ten hours asleep. "Time" is the wall time of the whole run (start, menu, the day, the
// quit), "CPU" the process's with every thread counted. Goal: ≤ 10 s; its floor is the outskirts
// day of BM_HeadlessGameDays/1 in the same run.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "engine/base/BuildPaths.h"
#include "engine/sdl/SdlLauncher.h"
#include "game/core/life/RentalGameState.h"
#include "game/core/save/LifeSaveStore.h"
#include "game/scenes/SceneRegistry.h"

namespace {

namespace fs = std::filesystem;

// The life the scenario's "well-off" fixture prepares.
void PrepareLife(const fs::path& data) {
    kv::RentalGameState life;
    life.savedScene = "GamePlay";
    life.nickname = "Dimas";
    life.money = 200'000;
    kv::LifeSaveStore store(data.string());
    store.Save(life, true);
}

void BM_PerumahanHeadlessGameDay(benchmark::State& state) {
    // Played where it lies: its steps include others from beside it.
    const fs::path script =
        fs::path(engine::build::SourceDir()) / "tests/scenarios/perumahan_game_day.kvs";
    if (!fs::exists(script)) {
        state.SkipWithError("the day's script is missing");
        return;
    }
    const fs::path work = fs::temp_directory_path() / "kv-bench-perumahan-day";
    for (auto _ : state) {
        state.PauseTiming();
        fs::remove_all(work);
        fs::create_directories(work / "data");
        PrepareLife(work / "data");
        engine::LaunchOptions options;
        options.headless = true;
        options.script = script.string();
        options.dataDir = (work / "data").string();
        engine::GameSetup setup;
        setup.registerScenes = [] { kv::RegisterScenes(); };
        state.ResumeTiming();
        if (engine::SdlLauncher::Run(options, setup) != 0) {
            state.SkipWithError("the day's script failed");
            break;
        }
    }
    fs::remove_all(work);
}
BENCHMARK(BM_PerumahanHeadlessGameDay)
    ->Iterations(1)
    ->UseRealTime()
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kSecond);

}  // namespace
