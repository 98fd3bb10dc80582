#pragma once
// A running engine with a scratch save directory, for the menu and the life windows: scenes are
// registered by the test, actions run inside a frame (as a tap would), and saves are written and
// read through the default store.

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/MainThread.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/files/FileSystem.h"
#include "engine/render/FontProvider.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UiSystem.h"
#include "game/core/life/RentalGameState.h"
#include "game/core/save/LifeSaveStore.h"
#include "game/core/save/LifeSaveWriter.h"
#include "game/core/sound/GameAudioPreferences.h"
#include "game/core/ui/SpeechBubbleSfx.h"
#include "game/online/PlayGamesCloudSave.h"
#include "tests/support/ScratchDir.h"

namespace kv::menus_test {

// A scratch folder that is the game's data directory while it lives.
class ScratchData {
public:
    ScratchData() { engine::SetPersistentDataPath(dir_.path()); }
    ~ScratchData() { engine::SetPersistentDataPath(""); }
    ScratchData(const ScratchData&) = delete;
    ScratchData& operator=(const ScratchData&) = delete;
    const std::string& path() const { return dir_.path(); }

private:
    kv_test::ScratchDir dir_;
};

class World {
public:
    World() {
        engine::Screen::SetSize(1600, 900);
        engine::Screen::SetSafeAreaProvider(nullptr);
        engine::SetBuiltinFont(nullptr);
        engine::Time::SetTimeScale(1.0f);
        engine::EventSystem::Current().Reset();
        GameAudioPreferences::Reset();
        SpeechBubbleSfx::ResetStatics();
        PlayGamesCloudSave::ResetStatics();
    }
    ~World() {
        LifeSaveWriter::Shared().Flush();  // the volumes may still be on their way to the disk
        engine::MainThread::Clear();
        engine::Time::SetTimeScale(1.0f);
        PlayGamesCloudSave::ResetStatics();
        GameAudioPreferences::Reset();
    }
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    void Register(
        const std::string& name, engine::SceneBuilder builder = [](engine::Scene&) {}) {
        engine_.scenes().RegisterScene(name, std::move(builder));
    }
    // Loads a scene and runs a frame, so that its components have started.
    void Open(const std::string& name) {
        engine_.scenes().LoadScene(name);
        Frame();
    }
    void Frame(double dt = 1.0 / 60.0) { engine_.Step(dt); }
    void Frames(int n, double dt = 1.0 / 60.0) {
        for (int i = 0; i < n; ++i)
            Frame(dt);
    }
    // Frames, each after the save writer has done what was queued: what it answers from its
    // thread reaches the scene in the next frame.
    void Settle(int n) {
        for (int i = 0; i < n; ++i) {
            LifeSaveWriter::Shared().Flush();
            Frame();
        }
    }
    // Runs `action` inside a frame, then one more frame (scene loads it asked for happen there).
    void Do(std::function<void()> action) {
        engine::MainThread::Post(std::move(action));
        Frame();
        Frame();
    }
    std::string ActiveScene() const {
        engine::Scene* s = engine::SceneManager::Get().activeScene();
        return s ? s->name() : std::string();
    }
    template <class T>
    T* Find(bool includeInactive = true) {
        return engine::FindFirstObjectOfType<T>(includeInactive);
    }
    engine::Engine& eng() { return engine_; }

    static void Store(RentalGameState state) { LifeSaveStore::Default().Save(state); }
    static RentalGameState Stored() { return LifeSaveStore::Default().Load(); }
    static bool HasSave() { return LifeSaveStore::Default().Exists(); }

    // A key pressed and released within the next frame, then one more frame.
    void Key(engine::Key key) {
        engine::Input::Main().InjectKey(key, true);
        engine::Input::Main().InjectKey(key, false);
        Frame();
        Frame();
    }

private:
    engine::Engine engine_;
    engine::UiSystem ui_{engine_};
};

// A life that died of hunger and thirst with some money, an old debt and a nickname.
inline RentalGameState DeadLife(std::string nickname) {
    RentalGameState s;
    s.nickname = std::move(nickname);
    s.vitals.hunger = 0;
    s.vitals.hydration = 0;
    s.vitals.hp = 0;
    s.vitals.deathCause = "Kelaparan dan dehidrasi";
    return s;
}

}  // namespace kv::menus_test
