#pragma once
// The life the save and frame benchmarks share: one played for a year.

#include <string>
#include <string_view>

#include "engine/files/FileSystem.h"
#include "game/core/life/RentalGameState.h"
#include "game/core/save/LifeSaveStore.h"

namespace kv {

// A life a year in: a full bag, many burgled houses and scavenged blocks, loan messages.
inline RentalGameState YearOldLife() {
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

// The year-old life saved in `directory` on the real disk, where the game finds it at start.
inline void SaveYearOldLifeOnDisk(const std::string& directory) {
    RentalGameState life = YearOldLife();
    LifeSaveStore(directory, engine::DefaultFileSystem()).Save(life);
}

}  // namespace kv
