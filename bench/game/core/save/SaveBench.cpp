// What one autosave costs for a life played for a year: the whole round of the store (check the
// file against the profile it holds, validate, serialise, compress, write, sync, replace), one
// load, and beside them the floor: compressing the same profile text, writing, syncing and
// renaming it, and zlib alone.
#include <benchmark/benchmark.h>
#include <zlib.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "bench/game/core/save/YearOldLife.h"
#include "engine/base/JsonRecord.h"
#include "engine/files/Gzip.h"
#include "engine/files/RealFileSystem.h"
#include "game/core/life/RentalGameState.h"
#include "game/core/save/LifeSaveStore.h"
#include "game/core/save/SavePayload.h"
#include "game/core/save/SaveValidator.h"
#include "tests/support/ScratchDir.h"

namespace kv {
namespace {

LifeSaveProfile ProfileWithHistory() {
    LifeSaveProfile p;
    for (int i = 0; i < 40; ++i) {
        p.history.entries.push_back({std::string(30, static_cast<char>('a' + i % 26)),
                                     "Karakter " + std::to_string(i), "01/11/2026 08:00",
                                     "Kelaparan", "Pinggiran Kota", 1000 * i});
        p.history.entries.back().runId += std::to_string(i);
    }
    p.historyRevision = 1;
    return p;
}

using BenchDir = kv_test::ScratchDir;

void BM_SaveYearOldLife(benchmark::State& st) {
    BenchDir dir;
    engine::RealFileSystem disk;
    LifeSaveStore store(dir.path(), disk, [](const std::string&) {});
    store.WriteProfile(ProfileWithHistory());
    RentalGameState life = YearOldLife();
    store.Save(life);
    for (auto _ : st) {
        life.gameSeconds += 240.0;  // ten real seconds of play between autosaves
        store.Save(life);
    }
    st.counters["file_bytes"] = static_cast<double>(std::filesystem::file_size(store.SavePath()));
}
BENCHMARK(BM_SaveYearOldLife)->Unit(benchmark::kMillisecond);

void BM_LoadYearOldLife(benchmark::State& st) {
    BenchDir dir;
    engine::RealFileSystem disk;
    LifeSaveStore store(dir.path(), disk, [](const std::string&) {});
    store.WriteProfile(ProfileWithHistory());
    RentalGameState life = YearOldLife();
    store.Save(life);
    for (auto _ : st) {
        RentalGameState loaded = store.Load();
        benchmark::DoNotOptimize(loaded.money);
    }
}
BENCHMARK(BM_LoadYearOldLife)->Unit(benchmark::kMillisecond);

// The floor of a save: the same profile text compressed as the store does, written to a
// temporary file, synced and renamed over the save file, on the same disk.
void BM_CompressWriteSyncSameBytes(benchmark::State& st) {
    BenchDir dir;
    engine::RealFileSystem disk;
    LifeSaveProfile profile = ProfileWithHistory();
    RentalGameState life = YearOldLife();
    SaveValidator::Validate(life);
    profile.life = engine::Json(life).dump();
    const std::string text = SavePayload::ProfileText(profile);
    const std::string path = dir.path() + "/floor.dat";
    for (auto _ : st) {
        const engine::Bytes packed =
            engine::GzipCompress(engine::AsBytes(text), SavePayload::CompressionLevel);
        if (!disk.WriteAll(path + ".tmp", packed) || !disk.ReplaceAtomic(path + ".tmp", path))
            st.SkipWithError("the disk refused the write");
    }
    st.counters["text_bytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_CompressWriteSyncSameBytes)->Unit(benchmark::kMillisecond);

// zlib alone on the text a save compresses, at the level the store uses.
void BM_ZlibCompressSameBytes(benchmark::State& st) {
    LifeSaveProfile profile = ProfileWithHistory();
    RentalGameState life = YearOldLife();
    SaveValidator::Validate(life);
    profile.life = engine::Json(life).dump();
    const std::string text = SavePayload::ProfileText(profile);
    std::string out(compressBound(static_cast<uLong>(text.size())), '\0');
    for (auto _ : st) {
        uLongf size = static_cast<uLongf>(out.size());
        compress2(reinterpret_cast<Bytef*>(out.data()), &size,
                  reinterpret_cast<const Bytef*>(text.data()), static_cast<uLong>(text.size()),
                  SavePayload::CompressionLevel);
        benchmark::DoNotOptimize(size);
    }
    st.counters["text_bytes"] = static_cast<double>(text.size());
    st.SetBytesProcessed(static_cast<std::int64_t>(st.iterations() * text.size()));
}
BENCHMARK(BM_ZlibCompressSameBytes)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kv
