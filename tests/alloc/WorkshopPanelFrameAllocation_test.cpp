// Pak Ujang's work panel while a puzzle is live: the tyre bubbling or its needle running, the
// carburettor's wire wobbling, the gear train spinning. Each frame rebuilds the board's mesh,
// lays out the UI and draws it; none of those frames may touch the heap.

#include <gtest/gtest.h>

#include "CountingNew.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/files/FileSystem.h"
#include "engine/files/MemoryFileSystem.h"
#include "engine/input/Input.h"
#include "engine/render/FontProvider.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UiSystem.h"
#include "game/core/life/RentalGameState.h"
#include "game/core/save/LifeSaveStore.h"
#include "game/core/session/LifeGameSession.h"
#include "game/motorbike_work/WorkshopShift.h"
#include "game/motorbike_work/workshop/EngineGearMinigameGraphic.h"
#include "game/motorbike_work/workshop/WorkshopUI.h"
#include "tests/game/motorbike_work/workshop/WorkshopMorning.h"
#include "tests/support/MemoryDataFolder.h"

namespace {

using kv::RentalGameState;
using kv::WorkshopJob;

// Starts the workshop window from a given life state. The state goes through the save and is
// loaded by a real session, so a test prepares a puzzle by editing the state before it builds this
// object.
class WorkshopWorld {
public:
    explicit WorkshopWorld(RentalGameState life) {
        engine::Screen::SetSize(1600, 900);
        engine::SetBuiltinFont(nullptr);
        engine::Time::SetTimeScale(1.0f);
        kv_test::MemoryDataFolder::Use(files);
        // The memory folder is put in place first, because the default store is used here without
        // naming any files. The save must exist before the scene with the session loads.
        kv::LifeSaveStore::Default().Save(life, true);
        // The scene's builder captures this object and fills in window, so the object has to stay
        // where it is while the engine lives.
        engine.scenes().RegisterScene("GamePlay", [this](engine::Scene&) {
            engine::GameObject::Create("Life Session").AddComponent<kv::LifeGameSession>();
            window = &kv::WorkshopUI::Install(nullptr);
        });
        engine.scenes().LoadScene("GamePlay");
        // The window pointer is null until the builder has run, so Open comes after the load and a
        // first frame.
        engine.Step(1.0 / 60);
        window->Open();
    }
    // Leaves the memory folder while engine and files, both members, still exist.
    ~WorkshopWorld() { kv_test::MemoryDataFolder::Leave(engine); }
    WorkshopWorld(const WorkshopWorld&) = delete;
    WorkshopWorld& operator=(const WorkshopWorld&) = delete;

    void Run(double seconds) {
        for (double t = 0; t < seconds - 1e-9; t += 1.0 / 60)
            engine.Step(1.0 / 60);
    }

    // Declared before the engine so that the files are destroyed after it.
    engine::MemoryFileSystem files;
    engine::Engine engine;
    engine::Input input;
    engine::UiSystem ui{engine, input};
    kv::WorkshopUI* window = nullptr;
};

TEST(WorkshopPanelFrameAllocationTest, LivePuzzleFramesDoNotAllocate) {
    struct Row {
        const char* what;
        // A plain function pointer, so the lambdas below cannot capture anything. It returns void,
        // which ASSERT_TRUE needs in the function that uses it.
        void (*set)(RentalGameState&);
    };
    const Row rows[] = {
        {"bubbling tyre",
         [](RentalGameState& s) { ASSERT_TRUE(kv::WorkshopShift::Begin(s, 270.0f)); }},
        {"pump needle",
         [](RentalGameState& s) {
             ASSERT_TRUE(kv::WorkshopShift::Begin(s, 270.0f));
             // Sets the pump stage directly, with the sanding at 1, so the row need not play
             // through the work that comes before it.
             s.workshop.stage = kv::TireJobStage::Pump;
             s.workshop.sanding = 1.0f;
         }},
        {"wobbling wire",
         [](RentalGameState& s) {
             ASSERT_TRUE(kv::WorkshopShift::BeginRepair(s, WorkshopJob::Carburetor));
             s.workshop.repairStep = 1;
         }},
        {"spinning gears",
         [](RentalGameState& s) {
             ASSERT_TRUE(kv::WorkshopShift::BeginRepair(s, WorkshopJob::Engine));
             s.workshop.repairStep = 1;
             // Fills the gear slots by hand in place of a player's moves, so that the train can
             // turn.
             s.workshop.engineGears.slots = {0, 1, 2, 3};
         }},
    };
    for (const Row& row : rows) {
        // Every row gets a fresh life and its own world, which is torn down at the end of the
        // pass, so no puzzle carries over into the next.
        RentalGameState life = kv::test::WorkshopMorning();
        row.set(life);
        WorkshopWorld world(life);
        ASSERT_TRUE(world.window->IsOpen()) << row.what;
        // A conversation on screen would mean that the frames below measure something other than
        // the puzzle.
        ASSERT_FALSE(world.window->InConversation()) << row.what;
        // Warm up: the entrance, the first layout and draw, the meshes at their size.
        world.Run(1.0);
        long allocations = 0;
        {
            // The inner block ends the counting before the expectations run, as a failing one
            // allocates for its message.
            kv_alloc::CountAllocations count;
            world.Run(3.0);
            allocations = count.Count();
        }
        EXPECT_EQ(allocations, 0) << row.what;
        // The puzzle really moved meanwhile.
        const kv::WorkshopAccount& w = *world.window->Account();
        // One sign of movement is enough, because the rows drive different puzzles: the gear row,
        // for example, shows itself by a motor angle other than 0. A frozen panel would allocate
        // nothing and prove nothing.
        EXPECT_TRUE(w.pressure > 0.0f || w.carbPhase > 0.0f || w.LeakVisible() ||
                    world.window->engineBoard->GearAngle(kv::EngineGearPuzzle::Motor) != 0.0f)
            << row.what;
    }
}

}  // namespace
