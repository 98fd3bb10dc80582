#include "game/scenes/SceneRegistry.h"

#include <algorithm>
#include <map>
#include <utility>

#include "engine/core/Boot.h"
#include "engine/resources/ResourcePrefetch.h"
#include "game/core/sound/GameAudioPreferences.h"
#include "game/core/sound/GameplaySfx.h"
#include "game/core/ui/FullScreenModalBlocker.h"
#include "game/player/looks/CharacterModels.h"
#include "game/scenes/Areas.h"
#include "game/scenes/BrokenSceneFallback.h"
#include "game/scenes/GamePlay.h"
#include "game/scenes/MainMenuScene.h"

namespace kv {
namespace {

struct Entry {
    engine::SceneBuilder builder;
    int rank = 0;
    std::map<std::string, SceneRegistry::Part> parts;
    std::vector<std::string> pictures;
    std::vector<std::string> models;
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

void SceneRegistry::AddPictures(std::string scene, std::vector<std::string> folders) {
    std::vector<std::string>& pictures = Entries()[std::move(scene)].pictures;
    pictures.insert(pictures.end(), folders.begin(), folders.end());
}

void SceneRegistry::AddModels(std::string scene, std::vector<std::string> names) {
    std::vector<std::string>& models = Entries()[std::move(scene)].models;
    models.insert(models.end(), names.begin(), names.end());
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
        // Each part is a step of its own, so that a window spreads the build over frames.
        scenes.RegisterScene(name, [scene = name](engine::Scene& target) {
            const Entry& e = Entries()[scene];
            e.builder(target);
            for (const auto& [part, build] : e.parts)
                engine::SceneManager::Get().BuildLater(build);
        });
        if (!entry.pictures.empty() || !entry.models.empty()) {
            scenes.SetScenePreparation(name, [folders = entry.pictures, models = entry.models] {
                engine::ResourcePrefetch::Folders(folders);
                for (const std::string& model : models)
                    CharacterModels::LoadAhead(model);
            });
        }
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
    engine::Boot::Register(
        engine::BootPhase::BeforeFirstScene, "BrokenSceneFallback",
        [] { BrokenSceneFallback::Install(); }, 40);
}

// The executable's one entry into the game: every scene, then the hooks around the first one.
void RegisterScenes() {
    // "MainMenu" and the windows every gameplay scene carries register from their own files.
    SceneRegistry::Add(GamePlay::SceneName, GamePlay::Build);
    for (const Area& area : Areas::All()) {
        if (area.onStreet) {
            SceneRegistry::AddPictures(area.id, GamePlay::PictureFolders());
            SceneRegistry::AddModels(area.id,
                                     {CharacterModels::Player, "BackBasket", "BlackShoppingBag"});
        }
        SceneRegistry::AddPictures(area.id, {area.pictures.begin(), area.pictures.end()});
    }
    SceneRegistry::AddPictures(MainMenuScene::Name, MainMenuScene::PictureFolders());
    SceneRegistry::RegisterAll(engine::SceneManager::Get());
    SceneRegistry::RegisterBootHooks();
}

}  // namespace kv
