#pragma once
// The game-day benchmarks' run of the whole game: `kalvanor --headless --script` as the player's
// machine would start it, through the game's own launcher and scenes, on a scratch data
// directory that holds the life the scenarios' "well-off" fixture prepares.

#include <filesystem>
#include <string>
#include <utility>

#include "engine/sdl/SdlLauncher.h"
#include "game/core/life/RentalGameState.h"
#include "game/core/save/LifeSaveStore.h"
#include "game/scenes/SceneRegistry.h"

namespace kv {

class HeadlessDayRun {
public:
    // Plays `script` from a data directory under `work`; the directory goes with the run.
    HeadlessDayRun(std::filesystem::path work, const std::filesystem::path& script)
        : work_(std::move(work)) {
        options_.headless = true;
        options_.script = script.string();
        options_.dataDir = Data().string();
        setup_.registerScenes = [] { RegisterScenes(); };
    }
    ~HeadlessDayRun() { std::filesystem::remove_all(work_); }
    HeadlessDayRun(const HeadlessDayRun&) = delete;
    HeadlessDayRun& operator=(const HeadlessDayRun&) = delete;

    // Each run starts from the saved life alone: nothing the last one wrote is left. Outside
    // the timing.
    void Reset() const {
        std::filesystem::remove_all(work_);
        std::filesystem::create_directories(Data());
        RentalGameState life;
        life.savedScene = "GamePlay";
        life.nickname = "Dimas";
        life.money = 200'000;
        LifeSaveStore store(Data().string());
        store.Save(life, true);
    }
    // False when the script failed a step or the game did not start.
    bool Play() const { return engine::SdlLauncher::Run(options_, setup_) == 0; }

private:
    std::filesystem::path Data() const { return work_ / "data"; }

    std::filesystem::path work_;
    engine::LaunchOptions options_;
    engine::GameSetup setup_;
};

}  // namespace kv
