// The street's decisions while the player runs east: one block built and one dropped per 30
// units, against a frame in which the centre does not change.
#include <benchmark/benchmark.h>

#include <vector>

#include "game/residential/ResidentialBlock.h"
#include "game/residential/ResidentialStreet.h"

namespace {

// Times two cases of the street's window of loaded blocks. The first moves the centre on by one
// each iteration and builds the blocks MoveWindow reports as new; the second sweeps a position
// inside one block and asks whether loot is due. Both fill the window once before timing, so the
// initial load stays out of the result.
void BM_ResidentialBlockStep(benchmark::State& state) {
    kv::ResidentialStreet street;
    std::vector<std::int64_t> dropped, built;
    dropped.reserve(kv::ResidentialStreet::MaxLoaded);
    built.reserve(kv::ResidentialStreet::MaxLoaded);
    std::int64_t centre = 0;
    street.MoveWindow(centre, dropped, built);
    for (auto _ : state) {
        street.MoveWindow(++centre, dropped, built);
        for (std::int64_t block : built)
            benchmark::DoNotOptimize(kv::ResidentialBlock::Build(block));
    }
}
BENCHMARK(BM_ResidentialBlockStep);

void BM_ResidentialSteadyFrame(benchmark::State& state) {
    kv::ResidentialStreet street;
    std::vector<std::int64_t> dropped, built;
    street.MoveWindow(0, dropped, built);
    kv::ScavengingState loot;
    for (std::int64_t block = -3; block <= 3; ++block)
        loot.MarkUsed(block, 2, 0.0);
    street.RefreshLoot(loot, 1.0);
    street.NoteLootTime(1.0);
    float x = 0.0f;
    for (auto _ : state) {
        // Climbs by 0.1 to just past 10, then restarts at 0, which keeps the centre on the same
        // block.
        x = x > 10.0f ? 0.0f : x + 0.1f;
        const bool moved = street.MoveWindow(street.CentreFor(x), dropped, built);
        benchmark::DoNotOptimize(street.LootDue(loot, 2.0, moved, false));
    }
}
BENCHMARK(BM_ResidentialSteadyFrame);

}  // namespace
