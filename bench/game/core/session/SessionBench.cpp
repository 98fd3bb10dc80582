// Frames of the "GamePlay" scene: the life advanced by the frame, the HUD, the shade and the
// charm gauge refreshed. Saves go to a data directory in memory.
#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/files/FileSystem.h"
#include "engine/files/MemoryFileSystem.h"
#include "engine/render/FontProvider.h"
#include "engine/ui/Screen.h"
#include "game/core/session/LifeGameSession.h"
#include "game/scenes/GamePlay.h"

namespace {

struct World {
    World() {
        engine::Screen::SetSize(1600, 900);
        engine::SetBuiltinFont(nullptr);
        engine::SetSharedFileSystem(&files);
        engine::SetPersistentDataPath("/data");
        files.CreateDirectories("/data");
        engine.scenes().RegisterScene("GamePlay", [](engine::Scene& s) { kv::GamePlay::Build(s); });
        engine.scenes().LoadScene("GamePlay");
        engine.Step(1.0 / 60);
        session = kv::LifeGameSession::FindInScene(engine.scenes().activeScene());
    }
    ~World() {
        engine.scenes().UnloadAll();
        engine::SetSharedFileSystem(nullptr);
        engine::SetPersistentDataPath("");
    }
    engine::MemoryFileSystem files;
    engine::Engine engine;
    kv::LifeGameSession* session = nullptr;
};

// Refresh alone, as every window calls it after a change and the controller every frame.
void BM_SessionRefresh(benchmark::State& state) {
    World w;
    for (auto _ : state) {
        w.session->Refresh();
    }
}
BENCHMARK(BM_SessionRefresh);

// The controller's own frame: one frame of life at 24x, then the refresh.
void BM_SessionFrameLife(benchmark::State& state) {
    World w;
    for (auto _ : state) {
        w.session->AdvanceActivity(1.0 / 60);
        w.session->Refresh();
        if (w.session->State().vitals.IsDead())
            w.session->State().vitals = kv::PlayerVitals();
    }
}
BENCHMARK(BM_SessionFrameLife);

// A whole engine frame of the scene at 120 frames a second, on average with the autosave that
// comes every 1,200 frames.
void BM_GamePlayEngineFrame(benchmark::State& state) {
    World w;
    for (auto _ : state) {
        w.engine.Step(1.0 / 120);
        if (w.session->State().vitals.IsDead())
            w.session->State().vitals = kv::PlayerVitals();
    }
}
BENCHMARK(BM_GamePlayEngineFrame);

}  // namespace
