// The scene change behind "Lanjutkan" on the main menu, as the window lives it: the headless
// backend's texture store (keeping only drawn pictures, as the window's) and picture loaders,
// the menu's frames, the tap, then frames of 1/60 s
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
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Boot.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/files/FileSystem.h"
#include "engine/input/Input.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/resources/ResourcePrefetch.h"
#include "engine/resources/Resources.h"
#include "engine/sdl/SdlHeadlessBackend.h"
#include "engine/sdl/SdlTextureStore.h"
#include "engine/ui/UiSystem.h"
#include "game/core/life/AreaTable.h"
#include "game/core/life/RentalGameState.h"
#include "game/core/menus/MainMenuController.h"
#include "game/core/save/LifeSaveStore.h"
#include "game/core/session/LifeGameSession.h"
#include "game/player/travel/OjekTravelUI.h"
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

// The life controller of the active scene has taken the record, no loading card lies over it and
// it has finished waking; the menu has no life controller.
bool Standing(engine::Engine& engine, std::string_view name) {
    engine::Scene* scene = engine.scenes().activeScene();
    if (scene == nullptr || scene->name() != name || scene->waking())
        return false;
    if (engine.scenes().FindFirstObjectOfType<kv::TravelLoadingPanel>() != nullptr)
        return false;
    const kv::LifeGameSession* session = kv::LifeGameSession::FindInScene(scene);
    return name == kv::areas::MainMenu || (session != nullptr && session->ArrivalInitialized());
}

void PrepareLife(const std::string& dir) {
    kv::RentalGameState life;
    life.savedScene = kv::GamePlay::SceneName;
    life.nickname = "Dimas";
    life.money = 200'000;
    // Paid up, so that his room's door opens.
    life.phase = kv::RentalPhase::SettledUntilNextBill;
    life.deadline = -1;
    life.gameSeconds = life.nextBill - 3 * kv::RentalGameState::DaySeconds;
    kv::LifeSaveStore(dir).Save(life, true);
}

// One game as the window runs it, on the headless backend: the main menu up, loads waiting for
// the pictures decoding on the workers, builds spread over frames, uploads within the frame's
// budget and the cache letting go of what the scene left behind. Every picture is decoded anew.
class WindowGame {
public:
    explicit WindowGame(const std::string& dir) {
        PrepareLife(dir);
        engine::Resources::ClearCache();
        kv::RegisterScenes();
        engine::Boot::Run(engine::BootPhase::BeforeFirstScene);
        engine_.scenes().LoadScene("MainMenu");
        engine::Boot::Run(engine::BootPhase::AfterFirstScene);
        engine_.scenes().SetLoadGate([] { return engine::ResourcePrefetch::Idle(); });
        engine_.scenes().SetSpreadsBuilds(true);
        engine_.AddFramePhase(engine::FramePhase::BeforeUpdate, [] {
            engine::ResourcePrefetch::Finish(engine::ResourcePrefetch::FrameBudget);
        });
        engine_.scenes().SubscribeSceneLoaded([](engine::Scene&, engine::LoadSceneMode) {
            engine::ResourcePrefetch::Forget();
            engine::Resources::ReleaseUnused<engine::Sprite>();
            engine::Resources::ReleaseUnused<engine::Texture>();
        });
    }
    ~WindowGame() {
        engine_.SendQuit();
        engine::ResourcePrefetch::Forget();
    }
    WindowGame(const WindowGame&) = delete;
    WindowGame& operator=(const WindowGame&) = delete;

    engine::Engine& engine() { return engine_; }
    Frames& frames() { return frames_; }

    // Runs `ask` inside a frame, as a click does, then frames until `scene` stands (at most 20 s
    // of wall time: frames here take far less than the 1/60 s they stand for, no vsync). The
    // frames of the change, or none when it never stood.
    std::vector<double> Change(const std::function<void()>& ask, std::string_view scene) {
        {
            engine::Engine::HandlerScope click;
            ask();
        }
        const auto asked = Clock::now();
        std::vector<double> during;
        while (!Standing(engine_, scene) && Clock::now() - asked < std::chrono::seconds(20))
            during.push_back(frames_.Step());
        changeMs_ = std::chrono::duration<double, std::milli>(Clock::now() - asked).count();
        if (!Standing(engine_, scene))
            during.clear();
        return during;
    }
    double changeMs() const { return changeMs_; }

    // From the menu to the street behind "Lanjutkan".
    std::vector<double> ContinueToStreet() {
        auto* controller = engine_.scenes().FindFirstObjectOfType<kv::MainMenuController>();
        if (controller == nullptr)
            return {};
        return Change([controller] { controller->Continue(); }, kv::GamePlay::SceneName);
    }

private:
    engine::Engine engine_;
    engine::UiSystem ui_{engine_, engine::Input::Main()};
    Frames frames_{engine_};
    double changeMs_ = 0;
};

double Worst(const std::vector<double>& frames) {
    return frames.empty() ? 0 : *std::max_element(frames.begin(), frames.end());
}

struct KeepsDrawnOnly {
    KeepsDrawnOnly() { Store().KeepDrawnOnly(true); }
    ~KeepsDrawnOnly() { Store().KeepDrawnOnly(false); }
    KeepsDrawnOnly(const KeepsDrawnOnly&) = delete;
    KeepsDrawnOnly& operator=(const KeepsDrawnOnly&) = delete;
    static engine::SdlTextureStore& Store() {
        return dynamic_cast<engine::SdlTextureStore&>(engine::Textures());
    }
};

struct Session {
    explicit Session(const kv_test::ScratchDir& dir) {
        engine::SetPersistentDataPath(dir.path());
        engine::Boot::Run(engine::BootPhase::AtRegistration);
    }
    ~Session() {
        engine::ResourcePrefetch::Forget();
        engine::Resources::ClearCache();
        engine::SetPersistentDataPath("");
    }
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;
    engine::SdlHeadlessBackend backend{1600, 900};
    // Its store keeps as textures only what is drawn, as the window's does: the player's flat
    // sheet, drawn only when his 3D look is missing, is then never made (a 16 ms frame here).
    KeepsDrawnOnly drawnOnly;
};

void BM_SceneChangeWorstFrame(benchmark::State& state) {
    kv_test::ScratchDir dir;
    Session session(dir);
    double worst = 0, first = -1, menu = 0, street = 0, change = 0, frames = 0;
    for (auto _ : state) {
        WindowGame game(dir.path());
        menu = Median(game.frames().Run(30));
        const std::vector<double> during = game.ContinueToStreet();
        if (during.empty()) {
            state.SkipWithError("the street did not come");
            break;
        }
        change = game.changeMs();
        worst = Worst(during);
        if (first < 0)
            first = worst;
        frames = static_cast<double>(during.size());
        street = Median(game.frames().Run(60));
    }
    state.counters["worstFrameMs"] = worst;
    state.counters["firstWorstFrameMs"] = first;
    state.counters["menuFrameMs"] = menu;
    state.counters["streetFrameMs"] = street;
    state.counters["changeMs"] = change;
    state.counters["changeFrames"] = frames;
}
BENCHMARK(BM_SceneChangeWorstFrame)->Iterations(3)->UseRealTime()->Unit(benchmark::kMillisecond);

// The changes a player makes from the street, each as the game asks for it: an ojek trip to
// "Perumahan" and to the U-turn road, the door of his rented room, and the settings' way back to
// the menu (a save, then the load). The street comes first behind "Lanjutkan" and stands for a
// second; worstFrameMs is then the longest main-thread frame from the ask until the new scene
// stands (its card gone, its life controller ready), at the last of three runs, beside
// streetFrameMs and arrivalFrameMs, the median frames of the street before and of the scene
// after. Goal: no frame of the change over 16 ms.
struct Destination {
    const char* scene;
    std::function<void()> ask;
};

Destination DestinationOf(std::int64_t index) {
    using kv::TravelLoadingKind;
    switch (index) {
        case 0:
            return {kv::areas::Residential, [] {
                        kv::TravelLoadingPanel::TryStart(kv::areas::Residential,
                                                         TravelLoadingKind::Ojek, nullptr);
                    }};
        case 1:
            return {kv::areas::Metropolitan, [] {
                        kv::TravelLoadingPanel::TryStart(kv::areas::Metropolitan,
                                                         TravelLoadingKind::Ojek, nullptr);
                    }};
        case 2:
            return {kv::areas::Room, [] {
                        auto* session = engine::FindFirstObjectOfType<kv::LifeGameSession>();
                        kv::OjekTravelUI::TryLoadRentalRoom(session, kv::areas::Room, nullptr);
                    }};
        default:
            return {kv::areas::MainMenu, [] {
                        auto* session = engine::FindFirstObjectOfType<kv::LifeGameSession>();
                        if (session != nullptr && session->TrySave())
                            engine::SceneManager::Get().LoadScene(kv::areas::MainMenu);
                    }};
    }
}

void BM_SceneChangeFromStreet(benchmark::State& state) {
    const Destination to = DestinationOf(state.range(0));
    kv_test::ScratchDir dir;
    Session session(dir);
    double worst = 0, street = 0, arrival = 0, change = 0, frames = 0;
    for (auto _ : state) {
        WindowGame game(dir.path());
        game.frames().Run(30);
        if (game.ContinueToStreet().empty()) {
            state.SkipWithError("the street did not come");
            break;
        }
        street = Median(game.frames().Run(60));
        const std::vector<double> during = game.Change(to.ask, to.scene);
        if (during.empty()) {
            state.SkipWithError("the scene did not come");
            break;
        }
        change = game.changeMs();
        worst = Worst(during);
        frames = static_cast<double>(during.size());
        arrival = Median(game.frames().Run(60));
    }
    state.SetLabel(to.scene);
    state.counters["worstFrameMs"] = worst;
    state.counters["streetFrameMs"] = street;
    state.counters["arrivalFrameMs"] = arrival;
    state.counters["changeMs"] = change;
    state.counters["changeFrames"] = frames;
}
BENCHMARK(BM_SceneChangeFromStreet)
    ->DenseRange(0, 3)
    ->Iterations(3)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
