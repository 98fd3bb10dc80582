// A street frame with the phone's WA list of all nine contacts on the phone's overlay layer,
// beside the same street frame without it, in the same run. Each iteration is one whole engine
// frame of 1/60 s, the UI layout and draw list included. Floor: BM_PhoneStreetPhoneClosed.
// BM_PhoneWaListDraw is the page switch's own cost: the list built from the life's accounts.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/files/FileSystem.h"
#include "engine/files/MemoryFileSystem.h"
#include "engine/render/FontProvider.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UiSystem.h"
#include "game/core/save/LifeSaveStore.h"
#include "game/core/session/LifeGameSession.h"
#include "game/core/ui/PhoneScreen.h"
#include "game/phone/ui/PhonePages.h"
#include "game/scenes/GamePlay.h"
#include "tests/game/phone/ui/PhoneSampleLife.h"
#include "tests/game/phone/ui/StreetPhonePage.h"
#include "tests/support/MemoryGamePlay.h"

namespace {

struct PhoneStreet {
    explicit PhoneStreet(bool waOpen) {
        engine::Screen::SetSize(1600, 900);
        engine::SetBuiltinFont(nullptr);
        engine::SetSharedFileSystem(&files);
        engine::SetPersistentDataPath("/data");
        files.CreateDirectories("/data");
        engine::Time::SetFixedDeltaTime(0.02f);
        kv::RentalGameState life = kv::pages_test::PhoneSampleLife();
        kv::LifeSaveStore::Default().Save(life, true);
        kv_test::RegisterGameScenes(engine.scenes());
        engine.scenes().LoadScene(kv::GamePlay::SceneName);
        engine.Step(1.0 / 60);
        session = kv::LifeGameSession::FindInScene(engine.scenes().activeScene());
        if (waOpen && session != nullptr)
            page =
                std::make_unique<kv::pages_test::StreetPhonePage>(*session, kv::PhonePage::Chats);
        for (int i = 0; i < 40; ++i)
            Frame();
    }
    ~PhoneStreet() {
        page.reset();
        engine.scenes().UnloadAll();
        engine::SetSharedFileSystem(nullptr);
        engine::SetPersistentDataPath("");
    }
    void Frame() {
        engine.Step(1.0 / 60);
        benchmark::DoNotOptimize(ui.drawList());
    }
    engine::MemoryFileSystem files;
    engine::Engine engine;
    engine::UiSystem ui{engine};
    kv::LifeGameSession* session = nullptr;
    std::unique_ptr<kv::pages_test::StreetPhonePage> page;
};

void BM_PhoneStreetPhoneClosed(benchmark::State& state) {
    PhoneStreet street(false);
    for (auto _ : state)
        street.Frame();
}
BENCHMARK(BM_PhoneStreetPhoneClosed);

void BM_PhoneStreetWaListOpen(benchmark::State& state) {
    PhoneStreet street(true);
    if (street.page == nullptr || !street.page->Drawn()) {
        state.SkipWithError("the WA list was not drawn");
        return;
    }
    for (auto _ : state)
        street.Frame();
}
BENCHMARK(BM_PhoneStreetWaListOpen);

// Building the list alone, as a page switch does, and the engine's frame that lays it out.
void BM_PhoneWaListDraw(benchmark::State& state) {
    PhoneStreet street(false);
    if (street.session == nullptr) {
        state.SkipWithError("no session");
        return;
    }
    for (auto _ : state) {
        {
            kv::pages_test::StreetPhonePage page(*street.session, kv::PhonePage::Chats);
            benchmark::DoNotOptimize(page.Drawn());
        }
        state.PauseTiming();
        if (engine::GameObject* layer = street.engine.scenes().Find("Player Phone Pages"))
            engine::Destroy(layer);
        street.Frame();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_PhoneWaListDraw);

}  // namespace
