// The busiest frame of the outskirts street beside the bare HUD frame, in the same run: the
// player riding his Matic (the bike picture and its two turning wheels), his parked bike and
// three roadside bikes, the HUD with the park button and the fuel gauge. Each iteration is a
// whole engine frame (game logic, fixed steps, the world) plus the UI layout and the draw list.
// Pictures have no textures here: the cost measured is the game's, not the rasterizer's.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/files/FileSystem.h"
#include "engine/files/MemoryFileSystem.h"
#include "engine/input/Input.h"
#include "engine/render/FontProvider.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UiSystem.h"
#include "engine/world/Animator.h"
#include "engine/world/Rigidbody2D.h"
#include "engine/world/SpriteRenderer.h"
#include "engine/world/WorldCamera.h"
#include "game/core/save/LifeSaveStore.h"
#include "game/core/session/LifeGameSession.h"
#include "game/player/locomotion/PlayerLocomotion2D.h"
#include "game/player/road/RoadBounds2D.h"
#include "game/scenes/GamePlay.h"

namespace {

using engine::Vec2;

engine::SpritePtr Picture(float w, float h, Vec2 pivot = {0.5f, 0.0f}) {
    return engine::Sprite::Create(nullptr, {0, 0, w, h}, pivot, 200.0f);
}

kv::PlayerMotorSprites::Poses Poses(float w, float h, float pw, float ph) {
    kv::PlayerMotorSprites::Poses p;
    p.moving = Picture(w, h);
    p.stopped = Picture(w, h);
    p.parked = Picture(pw, ph);
    p.damaged = Picture(pw, ph);
    p.rearWheel = {Picture(109, 109, {0.5f, 0.5f}), {-0.6f, 0.27f}, {0.535f, 0.535f}};
    p.frontWheel = {Picture(110, 110, {0.5f, 0.5f}), {0.71f, 0.27f}, {0.54f, 0.54f}};
    return p;
}

std::shared_ptr<kv::PlayerMotorSprites> Pictures() {
    auto set = std::make_shared<kv::PlayerMotorSprites>();
    set->matic = Poses(417, 368, 385, 264);
    set->bebek = Poses(414, 347, 382, 227);
    set->sport = Poses(458, 352, 426, 248);
    set->retro = Poses(386, 353, 354, 233);
    return set;
}

kv::RentalGameState Life(bool bikes) {
    kv::RentalGameState life;
    life.nickname = "Bayu";
    if (!bikes)
        return life;
    life.showroom.maticOwned = 2;
    life.showroom.sportOwned = 1;
    life.showroom.retroOwned = 1;
    life.showroom.lastPurchase = 1;
    life.showroom.motorTank.Refill(3.0);
    // Four more bikes at the roadside while he rides his Matic past them.
    const kv::ShowroomMotor models[] = {kv::ShowroomMotor::Matic, kv::ShowroomMotor::Sport,
                                        kv::ShowroomMotor::Retro, kv::ShowroomMotor::Bebek};
    life.showroom.bebekOwned = 1;
    for (int i = 0; i < 4; ++i) {
        kv::ShowroomAccount::RoadsideMotor r;
        r.model = models[i];
        r.scene = "GamePlay";
        r.position = {-4.0f + 3.5f * i, -2.4f - 0.3f * i};
        life.showroom.roadsideMotors.push_back(r);
    }
    return life;
}

struct Street {
    explicit Street(bool busy) {
        engine::Screen::SetSize(1600, 900);
        engine::SetBuiltinFont(nullptr);
        engine::SetSharedFileSystem(&files);
        engine::SetPersistentDataPath("/data");
        files.CreateDirectories("/data");
        engine::Time::SetFixedDeltaTime(0.02f);
        kv::RentalGameState life = Life(busy);
        kv::LifeSaveStore::Default().Save(life, true);
        engine.scenes().RegisterScene("GamePlay", [](engine::Scene& s) { kv::GamePlay::Build(s); });
        engine.scenes().LoadScene("GamePlay");
        engine.Step(1.0 / 60);
        session = kv::LifeGameSession::FindInScene(engine.scenes().activeScene());
        // The street's own player, given the bike pictures (the bench loads no picture files).
        if (busy) {
            player = engine.scenes().FindFirstObjectOfType<kv::PlayerLocomotion2D>();
            if (player != nullptr) {
                player->SetMotorSprites(Pictures());
                engine::Input::Main().InjectKey(engine::Key::D, true);
            }
        }
    }
    ~Street() {
        engine::Input::Main().InjectReleaseAll();
        engine.scenes().UnloadAll();
        engine::SetSharedFileSystem(nullptr);
        engine::SetPersistentDataPath("");
    }
    void Frame() {
        engine.Step(1.0 / 120);
        ui.Render();
        benchmark::DoNotOptimize(ui.drawList());
        if (player != nullptr && player->Body()->position().x > 8.0f)
            player->Body()->SetPosition({-2.0f, -3.0f});  // ride the same stretch again
        kv::RentalGameState& life = session->State();
        if (life.vitals.IsDead())
            life.vitals = kv::PlayerVitals();
        if (life.showroom.MotorTank().Liters() < 1.0)
            life.showroom.motorTank.Refill(3.0);
    }
    engine::MemoryFileSystem files;
    engine::Engine engine;
    engine::UiSystem ui{engine};
    kv::LifeGameSession* session = nullptr;
    kv::PlayerLocomotion2D* player = nullptr;
};

// Today's GamePlay: the HUD over the street with nobody in it.
void BM_OutskirtsBareHudFrame(benchmark::State& state) {
    Street street(false);
    for (auto _ : state)
        street.Frame();
}
BENCHMARK(BM_OutskirtsBareHudFrame);

void BM_OutskirtsBusiestFrame(benchmark::State& state) {
    Street street(true);
    if (street.player == nullptr || !street.player->IsRidingMotor()) {
        state.SkipWithError("the player does not ride");
        return;
    }
    for (auto _ : state)
        street.Frame();
}
BENCHMARK(BM_OutskirtsBusiestFrame);

}  // namespace
