// Steady frames of the rented room with the kitchen open, the pot at a boil (bubbles rising,
// the flame's tongues flickering, the boil clock shown) or the regulator game on screen, must
// not touch the heap between autosaves.

#include <gtest/gtest.h>

#include "CountingNew.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/files/FileSystem.h"
#include "engine/files/MemoryFileSystem.h"
#include "engine/render/FontProvider.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UiSystem.h"
#include "engine/world/Rigidbody2D.h"
#include "game/core/save/LifeSaveStore.h"
#include "game/core/session/LifeGameSession.h"
#include "game/player/locomotion/PlayerLocomotion2D.h"
#include "game/room/interior/KontrakanInterior.h"
#include "game/room/kitchen/KitchenPanel.h"
#include "game/scenes/CityAreaScenes.h"
#include "tests/support/MemoryDataFolder.h"

namespace {

// Loads the rented room from a save held in memory and puts the player at the stove, ready to
// interact. The constructor's order matters: the save is written before the scene loads, and the
// room is looked up only after the first frames have run.
class RoomWorld {
public:
    RoomWorld() {
        engine::Screen::SetSize(1600, 900);
        engine::SetBuiltinFont(nullptr);
        engine::Time::SetTimeScale(1.0f);
        kv_test::MemoryDataFolder::Use(files);
        kv::RentalGameState life;
        life.nickname = "Joko";
        life.phase = kv::RentalPhase::SettledUntilNextBill;
        life.deadline = -1;
        // The clock starts three game days before the next bill, which keeps the bill away from
        // the short runs of these tests.
        life.gameSeconds = life.nextBill - 3 * kv::RentalGameState::DaySeconds;
        kv::LifeSaveStore("/data", files, [](const std::string&) {}).Save(life, true);
        engine.scenes().RegisterScene(kv::CityAreaScenes::RoomScene,
                                      [](engine::Scene& s) { kv::CityAreaScenes::BuildRoom(s); });
        engine.scenes().LoadScene(kv::CityAreaScenes::RoomScene);
        Run(0.1);
        session = kv::LifeGameSession::FindInScene(engine.scenes().activeScene());
        room = engine.scenes().FindFirstObjectOfType<kv::KontrakanInterior>();
        auto* walker = engine.scenes().FindFirstObjectOfType<kv::PlayerLocomotion2D>();
        const engine::Vec3 at = room->stove->transform().position();
        // Body and transform both move to the stove, so physics and the scene agree on where the
        // player stands before the next step.
        walker->Body()->SetPosition({at.x, at.y});
        walker->transform().SetPosition(at);
        Run(0.1);
    }
    // The destructor's body runs before any member is destroyed, so the engine and the files are
    // both still alive for this call.
    ~RoomWorld() { kv_test::MemoryDataFolder::Leave(engine); }
    // A copy is ruled out because ui is built on this object's own engine and input.
    RoomWorld(const RoomWorld&) = delete;
    RoomWorld& operator=(const RoomWorld&) = delete;

    void Run(double seconds) {
        // The small margin keeps rounding in the summed time from adding a frame: 0.1 seconds is 6
        // steps, 4 seconds is 240.
        for (double t = 0; t < seconds - 1e-9; t += 1.0 / 60)
            engine.Step(1.0 / 60);
    }
    long Counted(double seconds) {
        // The counter starts just before the frames and is read straight after them, so setup and
        // warm-up stay out of the result.
        kv_alloc::CountAllocations count;
        Run(seconds);
        return count.Count();
    }

    // Members are destroyed in reverse order, so the files outlive the engine, and the engine and
    // input outlive ui.
    engine::MemoryFileSystem files;
    engine::Engine engine;
    engine::Input input;
    engine::UiSystem ui{engine, input};
    kv::LifeGameSession* session = nullptr;
    kv::KontrakanInterior* room = nullptr;
};

TEST(RoomFrameAllocationTest, CookingAtABoilDoesNotAllocate) {
    RoomWorld world;
    world.room->Interact();
    kv::KitchenPanel& kitchen = *world.room->Kitchen();
    ASSERT_TRUE(kitchen.CookingShown());
    for (int i = 0; i < 3; ++i) {
        kitchen.FillRecipeWater();
        world.Run(0.5);
    }
    kitchen.LightRecipeStove();
    // Moves the game clock on by ten minutes at once, since the boil is judged by game time and
    // not by the number of frames run.
    world.session->State().gameSeconds += 600;
    // Warm up: the bubbles and the flame's first frames, the clock at its place.
    world.Run(1.0);
    // Without this check the test could pass on a pot that never came to the boil.
    ASSERT_TRUE(kitchen.Batch().Boiling(world.session->State().gameSeconds));
    EXPECT_EQ(world.Counted(4.0), 0);
}

TEST(RoomFrameAllocationTest, TheRegulatorGameDoesNotAllocate) {
    RoomWorld world;
    world.room->Interact();
    kv::KitchenPanel& kitchen = *world.room->Kitchen();
    kitchen.CloseRecipe();
    kitchen.MoveCylinder();
    // Closing the recipe and moving the cylinder must have brought up the regulator game, or the
    // count below would measure another screen.
    ASSERT_TRUE(kitchen.RegulatorShown());
    world.Run(1.0);
    EXPECT_EQ(world.Counted(4.0), 0);
}

}  // namespace
