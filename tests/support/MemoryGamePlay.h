#pragma once
// The "GamePlay" scene running on an engine whose saves go to an in-memory data directory, for
// benchmarks that measure the real scene's frames.

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/files/FileSystem.h"
#include "engine/files/MemoryFileSystem.h"
#include "engine/render/FontProvider.h"
#include "engine/ui/Screen.h"
#include "game/core/session/LifeGameSession.h"
#include "game/scenes/GamePlay.h"

namespace kv_test {

class MemoryGamePlay {
public:
    // Loads the scene and runs its first frame of `firstFrame` seconds (the controller's Start).
    explicit MemoryGamePlay(double firstFrame = 1.0 / 60) {
        engine::Screen::SetSize(1600, 900);
        engine::SetBuiltinFont(nullptr);
        engine::SetSharedFileSystem(&files);
        engine::SetPersistentDataPath("/data");
        files.CreateDirectories("/data");
        engine.scenes().RegisterScene("GamePlay", [](engine::Scene& s) { kv::GamePlay::Build(s); });
        engine.scenes().LoadScene("GamePlay");
        engine.Step(firstFrame);
        session = kv::LifeGameSession::FindInScene(engine.scenes().activeScene());
    }
    ~MemoryGamePlay() {
        engine.scenes().UnloadAll();
        engine::SetSharedFileSystem(nullptr);
        engine::SetPersistentDataPath("");
    }
    MemoryGamePlay(const MemoryGamePlay&) = delete;
    MemoryGamePlay& operator=(const MemoryGamePlay&) = delete;

    engine::MemoryFileSystem files;
    engine::Engine engine;
    kv::LifeGameSession* session = nullptr;
};

}  // namespace kv_test
