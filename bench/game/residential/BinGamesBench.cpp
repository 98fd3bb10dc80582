// The bin games: a full-power carrom flick simulated to its end, and a street frame with either
// window open beside the same frame with both windows built but closed, in the same run. Each
// frame is a whole engine frame plus the UI layout and the draw list: the open window rebuilds
// its board, rewrites what changed in its labels and fits its panel. The street's 3D looks make
// its frame long and uneven, so the same three frames run again with the world switched off
// around the HUD, where the difference is the window's own main-thread work.
#include <benchmark/benchmark.h>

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
#include "game/residential/bins/BinCarromRound.h"
#include "game/residential/bins/BinCarromView.h"
#include "game/residential/bins/BinSnakesView.h"
#include "game/scenes/GamePlay.h"
#include "tests/support/HudOnlyScene.h"
#include "tests/support/MemoryDataFolder.h"

namespace {

// Friction alone would take a full-power master 1,035 steps to stop; walls and pockets end
// every real shot sooner. This aim gives the recorded board its longest roll (693 steps), and
// the counter says how many steps one iteration simulated.
void BM_BinCarromFullShot(benchmark::State& state) {
    int steps = 0;
    for (auto _ : state) {
        kv::BinCarromRound round(20261101);
        round.Aim(21.0f, 1.0f);
        round.Shoot();
        round.Advance(30.0);
        steps = static_cast<int>(round.Elapsed() / kv::BinCarromRound::Step + 0.5);
        benchmark::DoNotOptimize(round.Complete());
    }
    state.counters["steps"] = steps;
}
BENCHMARK(BM_BinCarromFullShot);

enum class Shown { None, Carrom, Snakes };

struct BinStreet {
    BinStreet(Shown shown, bool hudOnly) {
        engine::Screen::SetSize(1600, 900);
        engine::SetBuiltinFont(nullptr);
        kv_test::MemoryDataFolder::Use(files);
        engine::Time::SetFixedDeltaTime(0.02f);
        kv::RentalGameState life;
        life.nickname = "Bayu";
        kv::LifeSaveStore::Default().Save(life, true);
        engine.scenes().RegisterScene("GamePlay", [this](engine::Scene& s) {
            kv::GamePlay::Build(s);
            carrom = &kv::BinCarromView::Install();
            snakes = &kv::BinSnakesView::Install();
        });
        engine.scenes().LoadScene("GamePlay");
        if (hudOnly)
            kv_test::KeepHudOnly(*engine.scenes().activeScene());
        engine.Step(1.0 / 60);
        if (shown == Shown::Carrom) {
            carrom->Open(20261101, nullptr);
            carrom->Shoot();  // rolling: the board moves every frame
        } else if (shown == Shown::Snakes) {
            snakes->Open(20261101, nullptr);
            snakes->Roll();  // shaking: the dice change every frame
        }
        Frame();
    }
    ~BinStreet() {
        kv_test::MemoryDataFolder::Leave(engine);
        engine::Time::SetTimeScale(1.0f);
    }
    void Frame() {
        engine.Step(1.0 / 120);
        ui.Render();
        benchmark::DoNotOptimize(ui.drawList());
    }
    // Back to the start of the game now and then, so every iteration measures a moving board.
    void Rewind(Shown shown) {
        if (shown == Shown::Carrom && carrom->Round()->Complete()) {
            carrom->Abort();
            carrom->Open(20261101, nullptr);
            carrom->Shoot();
        } else if (shown == Shown::Snakes && snakes->Round()->Complete()) {
            snakes->Abort();
            snakes->Open(20261101, nullptr);
            snakes->Roll();
        }
    }
    engine::MemoryFileSystem files;
    engine::Engine engine;
    engine::UiSystem ui{engine};
    kv::BinCarromView* carrom = nullptr;
    kv::BinSnakesView* snakes = nullptr;
};

void RunStreet(benchmark::State& state, Shown shown, bool hudOnly) {
    BinStreet street(shown, hudOnly);
    for (auto _ : state) {
        street.Frame();
        street.Rewind(shown);  // a branch, and a fresh round every few hundred frames
    }
}

void BM_BinStreetWindowsClosed(benchmark::State& state) {
    RunStreet(state, Shown::None, false);
}
BENCHMARK(BM_BinStreetWindowsClosed);

void BM_BinStreetCarromOpen(benchmark::State& state) {
    RunStreet(state, Shown::Carrom, false);
}
BENCHMARK(BM_BinStreetCarromOpen);

void BM_BinStreetSnakesOpen(benchmark::State& state) {
    RunStreet(state, Shown::Snakes, false);
}
BENCHMARK(BM_BinStreetSnakesOpen);

void BM_BinHudWindowsClosed(benchmark::State& state) {
    RunStreet(state, Shown::None, true);
}
BENCHMARK(BM_BinHudWindowsClosed);

void BM_BinHudCarromOpen(benchmark::State& state) {
    RunStreet(state, Shown::Carrom, true);
}
BENCHMARK(BM_BinHudCarromOpen);

void BM_BinHudSnakesOpen(benchmark::State& state) {
    RunStreet(state, Shown::Snakes, true);
}
BENCHMARK(BM_BinHudSnakesOpen);

}  // namespace
