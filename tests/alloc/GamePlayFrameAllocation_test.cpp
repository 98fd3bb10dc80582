// A steady frame of "GamePlay" (the life lived by the frame, the HUD texts, the night shade,
// the UI laid out and drawn) must not touch the heap; only the autosave may, every 10 seconds.

#include <gtest/gtest.h>

#include "CountingNew.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/files/FileSystem.h"
#include "engine/files/MemoryFileSystem.h"
#include "engine/input/Input.h"
#include "engine/render/FontProvider.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UiSystem.h"
#include "game/core/menus/MainMenuController.h"
#include "game/core/session/LifeGameSession.h"
#include "game/player/effects/PlayerFlySwarm.h"
#include "game/player/effects/PlayerSmoking.h"
#include "game/player/locomotion/PlayerLocomotion2D.h"
#include "game/scenes/GamePlay.h"
#include "game/scenes/MainMenuScene.h"
#include "tests/support/MemoryDataFolder.h"

namespace {

class GamePlayWorld {
public:
    GamePlayWorld() {
        engine::Screen::SetSize(1600, 900);
        engine::SetBuiltinFont(nullptr);
        engine::Time::SetTimeScale(1.0f);
        kv_test::MemoryDataFolder::Use(files);
        engine.scenes().RegisterScene("GamePlay", [](engine::Scene& s) { kv::GamePlay::Build(s); });
        engine.scenes().RegisterScene("MainMenu",
                                      [](engine::Scene& s) { kv::MainMenuScene::Build(s); });
    }
    void Load(const char* scene) { engine.scenes().LoadScene(scene); }
    ~GamePlayWorld() { kv_test::MemoryDataFolder::Leave(engine); }
    GamePlayWorld(const GamePlayWorld&) = delete;
    GamePlayWorld& operator=(const GamePlayWorld&) = delete;

    // Frames of `dt` for `seconds` of real time.
    void Run(double seconds, double dt) {
        for (double t = 0; t < seconds - 1e-9; t += dt)
            engine.Step(dt);
    }

    engine::MemoryFileSystem files;
    engine::Engine engine;
    engine::Input input;
    engine::UiSystem ui{engine, input};
};

TEST(GamePlayFrameAllocationTest, FramesBetweenAutosavesDoNotAllocate) {
    GamePlayWorld world;
    world.Load("GamePlay");
    // Warm up: starts, the first layout and draw, text meshes at their size, the first save.
    world.Run(1.0, 1.0 / 60);
    long allocations = 0;
    {
        // Up to 9 s: the clock's minute turns three times, the meters move; no autosave yet.
        kv_alloc::CountAllocations count;
        world.Run(8.0, 1.0 / 60);
        allocations = count.Count();
    }
    EXPECT_EQ(allocations, 0);
    kv::LifeGameSession* session =
        kv::LifeGameSession::FindInScene(world.engine.scenes().activeScene());
    ASSERT_NE(session, nullptr);
    EXPECT_GT(session->State().gameSeconds, 200.0) << "the clock ran";
}

// The player walks along the street smoking, with a full swarm of flies: the puffs come from
// their pool, the flies' mesh is rewritten in place, the label and the cigarette follow him.
TEST(GamePlayFrameAllocationTest, WalkingSmokingWithFliesDoesNotAllocate) {
    GamePlayWorld world;
    world.Load("GamePlay");
    world.Run(0.1, 1.0 / 60);
    kv::LifeGameSession* session =
        kv::LifeGameSession::FindInScene(world.engine.scenes().activeScene());
    ASSERT_NE(session, nullptr);
    session->State().gameSeconds = 80 * 3600.0;  // 80 hours unwashed: 64 flies
    session->State().cigarettes.sticks[0] = 2;
    auto* smoking = world.engine.scenes().FindFirstObjectOfType<kv::PlayerSmoking>();
    auto* flies = world.engine.scenes().FindFirstObjectOfType<kv::PlayerFlySwarm>();
    ASSERT_NE(smoking, nullptr);
    ASSERT_NE(flies, nullptr);
    smoking->SetActive(true);
    auto* player = world.engine.scenes().FindFirstObjectOfType<kv::PlayerLocomotion2D>();
    ASSERT_NE(player, nullptr);
    // The right arrow held down. The movement reads the process's main input, which this
    // world's UI does not drive: its frames are begun here.
    engine::Input& keys = engine::Input::Main();
    keys.SetKeyboardPresent(true);
    keys.InjectKey(engine::Key::Right, true);
    auto walk = [&](double seconds) {
        for (double t = 0; t < seconds - 1e-9; t += 1.0 / 60) {
            keys.BeginFrame();
            world.engine.Step(1.0 / 60);
        }
    };
    // Warm up: the swarm is built, the pool's puffs have all started once.
    walk(4.0);
    long allocations = 0;
    {
        kv_alloc::CountAllocations count;
        walk(4.0);
        allocations = count.Count();
    }
    keys.InjectReleaseAll();
    keys.BeginFrame();
    EXPECT_EQ(allocations, 0);
    EXPECT_TRUE(smoking->IsShowingSmoking());
    EXPECT_GT(smoking->VisiblePuffs(), 10);
    EXPECT_EQ(flies->VisibleCount(), 64);
    EXPECT_GT(player->transform().position().x, -14.4f + 15.0f) << "he walked";
}

// The main menu waits for the player: its idle frames allocate nothing either.
TEST(GamePlayFrameAllocationTest, TheIdleMainMenuDoesNotAllocate) {
    GamePlayWorld world;
    world.Load("MainMenu");
    world.Run(1.0, 1.0 / 60);
    ASSERT_NE(world.engine.scenes().FindFirstObjectOfType<kv::MainMenuController>(), nullptr);
    long allocations = 0;
    {
        kv_alloc::CountAllocations count;
        world.Run(5.0, 1.0 / 60);
        allocations = count.Count();
    }
    EXPECT_EQ(allocations, 0);
}

}  // namespace
