// A whole game day played headless on the residential street, end to end, as `kalvanor
// --headless --script` plays tests/scenarios/perumahan_game_day.kvs: the game's own launcher,
// scenes and save files (in a scratch directory), frames of 1/60 s. The ojek ride there, the
// morning and the afternoon up and down among the blocks, three meals at the warteg stall, the
// evening, ten hours asleep. "Time" is the wall time of the whole run (start, menu, the day, the
// quit), "CPU" the process's with every thread counted. Goal: ≤ 10 s; its floor is the outskirts
// day of BM_HeadlessGameDays/1 in the same run.

#include <benchmark/benchmark.h>

#include <filesystem>

#include "bench/game/HeadlessDayRun.h"
#include "engine/base/BuildPaths.h"

namespace {

namespace fs = std::filesystem;

void BM_PerumahanHeadlessGameDay(benchmark::State& state) {
    // Played where it lies: its steps include others from beside it.
    const fs::path script =
        fs::path(engine::build::SourceDir()) / "tests/scenarios/perumahan_game_day.kvs";
    if (!fs::exists(script)) {
        state.SkipWithError("the day's script is missing");
        return;
    }
    const kv::HeadlessDayRun run(fs::temp_directory_path() / "kv-bench-perumahan-day", script);
    for (auto _ : state) {
        state.PauseTiming();
        run.Reset();
        state.ResumeTiming();
        if (!run.Play()) {
            state.SkipWithError("the day's script failed");
            break;
        }
    }
}
BENCHMARK(BM_PerumahanHeadlessGameDay)
    ->Iterations(1)
    ->UseRealTime()
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kSecond);

}  // namespace
