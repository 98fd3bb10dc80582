// The outskirts street frame (HUD laid out, draw list built, no backend) with the player walking
// and 12 walkers crossing in view: drawn as 2D sprites, beside the same frame with the player's
// 3D look and 12 3D walkers. "Time" is the frame's wall time, "CPU" the main thread's; the 3D
// frames are also measured posed but not drawn (headless, no screenshot), which is the main
// thread's own share: the rest of the drawn frame is the capture pool's wall time. Floor: the
// walkers as sprites, in the same run.

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/files/FileSystem.h"
#include "engine/files/MemoryFileSystem.h"
#include "engine/input/Input.h"
#include "engine/render/FontProvider.h"
#include "engine/render/Sprite.h"
#include "engine/three/CaptureQueue.h"
#include "engine/three/Model3D.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UiSystem.h"
#include "engine/world/SpriteRenderer.h"
#include "engine/world/WorldCamera.h"
#include "game/core/session/LifeGameSession.h"
#include "game/player/looks/CharacterModels.h"
#include "game/player/looks/PedestrianModelVisual.h"
#include "game/player/looks/TovanPlayerVisual.h"
#include "game/scenes/GamePlay.h"
#include "tests/support/MemoryDataFolder.h"
#include "tests/support/MemoryGamePlay.h"

namespace {

// Must stay at 2 or more, since AddWalkers divides by kWalkers - 1 to space the row.
constexpr int kWalkers = 12;

// A walker strolling back and forth in front of the camera.
class Stroller : public engine::Component, public kv::PedestrianWalkerSource {
public:
    // Units per second, with the sign as the direction: Vec3Step negates it at either limit.
    float speed = 1.1f;
    // Limits of the walk in world x. AddWalkers sets them 1.5 either side of the start, so one
    // crossing of 3 units at 1.1 a second takes about 2.7 s.
    float from = 0.0f, to = 0.0f;
    // Not owned, and null for a walker shown as a sprite, which then has no stride to advance.
    kv::PedestrianModelVisual* look = nullptr;
    bool IsFemale() const override { return false; }
    bool IsCrossing() const override { return true; }
    State AnimatorState() const override { return State::Walk; }
    void Update() override {
        const float dt = engine::Time::deltaTime();
        Vec3Step(dt);
    }
    // The copy starts from the defaults: limits, direction and look are not carried over and have
    // to be set again.
    std::unique_ptr<engine::Component> Clone() const override {
        return std::make_unique<Stroller>();
    }

private:
    void Vec3Step(float dt) {
        engine::Vec3 p = transform().position();
        p.x += speed * dt;
        // The position is not clamped, so a walker may end a frame up to one step (about 0.018 at
        // 1/60 s) past its limit. The next step back is as long, which relies on the fixed frame
        // time: a shorter one could leave it outside and turn it round again.
        if (p.x > to || p.x < from)
            speed = -speed;
        transform().SetPosition(p);
        // Read after the turn above, so the sprite faces its new way in the same frame.
        if (auto* sprite = gameObject().GetComponent<engine::SpriteRenderer>())
            sprite->SetFlipX(speed < 0);
        // The stride follows the distance covered, not the time; speed is signed, hence the
        // absolute value.
        if (look != nullptr)
            look->AdvanceStride(std::abs(speed * dt), false);
    }
};

// Holds process-wide settings (screen size, font, input, capture mode) while it lives, so only one
// should exist at a time.
struct Street {
    explicit Street(bool threeD, bool drawn) {
        engine::Screen::SetSize(1600, 900);
        engine::SetBuiltinFont(nullptr);
        kv_test::MemoryDataFolder::Use(files);
        // Set before the first frame, so that the warm-up already runs in the mode being measured.
        engine::CaptureQueue::SetOnDemand(!drawn);
        kv_test::RegisterGameScenes(engine.scenes());
        engine.scenes().LoadScene(kv::GamePlay::SceneName);
        // The session is looked up only after this first step, so Frame has to cope with a null
        // session here.
        Frame();
        session = kv::LifeGameSession::FindInScene(engine.scenes().activeScene());
        auto* look = engine.scenes().FindFirstObjectOfType<kv::TovanPlayerVisual>();
        if (look != nullptr && !threeD)
            look->SetEnabled(false);
        AddWalkers(threeD);
        engine::Input::Main().SetKeyboardPresent(true);
        // Held down until the destructor releases it, so the player walks through the warm-up and
        // every measured frame.
        engine::Input::Main().InjectKey(engine::Key::Right, true);
        for (int i = 0; i < 30; ++i)
            Frame();  // warm: every capture made, every clip bound
    }
    ~Street() {
        engine::Input::Main().InjectReleaseAll();
        // Runs in the destructor's body, while the engine and the files are both still alive.
        kv_test::MemoryDataFolder::Leave(engine);
        engine::CaptureQueue::SetOnDemand(false);
    }
    void AddWalkers(bool threeD) {
        engine::WorldCamera* camera = engine::WorldCamera::Main();
        const char* names[] = {"Pedestrian_Male_A",   "Pedestrian_Male_B",   "Pedestrian_Male_C",
                               "Pedestrian_Female_A", "Pedestrian_Female_B", "Pedestrian_Police"};
        std::vector<kv::PedestrianModelVisual::ModelPtr> variants;
        for (const char* n : names)
            if (auto m = kv::CharacterModels::Load(n))
                variants.push_back(m);
        // One picture without a texture, shared by all walkers: 100 by 180 pixels at 100 per unit,
        // so 1 by 1.8 units.
        const engine::SpritePtr frame =
            engine::Sprite::Create(nullptr, {0, 0, 100, 180}, {0.5f, 0}, 100.0f);
        const float cx = camera != nullptr ? camera->transform().position().x : 0.0f;
        for (int i = 0; i < kWalkers; ++i) {
            engine::GameObject& go = engine::GameObject::Create("Walker");
            // Spreads the row evenly over 14 units around the camera: walker 0 at cx - 7, walker
            // 11 at cx + 7, about 1.27 apart, so neighbouring walks overlap.
            const float x = cx - 7.0f + 14.0f * static_cast<float>(i) / (kWalkers - 1);
            // Four depths in turn, from -2.4 down to -2.7, so walker 4 is back at -2.4.
            go.transform().SetPosition({x, -2.4f - 0.1f * static_cast<float>(i % 4), 0});
            go.AddComponent<engine::SpriteRenderer>().SetSprite(frame);
            auto& walker = go.AddComponent<Stroller>();
            walker.from = x - 1.5f;
            walker.to = x + 1.5f;
            // Without a single loaded model the walkers stay sprites even in a 3D run; past this
            // check variants.front() is valid.
            if (!threeD || variants.empty())
                continue;
            auto& look = go.AddComponent<kv::PedestrianModelVisual>();
            look.modelScale = 0.76f;
            // At this call crowd holds just the looks made before this one, as each is added after
            // its own set-up.
            look.Configure(&walker, variants, kv::PedestrianMotionClips::From(*variants.front()),
                           camera, i, 1.0f, crowd);
            look.SelectModel();
            crowd.push_back(&look);
            walker.look = &look;
        }
    }
    void Frame() {
        engine.Step(1.0 / 60);
        // A dead player gets fresh vitals after the step, so a long run keeps measuring the same
        // walking scene.
        if (session != nullptr && session->State().vitals.IsDead())
            session->State().vitals = kv::PlayerVitals();
    }
    // Declared before the engine, and so destroyed after it; ui, built on the engine, goes before
    // it.
    engine::MemoryFileSystem files;
    engine::Engine engine;
    engine::UiSystem ui{engine};
    kv::LifeGameSession* session = nullptr;
    std::vector<kv::PedestrianModelVisual*> crowd;
};

void BM_StreetWalkersAsSprites(benchmark::State& state) {
    // Built ahead of the loop, so loading and the 30 warm-up frames stay out of the measured time.
    Street s(false, true);
    for (auto _ : state)
        s.Frame();
}
BENCHMARK(BM_StreetWalkersAsSprites)->Unit(benchmark::kMicrosecond);

void BM_StreetWalkersIn3DPosedOnly(benchmark::State& state) {
    Street s(true, false);
    for (auto _ : state)
        s.Frame();
}
BENCHMARK(BM_StreetWalkersIn3DPosedOnly)->Unit(benchmark::kMicrosecond);

void BM_StreetWalkersIn3DDrawn(benchmark::State& state) {
    Street s(true, true);
    for (auto _ : state)
        s.Frame();
    // Reported because the wall time of the drawn frames depends on how many threads share the
    // captures.
    state.counters["captureThreads"] = engine::CaptureQueue::Main().ThreadCount();
}
BENCHMARK(BM_StreetWalkersIn3DDrawn)->Unit(benchmark::kMicrosecond);

}  // namespace
