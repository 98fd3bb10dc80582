/*
 * Times the Rupiah and number formatters on changing values, and gzip both ways on one generated
 * JSON text. That text is built before the timed loop, and both gzip benches count throughput in
 * uncompressed bytes, so their rates compare.
 */
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "engine/base/Format.h"
#include "engine/files/Gzip.h"

namespace {

void BM_FormatRupiah(benchmark::State& state) {
    std::int64_t value = 1;
    for (auto _ : state) {
        benchmark::DoNotOptimize(engine::FormatRupiah(value));
        // Runs 1, 7, 49, 343 and so on; the modulus is prime, so the value never reaches 0, and a
        // product just over 7e9 at most fits 64 bits.
        value = value * 7 % 1'000'000'007;
    }
}
BENCHMARK(BM_FormatRupiah);

void BM_FormatNumber(benchmark::State& state) {
    double value = 0.125;
    for (auto _ : state) {
        benchmark::DoNotOptimize(engine::FormatNumber(value, "0.##"));
        value += 0.37;
    }
}
BENCHMARK(BM_FormatNumber);

// A save-like JSON text of about 64 KiB.
std::string SaveLikeJson() {
    std::string s = "{\"history\":[";
    for (int i = 0; s.size() < 64 * 1024; ++i)
        s += "{\"day\":" + std::to_string(i) + ",\"money\":" + std::to_string(12000 + i * 37) +
             ",\"energy\":" + std::to_string(0.1 * i) + ",\"place\":\"Warteg\"},";
    // Each entry ends in a comma, so the empty object closes the array as valid JSON.
    s += "{}]}";
    return s;
}

void BM_GzipCompress64KiB(benchmark::State& state) {
    const std::string json = SaveLikeJson();
    for (auto _ : state)
        benchmark::DoNotOptimize(engine::GzipCompress(json, static_cast<int>(state.range(0))));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * json.size()));
}
BENCHMARK(BM_GzipCompress64KiB)->Arg(1)->Arg(6)->Arg(9);

void BM_GzipDecompress64KiB(benchmark::State& state) {
    const std::string json = SaveLikeJson();
    const engine::Bytes packed = engine::GzipCompress(json, 6);
    for (auto _ : state)
        benchmark::DoNotOptimize(engine::GzipDecompress(packed, 1 << 20));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * json.size()));
}
BENCHMARK(BM_GzipDecompress64KiB);

}  // namespace
