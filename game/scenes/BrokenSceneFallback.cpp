#include "game/scenes/BrokenSceneFallback.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "game/core/menus/MainMenuController.h"
#include "game/scenes/MainMenuScene.h"

namespace kv {

void BrokenSceneFallback::Install() {
    engine::SceneManager& scenes = engine::SceneManager::Get();
    scenes.SubscribeBuildFailed([](const std::string& scene, const std::string& /*error*/) {
        // The menu itself broken leaves nowhere whole to go; the engine has logged it.
        if (scene == MainMenuScene::Name)
            return;
        MainMenuController::TellOnNextStart(MainMenuController::PlaceBrokenError);
        engine::SceneManager::Get().LoadScene(MainMenuScene::Name);
    });
}

}  // namespace kv
