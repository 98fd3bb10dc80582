#pragma once
// A running engine over an in-memory disk that can be made to fail, with a "GamePlay" scene
// whose HUD safe area carries the settings window, and an empty "MainMenu" to go back to.

#include <gtest/gtest.h>

#include <memory>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/files/FaultyFileSystem.h"
#include "engine/files/MemoryFileSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "game/core/save/LifeSaveStore.h"
#include "game/core/save/LifeSaveWriter.h"
#include "game/core/session/LifeGameSession.h"
#include "game/core/settings/GameplaySettingsUI.h"
#include "game/core/sound/GameAudioPreferences.h"
#include "game/core/ui/PhoneScreen.h"

namespace kv::testing {

class SettingsFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine::SetSharedFileSystem(&faulty_);
        engine::SetPersistentDataPath("/data");
        engine::AudioSystem::Instance().SetBackend(nullptr);
        GameAudioPreferences::Reset();
        engine_ = std::make_unique<engine::Engine>();
        GameAudioPreferences::Boot();
        auto& scenes = engine_->scenes();
        scenes.RegisterScene("MainMenu", [](engine::Scene&) {});
        scenes.RegisterScene("GamePlay", [this](engine::Scene&) { BuildGamePlay(); });
        ASSERT_TRUE(scenes.LoadScene("GamePlay"));
        Frame();
        ui_ = engine_->scenes().FindFirstObjectOfType<GameplaySettingsUI>(true);
        ASSERT_NE(ui_, nullptr);
    }
    void TearDown() override {
        engine_.reset();                   // closing windows may hand the volumes over once more
        LifeSaveWriter::Shared().Flush();  // nothing may still write to this test's disk
        GameAudioPreferences::Reset();
        engine::AudioSystem::Instance().SetListenerVolume(1.0f);
        engine::SetSharedFileSystem(nullptr);
        engine::SetPersistentDataPath("");
    }

    // Loads the scene again, now with a life controller, and returns it.
    LifeGameSession& WithLife() {
        withLife_ = true;
        EXPECT_TRUE(engine_->scenes().LoadScene("GamePlay"));
        Frame();
        ui_ = engine_->scenes().FindFirstObjectOfType<GameplaySettingsUI>(true);
        LifeGameSession* life = LifeGameSession::FindInScene(engine_->scenes().activeScene());
        EXPECT_NE(life, nullptr);
        EXPECT_NE(ui_, nullptr);
        return *life;
    }

    void BuildGamePlay() {
        if (withLife_)
            engine::GameObject::Create("Life Session").AddComponent<LifeGameSession>();
        auto& hud = engine::GameObject::Create("Gameplay HUD");
        hud.AddComponent<engine::Canvas>();
        hud.AddComponent<engine::CanvasScaler>();
        GameplaySettingsUI::Build(PhoneScreen::Stretch("Safe Area", hud));
    }
    void Frame(double seconds = 1.0 / 60.0) { engine_->Step(seconds); }
    // A tap arrives inside a frame, where a scene load it asks for waits for the next frame.
    void PressDuringFrame(engine::Button& button) {
        const engine::PhaseToken once =
            engine_->AddFramePhase(engine::FramePhase::BeforeUpdate, [&button] { button.Press(); });
        Frame();
        engine_->RemoveFramePhase(once);
    }
    // Files written so far, volumes still on the writer thread included.
    int ProfileWrites() const {
        LifeSaveWriter::Shared().Flush();
        return faulty_.Calls(engine::FileOp::ReplaceAtomic);
    }
    std::string ActiveScene() const { return engine_->scenes().activeScene()->name(); }

    engine::MemoryFileSystem disk_;
    engine::FaultyFileSystem faulty_{disk_};
    engine::LogCapture log_;
    std::unique_ptr<engine::Engine> engine_;
    GameplaySettingsUI* ui_ = nullptr;
    bool withLife_ = false;
};

}  // namespace kv::testing
