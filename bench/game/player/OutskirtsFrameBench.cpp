// The busiest frame of the outskirts street beside the bare HUD frame, in the same run. Busiest:
// the player riding his Matic (the bike picture and its two turning wheels) past the
// motorbike-taxi base, where the drivers' cigarettes puff, with 64 flies around him (80 hours
// unwashed), four of his other bikes at the roadside, the whole street's scenery and the HUD
// with the park button and the fuel gauge. Bare: the HUD alone, every root of the world off.
// Each iteration is one whole engine frame of 1/60 s (game logic, fixed steps, the world, the UI
// layout and the draw list the step renders), the 3D captures on the pool. Goal: the busiest
// frame's main-thread CPU within 1 ms; its floor is the bare frame of the same run.
//
// Pictures are the game's own files read for their size only: every sprite is there, with a
// texture of its size and no pixels, so the cost measured is the game's, not a rasterizer's.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <regex>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/files/FileSystem.h"
#include "engine/files/MemoryFileSystem.h"
#include "engine/input/Input.h"
#include "engine/render/FontProvider.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UiSystem.h"
#include "engine/world/Rigidbody2D.h"
#include "engine/world/SpriteRenderer.h"
#include "engine/world/SpriteSheet.h"
#include "game/core/save/LifeSaveStore.h"
#include "game/core/session/LifeGameSession.h"
#include "game/player/effects/CigaretteSmoke.h"
#include "game/player/effects/PlayerFlySwarm.h"
#include "game/player/locomotion/PlayerLocomotion2D.h"
#include "game/player/parking/PlayerMotorParking.h"
#include "game/scenes/GamePlay.h"
#include "game/scenes/SceneRegistry.h"
#include "tests/support/HudOnlyScene.h"
#include "tests/support/MemoryDataFolder.h"

namespace {

using engine::Vec2;

// The stretch he rides to and fro: the motorbike-taxi base stands at 41.6.
constexpr float kRideFrom = 34.0f;
constexpr float kRideTo = 50.0f;
// The cigarette of the first driver waiting at the base, and how often it puffs (a smoker's).
constexpr engine::Vec3 kDriverCigarette{41.1f, -0.05f, 0.0f};
constexpr float kPuffSeconds = 0.12f;
constexpr double kFrame = 1.0 / 60;

// ---- pictures of the right size without pixels (only while a street of this file is up)

bool g_sizedPictures = false;

// The size an SVG drawing declares in its root element.
bool DrawingSize(const std::string& svg, int& w, int& h) {
    static const std::regex width(R"re(<svg[^>]*\swidth="([0-9.]+))re");
    static const std::regex height(R"re(<svg[^>]*\sheight="([0-9.]+))re");
    std::smatch mw;
    std::smatch mh;
    if (!std::regex_search(svg, mw, width) || !std::regex_search(svg, mh, height))
        return false;
    w = static_cast<int>(std::atof(mw[1].str().c_str()));
    h = static_cast<int>(std::atof(mh[1].str().c_str()));
    return w > 0 && h > 0;
}

engine::TexturePtr SizedTexture(const engine::ResourceFile& file) {
    int w = 0;
    int h = 0;
    if (!g_sizedPictures || !DrawingSize(file.bytes, w, h))
        return nullptr;
    engine::TextureDesc desc;
    desc.name = file.path;
    desc.width = w;
    desc.height = h;
    engine::TextureStore& store = engine::Textures();
    return std::make_shared<engine::Texture>(&store, store.Create(desc, nullptr), desc);
}

void RegisterSizedPictures() {
    static const bool registered = [] {
        engine::Resources::RegisterLoader<engine::Texture>({".svg"}, SizedTexture);
        engine::Resources::RegisterLoader<engine::Sprite>(
            {".svg"}, [](const engine::ResourceFile& file) -> engine::SpritePtr {
                engine::TexturePtr texture = SizedTexture(file);
                if (!texture)
                    return nullptr;
                const engine::Rect whole{0, 0, static_cast<float>(texture->Width()),
                                         static_cast<float>(texture->Height())};
                return engine::Sprite::Create(texture, whole, {0.5f, 0.5f}, 100.0f);
            });
        return true;
    }();
    (void)registered;
}

// ---- the life and the street

kv::RentalGameState Life(bool busy) {
    kv::RentalGameState life;
    life.nickname = "Bayu";
    if (!busy)
        return life;
    // Three days and more without a bath: the swarm is full.
    life.gameSeconds = 80 * 3600.0;
    life.showroom.maticOwned = 2;
    life.showroom.bebekOwned = 1;
    life.showroom.sportOwned = 1;
    life.showroom.retroOwned = 1;
    life.showroom.lastPurchase = 1;
    life.showroom.motorTank.Refill(3.0);
    // His four other bikes stand at the roadside of the stretch he rides.
    const kv::ShowroomMotor models[] = {kv::ShowroomMotor::Matic, kv::ShowroomMotor::Sport,
                                        kv::ShowroomMotor::Retro, kv::ShowroomMotor::Bebek};
    for (int i = 0; i < 4; ++i) {
        kv::ShowroomAccount::RoadsideMotor r;
        r.model = models[i];
        r.scene = "GamePlay";
        r.offscreenSince = life.gameSeconds;  // left there just now, not stolen yet
        r.position = {37.5f + 3.0f * static_cast<float>(i), -2.7f - 0.3f * static_cast<float>(i)};
        life.showroom.roadsideMotors.push_back(r);
    }
    return life;
}

struct Street {
    explicit Street(bool busy) {
        RegisterSizedPictures();
        g_sizedPictures = true;
        engine::Resources::ClearCache();
        engine::Screen::SetSize(1600, 900);
        engine::SetBuiltinFont(nullptr);
        kv_test::MemoryDataFolder::Use(files);
        engine::Time::SetFixedDeltaTime(0.02f);
        kv::RentalGameState life = Life(busy);
        kv::LifeSaveStore::Default().Save(life, true);
        // The scene as the game builds it: the street, the HUD and every part (sleep and
        // parking, the places, the profile, the game-over card).
        kv::SceneRegistry::Add(kv::GamePlay::SceneName, kv::GamePlay::Build);
        kv::SceneRegistry::RegisterAll(engine.scenes());
        engine.scenes().LoadScene(kv::GamePlay::SceneName);
        engine.Step(1.0 / 60);
        session = kv::LifeGameSession::FindInScene(engine.scenes().activeScene());
        player = engine.scenes().FindFirstObjectOfType<kv::PlayerLocomotion2D>();
        if (busy && player != nullptr) {
            // A rider does not smoke: the puffs in his frame are the waiting drivers'.
            smoke = std::make_unique<kv::CigaretteSmoke>(
                nullptr, engine::LoadSprite("world/street/SmokePuff"), "Driver Smoke", 24);
            player->Body()->SetPosition({kRideFrom, -3.0f});
            engine::Input::Main().SetKeyboardPresent(true);
            engine::Input::Main().InjectKey(engine::Key::D, true);
        }
    }
    ~Street() {
        engine::Input::Main().InjectReleaseAll();
        smoke.reset();  // its objects go with the scene
        kv_test::MemoryDataFolder::Leave(engine);
        g_sizedPictures = false;
        engine::Resources::ClearCache();
    }
    // One frame of 1/60 s as the window runs it: the step renders the draw list itself.
    void Frame() {
        engine.Step(kFrame);
        benchmark::DoNotOptimize(ui.drawList());
    }
    // Rides the same stretch again and again, on a tank that never runs dry.
    void KeepRiding() {
        sincePuff += static_cast<float>(kFrame);
        if (sincePuff >= kPuffSeconds) {
            sincePuff -= kPuffSeconds;
            smoke->Emit(kDriverCigarette, -1.0f, 1.0f);
        }
        smoke->Advance(static_cast<float>(kFrame));
        if (player->Body()->position().x > kRideTo) {
            const float shift = kRideFrom - player->Body()->position().x;
            player->Body()->SetPosition({kRideFrom, -3.0f});
            player->ShiftMotorWorld(shift);
        }
        kv::RentalGameState& life = session->State();
        if (life.vitals.IsDead())
            life.vitals = kv::PlayerVitals();
        if (life.showroom.MotorTank().Liters() < 1.0)
            life.showroom.motorTank.Refill(3.0);
    }
    int Flies() {
        const auto* swarm = engine.scenes().FindFirstObjectOfType<kv::PlayerFlySwarm>();
        return swarm != nullptr ? swarm->VisibleCount() : 0;
    }
    int Puffs() const { return smoke != nullptr ? smoke->VisiblePuffs() : 0; }
    int RoadsideBikesDrawn() {
        const auto* parking = engine.scenes().FindFirstObjectOfType<kv::PlayerMotorParking>(true);
        int n = 0;
        for (int i = 0; parking != nullptr && i < 4; ++i) {
            const engine::SpriteRenderer* bike = parking->RoadsideVisual(i);
            n += bike != nullptr && bike->isActiveAndEnabled() && bike->sprite() != nullptr;
        }
        return n;
    }

    engine::MemoryFileSystem files;
    engine::Engine engine;
    engine::UiSystem ui{engine};
    kv::LifeGameSession* session = nullptr;
    kv::PlayerLocomotion2D* player = nullptr;
    std::unique_ptr<kv::CigaretteSmoke> smoke;
    float sincePuff = 0.0f;
};

// The HUD alone over an empty frame, as "GamePlay" was before the street.
void BM_OutskirtsBareHudFrame(benchmark::State& state) {
    Street street(false);
    engine::Scene& scene = *street.engine.scenes().activeScene();
    kv_test::KeepHudOnly(scene);
    for (auto _ : state) {
        street.Frame();
        if (street.session->State().vitals.IsDead())
            street.session->State().vitals = kv::PlayerVitals();
    }
}
BENCHMARK(BM_OutskirtsBareHudFrame);

void BM_OutskirtsBusiestFrame(benchmark::State& state) {
    Street street(true);
    // A second of riding first: the swarm is up, the puffs are rising, the bikes are drawn.
    for (int i = 0; i < 60 && street.player != nullptr; ++i) {
        street.Frame();
        street.KeepRiding();
    }
    if (street.player == nullptr || !street.player->IsRidingMotor() || street.Flies() != 64 ||
        street.Puffs() == 0 || street.RoadsideBikesDrawn() != 4) {
        state.SkipWithError("the frame is not the busiest one");
        return;
    }
    for (auto _ : state) {
        street.Frame();
        street.KeepRiding();
    }
    state.counters["flies"] = street.Flies();
    state.counters["puffs"] = street.Puffs();
    state.counters["bikes"] = street.RoadsideBikesDrawn();
    state.counters["riding"] = street.player->IsRidingMotor();
}
BENCHMARK(BM_OutskirtsBusiestFrame);

}  // namespace
