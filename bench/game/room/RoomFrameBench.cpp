// Frames of the rented room with the UI laid out and the draw list built (no backend): the
// kitchen closed, the cooking game open at a boil (bubbles, flame tongues, the boil clock), and
// the regulator game open, all in one run so that the two open panels stand beside their floor.
#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/files/FileSystem.h"
#include "engine/files/MemoryFileSystem.h"
#include "engine/render/FontProvider.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UiSystem.h"
#include "engine/world/Rigidbody2D.h"
#include "game/core/life/RentalGameState.h"
#include "game/core/save/LifeSaveStore.h"
#include "game/core/session/LifeGameSession.h"
#include "game/player/locomotion/PlayerLocomotion2D.h"
#include "game/room/interior/KontrakanInterior.h"
#include "game/room/kitchen/KitchenPanel.h"
#include "game/scenes/CityAreaScenes.h"
#include "tests/support/MemoryDataFolder.h"

namespace {

// Each bench builds its own Room, which writes a save into an in-memory file system, loads the
// room scene and stands the player at the stove. Boil or Regulator may then bring up a panel, and
// the timed loop calls Frame alone, so setup is not measured. The save has to be written before
// LoadScene, and the session and room pointers are looked up only once the scene has been stepped.
constexpr double kFrame = 1.0 / 120;

struct Room {
    Room() {
        engine::Screen::SetSize(1600, 900);
        engine::SetBuiltinFont(nullptr);
        kv_test::MemoryDataFolder::Use(files);
        kv::RentalGameState life;
        life.nickname = "Joko";
        life.phase = kv::RentalPhase::SettledUntilNextBill;
        life.deadline = -1;
        // Three whole days before the bill, which leaves room for the 600 game seconds that Boil
        // skips.
        life.gameSeconds = life.nextBill - 3 * kv::RentalGameState::DaySeconds;
        life.savedScene = kv::RentalGameState::RoomScene;
        life.kitchen.usesIngredientUnits = true;
        life.kitchen.ingredients = {1000, 1000, 10, 10, 100};
        kv::LifeSaveStore("/data", files, [](const std::string&) {}).Save(life, true);
        engine.scenes().RegisterScene(kv::CityAreaScenes::RoomScene,
                                      [](engine::Scene& s) { kv::CityAreaScenes::BuildRoom(s); });
        engine.scenes().LoadScene(kv::CityAreaScenes::RoomScene);
        engine.Step(kFrame);
        engine.Step(kFrame);
        session = kv::LifeGameSession::FindInScene(engine.scenes().activeScene());
        room = engine.scenes().FindFirstObjectOfType<kv::KontrakanInterior>();
        // At the stove.
        if (auto* walker = engine.scenes().FindFirstObjectOfType<kv::PlayerLocomotion2D>()) {
            const engine::Vec3 at = room->stove->transform().position();
            // Body and transform are both moved, so physics and scene agree on where the player
            // stands.
            walker->Body()->SetPosition({at.x, at.y});
            walker->transform().SetPosition(at);
        }
        Frame();
    }
    ~Room() { kv_test::MemoryDataFolder::Leave(engine); }
    void Frame() {
        engine.Step(kFrame);
        // A long run could outlast the player, so fresh vitals keep later frames comparable with
        // the first.
        if (session->State().vitals.IsDead())
            session->State().vitals = kv::PlayerVitals();
    }
    // Three fills with 60 frames after each take 180 frames, or 1.5 s at 1/120 s a frame. Only
    // then is the stove lit and the game clock moved on 600 s, so the water heats without
    // simulating that time.
    void Boil() {
        room->Interact();
        kv::KitchenPanel& k = *room->Kitchen();
        for (int i = 0; i < 3; ++i) {
            k.FillRecipeWater();
            for (int f = 0; f < 60; ++f)
                Frame();
        }
        k.LightRecipeStove();
        session->State().gameSeconds += 600;
        Frame();
    }
    void Regulator() {
        room->Interact();
        // Interact is followed by closing the recipe, so the cylinder is moved with the recipe out
        // of the way.
        room->Kitchen()->CloseRecipe();
        room->Kitchen()->MoveCylinder();
        Frame();
    }

    // Members are destroyed in reverse order: ui goes before the engine it refers to, and the
    // files outlive both.
    engine::MemoryFileSystem files;
    engine::Engine engine;
    engine::UiSystem ui{engine};
    kv::LifeGameSession* session = nullptr;
    kv::KontrakanInterior* room = nullptr;
};

void BM_RoomFramePanelClosed(benchmark::State& state) {
    Room r;
    for (auto _ : state)
        r.Frame();
}
BENCHMARK(BM_RoomFramePanelClosed);

void BM_RoomFrameCookingAtBoil(benchmark::State& state) {
    Room r;
    r.Boil();
    // Guards against timing a pot that is not boiling; after SkipWithError the loop below runs no
    // iterations, so no return is needed.
    if (!r.room->Kitchen()->Batch().Boiling(r.session->State().gameSeconds))
        state.SkipWithError("the pot does not boil");
    for (auto _ : state)
        r.Frame();
}
BENCHMARK(BM_RoomFrameCookingAtBoil);

void BM_RoomFrameRegulatorGame(benchmark::State& state) {
    Room r;
    r.Regulator();
    if (!r.room->Kitchen()->RegulatorShown())
        state.SkipWithError("the regulator game did not open");
    for (auto _ : state)
        r.Frame();
}
BENCHMARK(BM_RoomFrameRegulatorGame);

}  // namespace
