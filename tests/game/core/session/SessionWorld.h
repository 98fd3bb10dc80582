#pragma once
// A running engine whose saves go to an in-memory data directory that can be made to fail, with
// scenes that hold a life controller: the whole "GamePlay" scene, or a bare controller in a
// scene of any name.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/files/FaultyFileSystem.h"
#include "engine/files/FileSystem.h"
#include "engine/files/MemoryFileSystem.h"
#include "engine/render/FontProvider.h"
#include "engine/ui/Screen.h"
#include "game/core/life/RentalGameState.h"
#include "game/core/save/DeathHistoryStore.h"
#include "game/core/save/LifeSaveStore.h"
#include "game/core/save/LifeSaveWriter.h"
#include "game/core/session/LifeGameSession.h"
#include "game/scenes/GamePlay.h"

namespace kv::session_test {

inline constexpr double Frame = 1.0 / 60.0;
inline constexpr const char* DataDir = "/data";

class SessionWorld {
public:
    SessionWorld() {
        engine::Screen::SetSize(1600, 900);
        engine::Screen::SetSafeAreaProvider(nullptr);
        engine::SetBuiltinFont(nullptr);
        engine::Time::SetTimeScale(1.0f);
        engine::SetSharedFileSystem(&files);
        engine::SetPersistentDataPath(DataDir);
        memory.CreateDirectories(DataDir);
        Register("GamePlay", [](engine::Scene& s) { GamePlay::Build(s); });
        Register("MainMenu", [](engine::Scene&) {});
    }
    ~SessionWorld() {
        engine_.scenes().UnloadAll();
        engine::SetSharedFileSystem(nullptr);
        engine::SetPersistentDataPath("");
        engine::Time::SetTimeScale(1.0f);
    }
    SessionWorld(const SessionWorld&) = delete;
    SessionWorld& operator=(const SessionWorld&) = delete;

    void Register(const std::string& name, std::function<void(engine::Scene&)> build) {
        engine_.scenes().RegisterScene(name, std::move(build));
    }
    // A scene named `name` holding only a controller (its object "Life Session").
    void RegisterBare(const std::string& name) {
        Register(name, [](engine::Scene&) {
            engine::GameObject::Create("Life Session").AddComponent<LifeGameSession>();
        });
    }
    // Loads the scene and runs its first frame (the controller's Start).
    LifeGameSession& Load(const std::string& name) {
        EXPECT_TRUE(engine_.scenes().LoadScene(name));
        Step(Frame);
        LifeGameSession* s = LifeGameSession::FindInScene(engine_.scenes().activeScene());
        EXPECT_NE(s, nullptr);
        return *s;
    }
    void Step(double dt = Frame) { engine_.Step(dt); }
    // Frames of `dt` until `seconds` of real time have passed.
    void Run(double seconds, double dt = Frame) {
        for (double t = 0; t < seconds - 1e-9; t += dt)
            engine_.Step(dt);
    }
    // Frames, each after the save writer has done what was queued, until `done` holds; at most
    // `frames` of them, so that an answer that never comes fails the test's checks, not the run.
    void StepUntil(const std::function<bool()>& done, int frames = 30) {
        for (int frame = 0; frame < frames && !done(); ++frame) {
            LifeSaveWriter::Shared().Flush();
            engine_.Step(Frame);
        }
    }

    LifeSaveStore Store() {
        return LifeSaveStore(DataDir, files, [](const std::string&) {});
    }
    // Writes a life as the saved one, before a scene loads it.
    void SaveLife(RentalGameState life) { Store().Save(life, true); }
    RentalGameState Saved() { return Store().Load(); }
    // Files written so far, autosaves still on the writer thread included.
    int Writes() const {
        LifeSaveWriter::Shared().Flush();
        return files.Calls(engine::FileOp::ReplaceAtomic);
    }

    engine::Engine& eng() { return engine_; }
    engine::Scene& active() { return *engine_.scenes().activeScene(); }
    engine::GameObject* Find(const std::string& path) { return engine_.scenes().Find(path); }

    engine::MemoryFileSystem memory;
    engine::FaultyFileSystem files{memory};

private:
    engine::Engine engine_;
};

}  // namespace kv::session_test
