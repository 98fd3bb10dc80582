// Whole frames of the residential street "Perumahan" as the game builds it, one 1/60 s step with
// its draw list, no backend and no pictures loaded. Running: the player is carried one block east
// every frame for 200 blocks, so each frame builds one block with its scrap, bins and (every
// second block) its three places, drops the one behind, lets the place dispatcher rescan, and
// every fifth frame moves the world's origin back by five blocks. Steady: he walks to and fro
// inside his block with the seven blocks standing. Goal: a running frame ≤ 0.5 ms and ≤ 3× the
// steady frame of the same run. Scene logic: the street's own per-frame step alone (the world
// update and the offer with its reach tests over the seven blocks' spots), ≤ 0.2 ms.
#include <benchmark/benchmark.h>

#include "engine/core/Scene.h"
#include "engine/ui/UiSystem.h"
#include "engine/world/Rigidbody2D.h"
#include "game/core/life/AreaTable.h"
#include "game/core/session/LifeGameSession.h"
#include "game/player/locomotion/PlayerLocomotion2D.h"
#include "game/residential/PerumahanScavenging.h"
#include "game/residential/PerumahanScene.h"
#include "tests/support/MemoryGamePlay.h"

namespace {

constexpr double kFrame = 1.0 / 60;
// Down on the road, between the scrap line and the doors: within reach of nothing.
constexpr float kRoadY = -3.0f;

struct Perumahan : kv_test::MemoryGamePlay {
    Perumahan() {
        engine.scenes().LoadScene(kv::areas::Residential);
        engine.Step(kFrame);
        engine::Scene& scene = *engine.scenes().activeScene();
        session = kv::LifeGameSession::FindInScene(&scene);
        player = scene.FindFirstObjectOfType<kv::PlayerLocomotion2D>();
        street = scene.FindFirstObjectOfType<kv::PerumahanScene>();
        scavenging = scene.FindFirstObjectOfType<kv::PerumahanScavenging>();
        MoveTo(0.0f);
        engine.Step(kFrame);
    }
    // False, with the bench skipped, when the street did not load.
    bool Ready(benchmark::State& state) const {
        const bool ready = session && player && street && scavenging;
        if (!ready)
            state.SkipWithError("the residential street did not load");
        return ready;
    }
    void MoveTo(float x) {
        if (engine::Rigidbody2D* body = player->Body())
            body->SetPosition({x, kRoadY});
        player->transform().SetPosition({x, kRoadY, 0});
    }
    float X() const { return player->transform().position().x; }
    // To and fro inside his block, turning 10 units either side of its middle.
    void Pace() {
        if (paceX + paceStep > 10.0f || paceX + paceStep < -10.0f)
            paceStep = -paceStep;
        paceX += paceStep;
        MoveTo(paceX);
    }
    // Keeps him alive and rested however long the bench runs.
    void Rest() {
        kv::RentalGameState& life = session->State();
        if (life.vitals.energy < 50)
            life.vitals = kv::PlayerVitals();
    }
    engine::UiSystem ui{engine};
    kv::PlayerLocomotion2D* player = nullptr;
    kv::PerumahanScene* street = nullptr;
    kv::PerumahanScavenging* scavenging = nullptr;
    float paceX = 0.0f;
    float paceStep = 0.04f;
};

void BM_PerumahanRunningFrame(benchmark::State& state) {
    Perumahan s;
    if (!s.Ready(state))
        return;
    for (auto _ : state) {
        s.MoveTo(s.X() + 30.0f);
        s.engine.Step(kFrame);
        s.Rest();
    }
    state.counters["loadedBlocks"] = s.street->ActiveChunks();
    state.counters["originBlock"] = static_cast<double>(s.street->OriginBlock());
}
BENCHMARK(BM_PerumahanRunningFrame)->Iterations(200)->Unit(benchmark::kMicrosecond);

void BM_PerumahanSteadyFrame(benchmark::State& state) {
    Perumahan s;
    if (!s.Ready(state))
        return;
    for (auto _ : state) {
        s.Pace();
        s.engine.Step(kFrame);
        s.Rest();
    }
}
BENCHMARK(BM_PerumahanSteadyFrame)->Unit(benchmark::kMicrosecond);

void BM_PerumahanSceneLogic(benchmark::State& state) {
    Perumahan s;
    if (!s.Ready(state))
        return;
    for (auto _ : state) {
        s.Pace();
        s.street->UpdateWorld(false);
        s.scavenging->Update();
    }
}
BENCHMARK(BM_PerumahanSceneLogic)->Unit(benchmark::kMicrosecond);

}  // namespace
