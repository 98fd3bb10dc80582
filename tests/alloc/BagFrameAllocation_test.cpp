// A steady outskirts frame with the bag open over a well-filled bag, and one with the keepers'
// debt balloons and the sacred book on the road, must not touch the heap.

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
#include "game/core/save/LifeSaveStore.h"
#include "game/core/session/LifeGameSession.h"
#include "game/phone/bag/InventoryUI.h"
#include "game/phone/speech/NpcDebtBubbles.h"
#include "game/player/locomotion/PlayerLocomotion2D.h"
#include "game/player/places/LocationPoint2D.h"
#include "game/room/book/KeramatBook.h"
#include "game/scenes/GamePlay.h"
#include "tests/support/MemoryDataFolder.h"

namespace {

// A GamePlay scene over an in-memory data folder, with a full bag and a debt at the kiosk. Members
// are destroyed in reverse order, so the engine is gone before files is, and the destructor body
// leaves the folder while both still exist.
class BagWorld {
public:
    BagWorld() {
        engine::Screen::SetSize(1600, 900);
        engine::SetBuiltinFont(nullptr);
        // The scale is static and outlives a test: SteadyStateStepDoesNotAllocate leaves it at 0,
        // and this world must not start paused.
        engine::Time::SetTimeScale(1.0f);
        kv_test::MemoryDataFolder::Use(files);
        // Only registered here; the builder runs once LoadScene asks for it, after the save below
        // is written.
        engine.scenes().RegisterScene("GamePlay", [](engine::Scene& s) {
            kv::GamePlay::Build(s);
            kv::InventoryUI& bag = kv::InventoryUI::Install();
            engine::GameObject& front = engine::GameObject::Create("Kiosk Front");
            engine::GameObject& keeper = engine::GameObject::Create("Keeper", &front);
            keeper.transform().SetPosition({-13.0f, -1.6f, 0});
            front.AddComponent<kv::LocationPoint2D>().Configure(
                "WarungKelontong", "Warung", "Pak Joko", "", "", &keeper.transform(), nullptr);
            kv::NpcDebtBubbles::Install();
            engine::GameObject* hud = s.Find(kv::GamePlay::HudObject);
            kv::KeramatBook::Create(s.FindFirstObjectOfType<kv::LifeGameSession>(true),
                                    s.FindFirstObjectOfType<kv::PlayerLocomotion2D>(true), &bag,
                                    hud->GetComponent<engine::RectTransform>());
        });
        kv::RentalGameState life;
        life.nickname = "Bayu";
        // The debt behind the keeper's balloon, which the second test requires to be visible.
        life.kelontong.debt = 8'000;
        // Thirty different ids, barang-0 to barang-29, so that they do not count as one item.
        for (int i = 0; i < 30; ++i) {
            const std::string id = "stolen/barang-" + std::to_string(i);
            life.inventory.Add(id, "Barang curian " + std::to_string(i), "Barang Curian", 2,
                               std::string_view("Hasil curian."));
        }
        life.cigarettes.sticks[2] = 7;
        kv::LifeSaveStore::Default().Save(life, true);
        engine.scenes().LoadScene("GamePlay");
    }
    ~BagWorld() { kv_test::MemoryDataFolder::Leave(engine); }
    BagWorld(const BagWorld&) = delete;
    BagWorld& operator=(const BagWorld&) = delete;

    void Run(double seconds) {
        // The small slack absorbs rounding in the summed steps: 0.1 s gives 6 frames and 8 s gives
        // 480, where a sum just short of the end would add one more.
        for (double t = 0; t < seconds - 1e-9; t += 1.0 / 60)
            engine.Step(1.0 / 60);
    }
    kv::InventoryUI* Bag() { return kv::InventoryUI::FindInScene(engine.scenes().activeScene()); }

    engine::MemoryFileSystem files;
    engine::Engine engine;
    engine::Input input;
    engine::UiSystem ui{engine, input};
};

// The scope's constructor zeroes the counter and arms it, and the result is read before the
// destructor disarms it. The counter is shared by the process, so an allocation on another thread
// counts too.
long CountedFrames(BagWorld& world, double seconds) {
    kv_alloc::CountAllocations count;
    world.Run(seconds);
    return count.Count();
}

TEST(BagFrameAllocationTest, AnOpenBagDoesNotAllocate) {
    BagWorld world;
    world.Run(0.1);
    kv::InventoryUI* bag = world.Bag();
    ASSERT_NE(bag, nullptr);
    bag->Open();
    ASSERT_TRUE(bag->IsOpen());
    // Warm up: the entry motion, the first layout and draw of the rows, text meshes at size.
    world.Run(1.0);
    EXPECT_EQ(CountedFrames(world, 8.0), 0);
    // A bag that had closed by itself would make the zero above prove nothing.
    EXPECT_TRUE(bag->IsOpen());
}

TEST(BagFrameAllocationTest, TheStreetWithItsBalloonAndItsBookDoesNotAllocate) {
    BagWorld world;
    // Sixty uncounted frames, so that first-time allocations are over and the balloon has time to
    // appear.
    world.Run(1.0);
    auto* bubbles =
        world.engine.scenes().activeScene()->FindFirstObjectOfType<kv::NpcDebtBubbles>(true);
    ASSERT_NE(bubbles, nullptr);
    ASSERT_TRUE(bubbles->Visible("WarungKelontong")) << "the balloon is up";
    EXPECT_EQ(CountedFrames(world, 8.0), 0);
    EXPECT_TRUE(bubbles->Visible("WarungKelontong"));
}

}  // namespace
