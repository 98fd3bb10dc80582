// What one autosave costs for a life played for a year: the whole round of the store (read,
// inflate, parse, validate, serialise, compress, write, sync, replace), one load, and the bare
// zlib compression of the same profile text for comparison.
#include <benchmark/benchmark.h>
#include <zlib.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "engine/base/JsonRecord.h"
#include "engine/files/RealFileSystem.h"
#include "game/core/life/RentalGameState.h"
#include "game/core/save/LifeSaveStore.h"
#include "game/core/save/SavePayload.h"
#include "game/core/save/SaveValidator.h"
#include "tests/support/ScratchDir.h"

namespace kv {
namespace {

// A life a year in: a full bag, many burgled houses and scavenged blocks, loan messages.
RentalGameState YearOldLife() {
    RentalGameState s;
    s.nickname = "Budi Santoso";
    s.gameSeconds = 365.0 * RentalGameState::DaySeconds + 12'345.5;
    s.nextBill = s.gameSeconds + 20.0 * RentalGameState::DaySeconds;
    s.money = 1'234'567;
    s.halalIncome = 45'678'901;
    s.haramIncome = 3'210'000;
    s.theftIncome = 1'500'000;
    s.lastPocongArrivalDay = 360;
    for (int i = 0; i < 180; ++i) {
        const std::string id = "kelontong/barang-" + std::to_string(i);
        s.inventory.Add(id, "Barang belanjaan nomor " + std::to_string(i), "Belanjaan", 1 + i % 7,
                        std::string_view("Barang dari warung kelontong."));
    }
    for (int i = 0; i < 400; ++i)
        s.enteredHouses.push_back("Blok-" + std::to_string(i) + "-A");
    for (int i = 0; i < 200; ++i)
        s.scavenging.blocks.push_back({1'000 + i, i % 128, s.gameSeconds + 3'600.0 * (i % 24)});
    for (int i = 0; i < 60; ++i)
        s.pinjol.messages.push_back("Pengingat cicilan minggu ke-" + std::to_string(i));
    s.pinjol.readCount = 60;
    return s;
}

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
