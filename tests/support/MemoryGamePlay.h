#pragma once
// The "GamePlay" scene running on an engine whose saves go to an in-memory data directory, for
// benchmarks that measure the real scene's frames. The scene is built as the game builds it:
// through the scene registry, with every part registered for it (the places and their keepers,
// the shop windows, the sleep popup, the profile and the game-over card).

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/files/FileSystem.h"
#include "engine/files/MemoryFileSystem.h"
#include "engine/render/FontProvider.h"
#include "engine/ui/Screen.h"
#include "game/core/session/LifeGameSession.h"
#include "game/scenes/GamePlay.h"
#include "game/scenes/SceneRegistry.h"
#include "tests/support/MemoryDataFolder.h"

namespace kv_test {

// Every scene of the game, with its parts, registered with `scenes` as the executable does.
inline void RegisterGameScenes(engine::SceneManager& scenes) {
    kv::SceneRegistry::Add(kv::GamePlay::SceneName, kv::GamePlay::Build);
    kv::SceneRegistry::RegisterAll(scenes);
}

class MemoryGamePlay {
public:
    // Loads the scene and runs its first frame of `firstFrame` seconds (the controller's Start).
    explicit MemoryGamePlay(double firstFrame = 1.0 / 60) {
        engine::Screen::SetSize(1600, 900);
        engine::SetBuiltinFont(nullptr);
        kv_test::MemoryDataFolder::Use(files);
        RegisterGameScenes(engine.scenes());
        engine.scenes().LoadScene(kv::GamePlay::SceneName);
        engine.Step(firstFrame);
        session = kv::LifeGameSession::FindInScene(engine.scenes().activeScene());
    }
    ~MemoryGamePlay() { kv_test::MemoryDataFolder::Leave(engine); }
    MemoryGamePlay(const MemoryGamePlay&) = delete;
    MemoryGamePlay& operator=(const MemoryGamePlay&) = delete;

    engine::MemoryFileSystem files;
    engine::Engine engine;
    kv::LifeGameSession* session = nullptr;
};

}  // namespace kv_test
