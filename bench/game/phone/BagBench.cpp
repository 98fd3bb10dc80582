// The bag window's costs, each beside its floor from the same run: reading a full bag of 1000
// kinds into the panel's rows with a search text set on the first tab, beside a plain copy of
// the same 1000 items (floor: BM_BagPlainCopy); and a whole outskirts frame with the bag open
// over that bag, beside the same frame with it closed (floor: BM_BagStreetClosed). Each frame
// iteration is one engine frame of 1/60 s, the UI layout and draw list included.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/files/FileSystem.h"
#include "engine/files/MemoryFileSystem.h"
#include "engine/render/FontProvider.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UiSystem.h"
#include "game/core/life/RentalGameState.h"
#include "game/core/save/LifeSaveStore.h"
#include "game/phone/InventoryBrowser.h"
#include "game/phone/bag/InventoryUI.h"
#include "game/scenes/GamePlay.h"
#include "tests/support/MemoryDataFolder.h"
#include "tests/support/MemoryGamePlay.h"

namespace {

// A full bag: groceries, prepared food, scrap, stolen goods and phones among plain items.
kv::RentalGameState FullBag() {
    kv::RentalGameState state;
    state.inventory.Add("kelontong/indomie-goreng", "Indomie Goreng", "Makanan instan", 9,
                        std::string_view(""));
    state.inventory.Add("scrap/iron", "Besi bekas", "Barang Bekas", 40, std::string_view(""));
    state.inventory.Add("hp/ram-4", "HP", "Elektronik", 1, std::string_view(""));
    const char* families[] = {"stolen/item-", "barang/item-", "oleh-oleh/item-"};
    for (std::size_t i = state.inventory.items.size(); i < kv::PlayerInventoryData::MaxItems; ++i) {
        const std::string id = families[i % 3] + std::to_string(i);
        state.inventory.Add(id, "Barang nomor " + std::to_string(i), "Barang", 2,
                            std::string_view("Barang yang dibawa dari Warung Makan Highway."));
    }
    state.cigarettes.sticks[0] = 24;
    state.cigarettes.sticks[7] = 5;
    return state;
}

void BM_BagPlainCopy(benchmark::State& bench) {
    const kv::RentalGameState state = FullBag();
    std::vector<kv::OwnedItem> copy;
    for (auto _ : bench) {
        copy = state.inventory.items;
        benchmark::DoNotOptimize(copy.data());
    }
}
BENCHMARK(BM_BagPlainCopy);

void BM_BagRefresh(benchmark::State& bench) {
    const kv::RentalGameState state = FullBag();
    kv::InventoryBrowser browser;
    for (auto _ : bench) {
        browser.Refresh(state, "nomor 9");
        benchmark::DoNotOptimize(browser.VisibleCount());
    }
}
BENCHMARK(BM_BagRefresh);

struct BagStreet {
    explicit BagStreet(bool open) {
        engine::Screen::SetSize(1600, 900);
        engine::SetBuiltinFont(nullptr);
        kv_test::MemoryDataFolder::Use(files);
        engine::Time::SetFixedDeltaTime(0.02f);
        kv::RentalGameState life = FullBag();
        life.nickname = "Bayu";
        kv::LifeSaveStore::Default().Save(life, true);
        kv_test::RegisterGameScenes(engine.scenes());
        engine.scenes().LoadScene(kv::GamePlay::SceneName);
        engine.Step(1.0 / 60);
        bag = kv::InventoryUI::FindInScene(engine.scenes().activeScene());
        if (open && bag != nullptr)
            bag->Open();
        // Past the entry motion, so the steady frame of a bag that stays open is measured.
        for (int i = 0; i < 40; ++i)
            Frame();
    }
    ~BagStreet() { kv_test::MemoryDataFolder::Leave(engine); }
    void Frame() {
        engine.Step(1.0 / 60);
        benchmark::DoNotOptimize(ui.drawList());
    }
    engine::MemoryFileSystem files;
    engine::Engine engine;
    engine::UiSystem ui{engine};
    kv::InventoryUI* bag = nullptr;
};

void BM_BagStreetClosed(benchmark::State& state) {
    BagStreet street(false);
    for (auto _ : state)
        street.Frame();
}
BENCHMARK(BM_BagStreetClosed);

void BM_BagStreetOpen(benchmark::State& state) {
    BagStreet street(true);
    if (street.bag == nullptr || !street.bag->IsOpen()) {
        state.SkipWithError("the bag did not open");
        return;
    }
    for (auto _ : state)
        street.Frame();
}
BENCHMARK(BM_BagStreetOpen);

}  // namespace
