// A street frame with a shop window open beside the same frame with the windows built but
// closed, in the same run: the eatery's menu (eleven rows with their dish pictures) and the
// kiosk over all 132 rows of its index, each opened as the player opens it. Each iteration is one
// whole engine frame of 1/60 s, the UI layout and draw list included; pictures have no textures
// here, so the game's cost is measured. Floor: BM_ShopStreetWindowsClosed.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/files/FileSystem.h"
#include "engine/files/MemoryFileSystem.h"
#include "engine/render/FontProvider.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UiSystem.h"
#include "engine/world/Rigidbody2D.h"
#include "game/core/save/LifeSaveStore.h"
#include "game/core/session/LifeGameSession.h"
#include "game/player/locomotion/PlayerLocomotion2D.h"
#include "game/player/places/LocationInteraction2D.h"
#include "game/player/places/LocationPoint2D.h"
#include "game/scenes/GamePlay.h"
#include "game/shops/kelontong/KelontongUI.h"
#include "game/shops/warteg/WartegUI.h"
#include "tests/support/MemoryDataFolder.h"
#include "tests/support/MemoryGamePlay.h"

namespace {

enum class Shown { None, Eatery, Kiosk };

struct ShopStreet {
    explicit ShopStreet(Shown shown) {
        engine::Screen::SetSize(1600, 900);
        engine::SetBuiltinFont(nullptr);
        kv_test::MemoryDataFolder::Use(files);
        engine::Time::SetFixedDeltaTime(0.02f);
        kv::RentalGameState life;
        life.nickname = "Bayu";
        kv::LifeSaveStore::Default().Save(life, true);
        kv_test::RegisterGameScenes(engine.scenes());
        engine.scenes().LoadScene(kv::GamePlay::SceneName);
        engine.Step(1.0 / 60);
        engine::Scene& scene = *engine.scenes().activeScene();
        for (kv::WartegUI* w : scene.FindObjectsOfType<kv::WartegUI>(true))
            if (w->Serves("Warteg"))
                warteg = w;
        kiosk = scene.FindFirstObjectOfType<kv::KelontongUI>(true);
        if (shown != Shown::None)
            OpenAt(scene, shown == Shown::Eatery ? "Warteg" : "WarungKelontong");
        // Past the entry motion, so the steady frame of a window that stays open is measured.
        for (int i = 0; i < 40; ++i)
            Frame();
    }
    // As the player opens a place: standing by its keeper, through the street's dispatcher.
    void OpenAt(engine::Scene& scene, const std::string& id) {
        auto* player = scene.FindFirstObjectOfType<kv::PlayerLocomotion2D>();
        auto* dispatcher = kv::LocationInteraction2D::FindInScene(&scene);
        for (kv::LocationPoint2D* place : scene.FindObjectsOfType<kv::LocationPoint2D>()) {
            if (place->Id() != id || player == nullptr || dispatcher == nullptr)
                continue;
            const engine::Vec3 at = place->transform().position();
            player->Body()->SetPosition({at.x, player->Body()->position().y});
            engine.Step(1.0 / 60);
            dispatcher->OpenCurrent();
        }
    }
    ~ShopStreet() { kv_test::MemoryDataFolder::Leave(engine); }
    // One frame of 1/60 s as the window runs it: the step renders the draw list itself.
    void Frame() {
        engine.Step(1.0 / 60);
        benchmark::DoNotOptimize(ui.drawList());
    }
    engine::MemoryFileSystem files;
    engine::Engine engine;
    engine::UiSystem ui{engine};
    kv::WartegUI* warteg = nullptr;
    kv::KelontongUI* kiosk = nullptr;
};

void BM_ShopStreetWindowsClosed(benchmark::State& state) {
    ShopStreet street(Shown::None);
    for (auto _ : state)
        street.Frame();
}
BENCHMARK(BM_ShopStreetWindowsClosed);

void BM_ShopStreetEateryMenuOpen(benchmark::State& state) {
    ShopStreet street(Shown::Eatery);
    if (!street.warteg->IsOpen()) {
        state.SkipWithError("the menu did not open");
        return;
    }
    for (auto _ : state)
        street.Frame();
}
BENCHMARK(BM_ShopStreetEateryMenuOpen);

void BM_ShopStreetKioskOpen(benchmark::State& state) {
    ShopStreet street(Shown::Kiosk);
    if (!street.kiosk->IsOpen()) {
        state.SkipWithError("the kiosk did not open");
        return;
    }
    for (auto _ : state)
        street.Frame();
}
BENCHMARK(BM_ShopStreetKioskOpen);

}  // namespace
