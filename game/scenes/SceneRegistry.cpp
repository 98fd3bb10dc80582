#include "game/scenes/SceneRegistry.h"

#include <algorithm>
#include <map>
#include <utility>

#include "app/GameScenes.h"
#include "engine/core/Boot.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "game/core/GameAudioPreferences.h"
#include "game/core/GameplaySfx.h"
#include "game/core/ui/FullScreenModalBlocker.h"
#include "game/core/ui/MainMenuSafeArea.h"
#include "game/core/ui/PhoneScreen.h"
#include "game/scenes/GamePlay.h"

namespace kv {
namespace {

struct Entry {
    engine::SceneBuilder builder;
    int rank = 0;
    std::map<std::string, SceneRegistry::Part> parts;
};

std::map<std::string, Entry>& Entries() {
    static std::map<std::string, Entry> entries;
    return entries;
}

// Static state of the game's services is cleared before anything else runs.
const engine::BootRegistrar kResetSfx(engine::BootPhase::AtRegistration, "GameplaySfx",
                                      [] { GameplaySfx::ResetStatics(); });
const engine::BootRegistrar kResetAudio(engine::BootPhase::AtRegistration, "GameAudioPreferences",
                                        [] { GameAudioPreferences::Reset(); });

}  // namespace

void SceneRegistry::Add(std::string scene, engine::SceneBuilder builder, int rank) {
    Entry& entry = Entries()[std::move(scene)];
    if (entry.builder && entry.rank > rank)
        return;
    entry.builder = std::move(builder);
    entry.rank = rank;
}

void SceneRegistry::AddPart(std::string scene, std::string part, Part build) {
    Entries()[std::move(scene)].parts[std::move(part)] = std::move(build);
}

std::vector<std::string> SceneRegistry::Scenes() {
    std::vector<std::string> names;
    for (const auto& [name, entry] : Entries()) {
        if (entry.builder)
            names.push_back(name);
    }
    return names;
}

void SceneRegistry::RegisterAll(engine::SceneManager& scenes) {
    for (const auto& [name, entry] : Entries()) {
        if (!entry.builder)
            continue;
        // Parts are looked up when the scene is built, so a part added later still comes along.
        scenes.RegisterScene(name, [scene = name](engine::Scene& target) {
            const Entry& e = Entries()[scene];
            e.builder(target);
            for (const auto& [part, build] : e.parts)
                build(target);
        });
    }
}

void SceneRegistry::RegisterBootHooks() {
    // Audio first: it migrates save data of older versions before anything reads the save.
    engine::Boot::Register(
        engine::BootPhase::BeforeFirstScene, "GameAudioPreferences",
        [] { GameAudioPreferences::Boot(); }, 10);
    engine::Boot::Register(
        engine::BootPhase::BeforeFirstScene, "GameplaySfx", [] { GameplaySfx::Boot(); }, 20);
    engine::Boot::Register(
        engine::BootPhase::BeforeFirstScene, "FullScreenModalBlocker",
        [] { FullScreenModalBlocker::RegisterSceneHook(); }, 30);
}

void SceneRegistry::BuildMenuStandIn(engine::Scene& /*scene*/) {
    engine::GameObject& root = engine::GameObject::Create("Main Menu");
    engine::RectTransform::Of(root);
    root.AddComponent<engine::Canvas>();
    root.AddComponent<engine::CanvasScaler>();
    root.AddComponent<engine::GraphicRaycaster>();
    engine::RectTransform& back = PhoneScreen::Stretch("Backdrop", root);
    back.gameObject().AddComponent<engine::Image>().color = {0.08f, 0.11f, 0.105f, 1.0f};
    engine::RectTransform& safe = PhoneScreen::Stretch("Safe Area", root);
    safe.gameObject().AddComponent<MainMenuSafeArea>();

    engine::RectTransform& panel = PhoneScreen::Centered("Menu", safe, {0, 0}, {520, 320});
    PhoneScreen::Label("Title", panel, "Kalvanor", 72, {1.0f, 0.79f, 0.31f, 1.0f}, 0, 20, 520, 110,
                       engine::TextAnchor::MiddleCenter, true);
    engine::TexturePtr corners;
    engine::SpritePtr rounded = PhoneScreen::CreateRoundedSprite(corners);
    engine::RectTransform& start = PhoneScreen::Box("Start", panel, 110, 190, 300, 90);
    PhoneScreen::MakeButton(start, rounded, {0.85f, 0.33f, 0.25f, 1.0f},
                            [] { engine::SceneManager::Get().LoadScene(GamePlay::SceneName); });
    PhoneScreen::Label("Label", start, StandInButton, 34, engine::Color::White(), 0, 0, 300, 90,
                       engine::TextAnchor::MiddleCenter, true);
}

// The executable's one entry into the game: every scene, then the hooks around the first one.
void RegisterScenes() {
    SceneRegistry::Add(GamePlay::SceneName, GamePlay::Build);
    SceneRegistry::Add(SceneRegistry::MenuScene, SceneRegistry::BuildMenuStandIn,
                       SceneRegistry::StandInRank);
    SceneRegistry::RegisterAll(engine::SceneManager::Get());
    SceneRegistry::RegisterBootHooks();
}

}  // namespace kv
