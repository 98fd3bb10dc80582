// Opening the main menu (scene load, first frame, every text laid out for drawing) with a death
// history of 100,000 entries, the newest under a name of 64,000 characters, beside the same menu
// over an empty save folder.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/files/FileSystem.h"
#include "engine/render/DrawList.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UiRenderPass.h"
#include "engine/ui/UiSystem.h"
#include "game/core/save/LifeSaveStore.h"
#include "game/scenes/MainMenuScene.h"
#include "tests/support/ScratchDir.h"

namespace kv {
namespace {

void WriteLongHistory(const std::string& dir) {
    LifeSaveStore store(dir);
    LifeSaveProfile profile;
    profile.history.entries.reserve(100000);
    for (int i = 0; i < 100000; ++i) {
        profile.history.entries.push_back({"run" + std::to_string(i), "Korban " + std::to_string(i),
                                           "01/11/2026 08:00", "Kelaparan", "GamePlay", i});
    }
    profile.history.entries.back().nickname = std::string(64000, 'x');
    store.WriteProfile(profile);
}

void OpenMenu(benchmark::State& st, bool longHistory, bool cold) {
    kv_test::ScratchDir dir;
    if (longHistory)
        WriteLongHistory(dir.path());
    engine::SetPersistentDataPath(dir.path());
    engine::Screen::SetSize(1600, 900);
    engine::DrawList frame;
    engine::UiRenderPass pass;
    for (auto _ : st) {
        if (cold)
            LifeSaveStore::ForgetKnownProfile();  // as at the start of the game
        engine::Engine engine;
        engine::UiSystem ui(engine);
        engine.scenes().RegisterScene(MainMenuScene::Name, MainMenuScene::Build);
        engine.scenes().LoadScene(MainMenuScene::Name);
        engine.Step(1.0 / 60.0);
        pass.Build(frame);
        benchmark::DoNotOptimize(frame);
    }
    engine::SetPersistentDataPath("");
}

void BM_OpenMainMenuEmptySave(benchmark::State& st) {
    OpenMenu(st, false, true);
}
BENCHMARK(BM_OpenMainMenuEmptySave)->Unit(benchmark::kMillisecond);

// The first opening of a run reads the file; coming back to the menu later finds the profile
// already known.
void BM_OpenMainMenuHistory100kCold(benchmark::State& st) {
    OpenMenu(st, true, true);
}
BENCHMARK(BM_OpenMainMenuHistory100kCold)->Unit(benchmark::kMillisecond);

void BM_OpenMainMenuHistory100kAgain(benchmark::State& st) {
    OpenMenu(st, true, false);
}
BENCHMARK(BM_OpenMainMenuHistory100kAgain)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kv
