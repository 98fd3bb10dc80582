// The street's steady frames with the phone's WA list of all nine contacts open must not touch
// the heap: the list is built on the page switch, not redrawn by the frames after it.

#include <gtest/gtest.h>

#include "CountingNew.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/files/FileSystem.h"
#include "engine/files/MemoryFileSystem.h"
#include "engine/render/FontProvider.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UiSystem.h"
#include "game/core/save/LifeSaveStore.h"
#include "game/core/session/LifeGameSession.h"
#include "game/scenes/GamePlay.h"
#include "tests/game/phone/ui/PhoneSampleLife.h"
#include "tests/game/phone/ui/StreetPhonePage.h"

namespace {

TEST(PhonePagesFrameAllocationTest, SteadyFramesWithTheWaListOpenDoNotAllocate) {
    engine::Screen::SetSize(1600, 900);
    engine::SetBuiltinFont(nullptr);
    engine::Time::SetTimeScale(1.0f);
    engine::MemoryFileSystem files;
    engine::SetSharedFileSystem(&files);
    engine::SetPersistentDataPath("/data");
    files.CreateDirectories("/data");
    {
        engine::Engine engine;
        engine::UiSystem ui{engine};
        kv::RentalGameState life = kv::pages_test::PhoneSampleLife();
        kv::LifeSaveStore::Default().Save(life, true);
        engine.scenes().RegisterScene("GamePlay", [](engine::Scene& s) { kv::GamePlay::Build(s); });
        engine.scenes().LoadScene("GamePlay");
        engine.Step(1.0 / 60);
        kv::LifeGameSession* session =
            kv::LifeGameSession::FindInScene(engine.scenes().activeScene());
        ASSERT_NE(session, nullptr);
        kv::pages_test::StreetPhonePage page(*session, kv::PhonePage::Chats);
        ASSERT_TRUE(page.Drawn());
        // Warm up: the page's first layout and draw, its text meshes, the first save.
        for (int i = 0; i < 60; ++i)
            engine.Step(1.0 / 60);
        long allocations = 0;
        {
            kv_alloc::CountAllocations count;
            for (int i = 0; i < 300; ++i)
                engine.Step(1.0 / 60);
            allocations = count.Count();
        }
        EXPECT_EQ(allocations, 0);
        engine.scenes().UnloadAll();
    }
    engine::SetSharedFileSystem(nullptr);
    engine::SetPersistentDataPath("");
}

}  // namespace
