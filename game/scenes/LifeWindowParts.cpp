// The menu scene and the life windows every gameplay scene carries: the profile overlay, the
// game-over card and the sleep popup (on the life controller's object), plus the start-up check
// that a gameplay scene has its profile overlay.

#include "engine/core/Boot.h"
#include "engine/core/Scene.h"
#include "game/core/menus/GameOverUI.h"
#include "game/core/menus/PlayerInfoUI.h"
#include "game/core/menus/PlayerSleepUI.h"
#include "game/core/session/LifeGameSession.h"
#include "game/scenes/GamePlay.h"
#include "game/scenes/MainMenuScene.h"
#include "game/scenes/SceneRegistry.h"

namespace kv {
namespace {

const SceneRegistrar kMenu(MainMenuScene::Name, MainMenuScene::Build);

const ScenePartRegistrar kProfile(GamePlay::SceneName, "Player Info HUD",
                                  [](engine::Scene&) { PlayerInfoUI::CreateOverlay(); });

const ScenePartRegistrar kGameOver(GamePlay::SceneName, "Game Over Card",
                                   [](engine::Scene&) { GameOverUI::Create(); });

const ScenePartRegistrar kSleep(GamePlay::SceneName, "Sleep UI", [](engine::Scene& scene) {
    if (auto* session = scene.FindFirstObjectOfType<LifeGameSession>(true))
        PlayerSleepUI::Install(session->gameObject());
});

const engine::BootRegistrar kOverlayCheck(engine::BootPhase::AfterFirstScene, "PlayerInfoUI",
                                          [] { PlayerInfoUI::Bootstrap(); });

}  // namespace
}  // namespace kv
