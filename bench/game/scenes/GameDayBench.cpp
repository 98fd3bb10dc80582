// Whole game days played headless, end to end, as `kalvanor --headless --script` plays them: the
// game's own launcher, scenes and save files (in a scratch directory), frames of 1/60 s. The day
// is the one of tests/scenarios/street_game_day.kvs on the outskirts street, the busiest: walking
// to and fro past every keeper through the morning and the afternoon, three meals at the warteg,
// the evening standing while the shops close, ten hours asleep from 22:00. Days after the first
// repeat its steps without the checks (the money and the clock have moved on) and without
// choosing the hours of sleep again (the popup keeps the last choice).
//
// "Time" is the wall time of the whole run (start, menu, "Lanjutkan", the days, the quit) and
// "CPU" the process's, every thread counted; secondsPerDay is the wall time over the days. The
// floor is linearity: three days take three times one day, the start aside. Goal: a day ≤ 10 s.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "bench/game/HeadlessDayRun.h"
#include "engine/base/BuildPaths.h"

namespace {

namespace fs = std::filesystem;

// The script's lines up to the first step of the day (its start) and from there on (the day).
struct DayScript {
    std::vector<std::string> start;
    std::vector<std::string> day;
};

bool ReadDay(DayScript& out) {
    std::ifstream in(fs::path(engine::build::SourceDir()) / "tests/scenarios/street_game_day.kvs");
    std::string line;
    bool inDay = false;
    while (std::getline(in, line)) {
        if (line.rfind("key-down", 0) == 0)
            inDay = true;
        (inDay ? out.day : out.start).push_back(line);
    }
    return !out.day.empty();
}

std::string Script(const DayScript& script, int days) {
    std::ostringstream out;
    for (const std::string& line : script.start)
        out << line << '\n';
    for (int d = 0; d < days; ++d) {
        for (const std::string& line : script.day) {
            if (d > 0 && (line.rfind("expect", 0) == 0 || line == "tap-text +"))
                continue;
            out << line << '\n';
        }
    }
    return out.str();
}

void BM_HeadlessGameDays(benchmark::State& state) {
    const int days = static_cast<int>(state.range(0));
    DayScript day;
    if (!ReadDay(day)) {
        state.SkipWithError("the day's script is missing");
        return;
    }
    const fs::path work = fs::temp_directory_path() / ("kv-bench-day-" + std::to_string(days));
    const kv::HeadlessDayRun run(work, work / "day.kvs");
    for (auto _ : state) {
        state.PauseTiming();
        run.Reset();
        std::ofstream(work / "day.kvs") << Script(day, days);
        state.ResumeTiming();
        if (!run.Play()) {
            state.SkipWithError("the day's script failed");
            break;
        }
    }
    state.counters["days"] = days;
    state.counters["secondsPerDay"] = benchmark::Counter(
        days, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_HeadlessGameDays)
    ->Arg(1)
    ->Arg(3)
    ->Iterations(1)
    ->UseRealTime()
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kSecond);

}  // namespace
