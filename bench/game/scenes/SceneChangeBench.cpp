// The scene change behind "Lanjutkan" on the main menu, as the window lives it: the headless
// backend's texture store and picture loaders, the menu's frames, the tap, then frames of 1/60 s
// until the street has taken the life and its loading cover is gone. Every picture is decoded
// anew each run (the picture cache is emptied first), as at the first change after start.
//
// Counters, all from the same run: worstFrameMs is the longest main-thread frame (wall) from the
// tap to the street standing, at the last change; firstWorstFrameMs the same at the first, which
// also reads what a process reads once (the player's model, the fonts); menuFrameMs and
// streetFrameMs are the median frames of the menu before the tap and of the street afterwards (the
// floor a frame of the change stands beside); changeMs is the wall time from the tap to the street
// standing, changeFrames its frames. Goal: no frame of the change over 16 ms.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "engine/core/Boot.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/files/FileSystem.h"
#include "engine/input/Input.h"
#include "engine/resources/ResourcePrefetch.h"
#include "engine/resources/Resources.h"
#include "engine/sdl/SdlHeadlessBackend.h"
#include "engine/ui/UiSystem.h"
#include "game/core/life/RentalGameState.h"
#include "game/core/menus/MainMenuController.h"
#include "game/core/save/LifeSaveStore.h"
#include "game/core/session/LifeGameSession.h"
#include "game/player/travel/TravelLoadingPanel.h"
#include "game/scenes/GamePlay.h"
#include "game/scenes/SceneRegistry.h"
#include "tests/support/ScratchDir.h"

namespace {

using Clock = std::chrono::steady_clock;

double Median(std::vector<double> values) {
    if (values.empty())
        return 0.0;
    std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
    return values[values.size() / 2];
}

struct Frames {
    engine::Engine& engine;
    double Step() {
        const auto start = Clock::now();
        engine.Step(1.0 / 60.0);
        return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    }
    std::vector<double> Run(int count) {
        std::vector<double> out;
        for (int i = 0; i < count; ++i)
            out.push_back(Step());
        return out;
    }
};

bool StreetStanding(engine::Engine& engine) {
    engine::Scene* scene = engine.scenes().activeScene();
    if (scene == nullptr || scene->name() != kv::GamePlay::SceneName)
        return false;
    const kv::LifeGameSession* session = kv::LifeGameSession::FindInScene(scene);
    return session != nullptr && session->ArrivalInitialized() &&
           engine.scenes().FindFirstObjectOfType<kv::TravelLoadingPanel>() == nullptr;
}

void PrepareLife(const std::string& dir) {
    kv::RentalGameState life;
    life.savedScene = kv::GamePlay::SceneName;
    life.nickname = "Dimas";
    life.money = 200'000;
    kv::LifeSaveStore(dir).Save(life, true);
}

void BM_SceneChangeWorstFrame(benchmark::State& state) {
    kv_test::ScratchDir dir;
    engine::SetPersistentDataPath(dir.path());
    engine::Boot::Run(engine::BootPhase::AtRegistration);
    engine::SdlHeadlessBackend backend(1600, 900);
    double worst = 0, first = -1, menu = 0, street = 0, change = 0, frames = 0;
    for (auto _ : state) {
        PrepareLife(dir.path());
        engine::Resources::ClearCache();
        engine::Engine engine;
        engine::UiSystem ui(engine, engine::Input::Main());
        kv::RegisterScenes();
        engine::Boot::Run(engine::BootPhase::BeforeFirstScene);
        engine.scenes().LoadScene("MainMenu");
        engine::Boot::Run(engine::BootPhase::AfterFirstScene);
        // As the window runs: loads wait for the pictures decoding on the workers, and builds
        // are spread over frames.
        engine.scenes().SetLoadGate([] { return engine::ResourcePrefetch::Idle(); });
        engine.scenes().SetSpreadsBuilds(true);
        engine.AddFramePhase(engine::FramePhase::BeforeUpdate, [] {
            engine::ResourcePrefetch::Finish(engine::ResourcePrefetch::FrameBudget);
        });
        Frames run{engine};
        menu = Median(run.Run(30));
        auto* controller = engine.scenes().FindFirstObjectOfType<kv::MainMenuController>();
        if (controller == nullptr) {
            state.SkipWithError("the menu has no controller");
            break;
        }
        {
            // As a click does it: inside the frame, so the load starts at the next one.
            engine::Engine::HandlerScope click;
            controller->Continue();
        }
        const auto tapped = Clock::now();
        std::vector<double> during;
        // Frames here take far less than the 1/60 s they stand for (no vsync), so the wait is
        // bounded by the clock, not by a count of frames.
        while (!StreetStanding(engine) && Clock::now() - tapped < std::chrono::seconds(20))
            during.push_back(run.Step());
        change = std::chrono::duration<double, std::milli>(Clock::now() - tapped).count();
        if (!StreetStanding(engine)) {
            state.SkipWithError("the street did not come");
            break;
        }
        worst = during.empty() ? 0 : *std::max_element(during.begin(), during.end());
        if (first < 0)
            first = worst;
        frames = static_cast<double>(during.size());
        street = Median(run.Run(60));
        engine.SendQuit();
        engine::ResourcePrefetch::Forget();
    }
    engine::ResourcePrefetch::Forget();
    engine::Resources::ClearCache();
    engine::SetPersistentDataPath("");
    state.counters["worstFrameMs"] = worst;
    state.counters["firstWorstFrameMs"] = first;
    state.counters["menuFrameMs"] = menu;
    state.counters["streetFrameMs"] = street;
    state.counters["changeMs"] = change;
    state.counters["changeFrames"] = frames;
}
BENCHMARK(BM_SceneChangeWorstFrame)->Iterations(3)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
