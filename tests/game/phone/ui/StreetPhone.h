#pragma once
// The outskirts street on an in-memory disk with the phone's sample life, for the frame bench
// and the frame allocation test: the phone closed, or opened from its launcher and turned to a
// page as the player turns it.

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/files/FileSystem.h"
#include "engine/files/MemoryFileSystem.h"
#include "engine/render/FontProvider.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UiSystem.h"
#include "game/core/save/LifeSaveStore.h"
#include "game/core/session/LifeGameSession.h"
#include "game/phone/ui/PhoneDevice.h"
#include "game/phone/ui/PhoneShell.h"
#include "game/phone/ui/PlayerPhoneUI.h"
#include "game/scenes/GamePlay.h"
#include "tests/game/phone/ui/PhoneSampleLife.h"
#include "tests/support/MemoryDataFolder.h"
#include "tests/support/MemoryGamePlay.h"

namespace kv::pages_test {

class StreetPhone {
public:
    StreetPhone() {
        engine::Screen::SetSize(1600, 900);
        engine::SetBuiltinFont(nullptr);
        kv_test::MemoryDataFolder::Use(files);
        RentalGameState life = PhoneSampleLife();
        LifeSaveStore::Default().Save(life, true);
        // Through the scene registry, with the parts registered for it: the phone is one.
        kv_test::RegisterGameScenes(engine.scenes());
        engine.scenes().LoadScene(GamePlay::SceneName);
        Frames(2);
        session = LifeGameSession::FindInScene(engine.scenes().activeScene());
        phone = engine.scenes().activeScene()->FindFirstObjectOfType<PlayerPhoneUI>();
        // A binary that links the game's library in part lacks the part that installs it.
        if (phone == nullptr && session != nullptr) {
            phone = PlayerPhoneUI::Install(*session);
            Frames(2);
        }
    }
    ~StreetPhone() { kv_test::MemoryDataFolder::Leave(engine); }
    StreetPhone(const StreetPhone&) = delete;
    StreetPhone& operator=(const StreetPhone&) = delete;

    // Opens the phone from its launcher and turns it to `page`; false when it did not show it.
    bool Show(PhonePage page) {
        if (phone == nullptr || phone->Shell() == nullptr)
            return false;
        phone->Open();
        PhoneDevice& device = phone->Shell()->Device();
        if (!device.IsOpen())
            return false;
        device.Show(page);
        return device.Page() == page;
    }
    PhoneDevice* Device() const {
        return phone && phone->Shell() ? &phone->Shell()->Device() : nullptr;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            engine.Step(1.0 / 60);
    }

    engine::MemoryFileSystem files;
    engine::Engine engine;
    engine::UiSystem ui{engine};
    LifeGameSession* session = nullptr;
    PlayerPhoneUI* phone = nullptr;
};

}  // namespace kv::pages_test
