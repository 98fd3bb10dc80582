// Whole frames of the taxi street "Derode" as the game builds it, one 1/60 s step with its draw
// list, no backend: riding right at twice the bike's speed with a passenger aboard (the charm on,
// so the bumps spring the chassis without throwing him), the traffic coming in ahead, three
// bikes left standing by the road, and a re-centring repaint every 150 units. Floor: the
// outskirts street's standing frame (BM_StreetFrameStanding) of the same run. The bench loads no
// pictures, so no vehicle spawns and the bike is not drawn: this measures the street's own
// frame work (segments, storefronts, the stopped bikes, re-centring); the traffic and spring
// rules are measured for allocation in tests/alloc.
#include <benchmark/benchmark.h>

#include "engine/input/Input.h"
#include "engine/ui/UiSystem.h"
#include "game/core/life/RentalGameState.h"
#include "game/core/session/LifeGameSession.h"
#include "game/scenes/derode/DerodeScene.h"
#include "tests/support/MemoryGamePlay.h"

namespace {

struct Derode : kv_test::MemoryGamePlay {
    Derode() {
        engine.scenes().LoadScene(kv::DerodeScene::SceneName);
        engine.Step(1.0 / 60);
        session = kv::LifeGameSession::FindInScene(engine.scenes().activeScene());
        kv::RentalGameState& life = session->State();
        life.money = 1'000'000;
        life.showroom.maticOwned = 4;
        life.showroom.lastPurchase = 1 + static_cast<int>(kv::ShowroomMotor::Matic);
        life.showroom.motorTank = {true, 4.0};
        for (int i = 0; i < 3; ++i) {
            kv::ShowroomAccount::RoadsideMotor bike;
            bike.scene = kv::DerodeScene::SceneName;
            bike.position = {-30.0f - 8.0f * static_cast<float>(i), -3.3f};
            life.showroom.roadsideMotors.push_back(bike);
        }
        life.inventory.Add(kv::RentalGameState::CharmItemId, "Batu Bacan", "Jimat", 1,
                           std::string_view("Batu"));
        life.TryUseBatuBacan({});
        Board();
        engine::Input::Main().SetKeyboardPresent(true);
        engine::Input::Main().InjectKey(engine::Key::Right, true);
    }
    ~Derode() { engine::Input::Main().InjectReleaseAll(); }
    // A passenger aboard, bound far to the right, whatever happened to the last one.
    void Board() {
        kv::RentalGameState& life = session->State();
        life.ojolOrder = kv::OjolOrder(kv::DerodeScene::SceneName, {0.0f, -2.05f}, 40, 1);
        life.ojolOrder.PickUp({0.0f, -2.92f});
    }
    void Frame() {
        engine.Step(1.0 / 60);
        kv::RentalGameState& life = session->State();
        if (!life.ojolOrder.HasPassenger())
            Board();
        if (life.vitals.IsDead() || life.vitals.energy < 20)
            life.vitals = kv::PlayerVitals();
        if (life.showroom.motorTank.Liters() < 1.0)
            life.showroom.motorTank = {true, 4.0};
        if (life.BatuBacanSecondsLeft() < 600.0)
            life.batuBacanExpiresAt = life.gameSeconds + 86'400.0;
    }
    engine::UiSystem ui{engine};
};

void BM_DerodeFrameBusy(benchmark::State& state) {
    Derode s;
    for (int i = 0; i < 120; ++i)
        s.Frame();  // up to speed, the first vehicles in
    for (auto _ : state)
        s.Frame();
}
BENCHMARK(BM_DerodeFrameBusy);

}  // namespace
