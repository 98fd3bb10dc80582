// The carry weight is summed every frame by the drain and the heads-up displays.

#include <benchmark/benchmark.h>

#include <string>

#include "game/core/life/RentalGameState.h"
#include "game/phone/CarriedWeight.h"

namespace {

// A bag of `kinds` entries mixing listed groceries, prepared food, scrap and unlisted ids.
kv::RentalGameState LoadedLife(int kinds) {
    kv::RentalGameState state;
    const char* families[] = {"kelontong/item-", "prepared/kelontong/item-", "stolen/item-",
                              "hp/ram-"};
    state.inventory.Add("kelontong/indomie-goreng", "Indomie Goreng", "Makanan instan", 9,
                        std::string_view(""));
    state.inventory.Add("prepared/kelontong/indomie-soto", "Indomie Soto (siap)", "Makanan instan",
                        2, std::string_view(""));
    state.inventory.Add("scrap/iron", "Besi bekas", "Barang Bekas", 40, std::string_view(""));
    for (int i = static_cast<int>(state.inventory.items.size()); i < kinds; ++i) {
        const std::string id = families[i % 4] + std::to_string(i);
        state.inventory.Add(id, "Barang", "Barang", 3, std::string_view(""));
    }
    state.cigarettes.sticks[0] = 24;
    return state;
}

void BM_TotalMilligrams(benchmark::State& bench) {
    const kv::RentalGameState state = LoadedLife(static_cast<int>(bench.range(0)));
    for (auto _ : bench)
        benchmark::DoNotOptimize(kv::CarriedWeight::TotalMilligrams(state));
}
BENCHMARK(BM_TotalMilligrams)->Arg(8)->Arg(60)->Arg(1000);

}  // namespace
