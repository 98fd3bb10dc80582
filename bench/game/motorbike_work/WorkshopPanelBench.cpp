// Pak Ujang's work panel at its busiest, each board in turn: the tyre bubbling, the pump's
// needle running, the carburettor's wire wobbling and the whole gear train spinning. A frame is
// the window's update (the board's mesh rebuilt, the status line kept), the UI layout and the
// draw list, in a scene holding only the life controller and the window. Beside each, in the
// same run, the floor: the same number of quads written plainly into a vertex array.
#include <benchmark/benchmark.h>

#include <cstddef>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/files/FileSystem.h"
#include "engine/files/MemoryFileSystem.h"
#include "engine/render/DrawList.h"
#include "engine/render/FontProvider.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UiSystem.h"
#include "game/core/life/RentalGameState.h"
#include "game/core/save/LifeSaveStore.h"
#include "game/core/session/LifeGameSession.h"
#include "game/motorbike_work/WorkshopShift.h"
#include "game/motorbike_work/workshop/WorkshopUI.h"
#include "tests/support/MemoryDataFolder.h"

namespace {

using kv::RentalGameState;
using kv::WorkshopJob;

enum class Board { Bubbles, Pump, Wire, Gears };

RentalGameState LifeAt(Board board) {
    RentalGameState life;
    life.gameSeconds = 2 * 3'600.0;  // 10:00 on the first day
    kv::WorkshopShift::RefreshDay(life);
    life.workshop.engineJobs = 1;
    kv::WorkshopAccount& w = life.workshop;
    switch (board) {
        case Board::Bubbles:
            kv::WorkshopShift::Begin(life, 270.0f);
            break;
        case Board::Pump:
            kv::WorkshopShift::Begin(life, 270.0f);
            w.stage = kv::TireJobStage::Pump;
            w.sanding = 1.0f;
            break;
        case Board::Wire:
            kv::WorkshopShift::BeginRepair(life, WorkshopJob::Carburetor);
            w.repairStep = 1;
            break;
        case Board::Gears:
            kv::WorkshopShift::BeginRepair(life, WorkshopJob::Engine);
            w.repairStep = 1;
            w.engineGears.slots = {0, 1, 2, 3};
            break;
    }
    return life;
}

struct WorkshopPanel {
    explicit WorkshopPanel(Board board) {
        engine::Screen::SetSize(1600, 900);
        engine::SetBuiltinFont(nullptr);
        kv_test::MemoryDataFolder::Use(files);
        engine::Time::SetTimeScale(1.0f);
        RentalGameState life = LifeAt(board);
        kv::LifeSaveStore::Default().Save(life, true);
        engine.scenes().RegisterScene("GamePlay", [this](engine::Scene&) {
            engine::GameObject::Create("Life Session").AddComponent<kv::LifeGameSession>();
            window = &kv::WorkshopUI::Install(nullptr);
        });
        engine.scenes().LoadScene("GamePlay");
        engine.Step(1.0 / 60);
        window->Open();
        for (int i = 0; i < 60; ++i)
            Frame();  // past the entrance, every mesh at its size
    }
    ~WorkshopPanel() { kv_test::MemoryDataFolder::Leave(engine); }
    void Frame() {
        engine.Step(1.0 / 60);
        ui.Render();
        benchmark::DoNotOptimize(ui.drawList());
    }
    std::size_t Quads() const { return ui.drawList().Vertices().size() / 4; }

    engine::MemoryFileSystem files;
    engine::Engine engine;
    engine::UiSystem ui{engine};
    kv::WorkshopUI* window = nullptr;
};

void RunPanel(benchmark::State& state, Board board) {
    WorkshopPanel panel(board);
    for (auto _ : state)
        panel.Frame();
    state.counters["quads"] = static_cast<double>(panel.Quads());
}

// The floor for a panel of `board`: its frame's quads, each four corners with a colour,
// written one after another into an array kept from frame to frame.
void RunFloor(benchmark::State& state, Board board) {
    std::size_t quads = 0;
    {
        WorkshopPanel panel(board);
        quads = panel.Quads();
    }
    std::vector<engine::DrawVertex> vertices(quads * 4);
    const engine::Color32 colour{200, 180, 90, 255};
    float shift = 0.0f;
    for (auto _ : state) {
        shift += 0.25f;
        for (std::size_t q = 0; q < quads; ++q) {
            const float x = static_cast<float>(q % 64) * 9.0f + shift;
            const float y = static_cast<float>(q / 64) * 9.0f;
            engine::DrawVertex* v = &vertices[q * 4];
            v[0] = {{x, y}, {0, 0}, colour};
            v[1] = {{x, y + 8}, {0, 1}, colour};
            v[2] = {{x + 8, y + 8}, {1, 1}, colour};
            v[3] = {{x + 8, y}, {1, 0}, colour};
        }
        benchmark::DoNotOptimize(vertices.data());
        benchmark::ClobberMemory();
    }
    state.counters["quads"] = static_cast<double>(quads);
}

void BM_WorkshopPanelBubbles(benchmark::State& s) {
    RunPanel(s, Board::Bubbles);
}
void BM_WorkshopFloorBubbles(benchmark::State& s) {
    RunFloor(s, Board::Bubbles);
}
void BM_WorkshopPanelPump(benchmark::State& s) {
    RunPanel(s, Board::Pump);
}
void BM_WorkshopFloorPump(benchmark::State& s) {
    RunFloor(s, Board::Pump);
}
void BM_WorkshopPanelWire(benchmark::State& s) {
    RunPanel(s, Board::Wire);
}
void BM_WorkshopFloorWire(benchmark::State& s) {
    RunFloor(s, Board::Wire);
}
void BM_WorkshopPanelGears(benchmark::State& s) {
    RunPanel(s, Board::Gears);
}
void BM_WorkshopFloorGears(benchmark::State& s) {
    RunFloor(s, Board::Gears);
}
BENCHMARK(BM_WorkshopPanelBubbles);
BENCHMARK(BM_WorkshopFloorBubbles);
BENCHMARK(BM_WorkshopPanelPump);
BENCHMARK(BM_WorkshopFloorPump);
BENCHMARK(BM_WorkshopPanelWire);
BENCHMARK(BM_WorkshopFloorWire);
BENCHMARK(BM_WorkshopPanelGears);
BENCHMARK(BM_WorkshopFloorGears);

}  // namespace
