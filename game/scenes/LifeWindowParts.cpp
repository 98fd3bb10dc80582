// The menu scene and the life windows every gameplay scene carries: the profile overlay, the
// game-over card and the sleep popup (on the life controller's object), plus the start-up check
// that a gameplay scene has its profile overlay.

#include "engine/core/Boot.h"
#include "engine/core/Scene.h"
#include "game/core/menus/GameOverUI.h"
#include "game/core/menus/PlayerInfoUI.h"
#include "game/core/menus/PlayerSleepUI.h"
#include "game/core/session/LifeGameSession.h"
#include "game/scenes/Areas.h"
#include "game/scenes/MainMenuScene.h"
#include "game/scenes/SceneRegistry.h"

namespace kv {
namespace {

const SceneRegistrar kMenu(MainMenuScene::Name, MainMenuScene::Build);

void AddLifeWindows(const char* scene, bool withSleep) {
    SceneRegistry::AddPart(scene, "Player Info HUD",
                           [](engine::Scene&) { PlayerInfoUI::CreateOverlay(); });
    SceneRegistry::AddPart(scene, "Game Over Card", [](engine::Scene&) { GameOverUI::Create(); });
    if (!withSleep)
        return;
    SceneRegistry::AddPart(scene, "Sleep UI", [](engine::Scene& built) {
        if (auto* session = built.FindFirstObjectOfType<LifeGameSession>(true))
            PlayerSleepUI::Install(session->gameObject());
    });
}

struct LifeWindows {
    LifeWindows() {
        for (const Area& area : Areas::All()) {
            if (area.lifeWindows)
                AddLifeWindows(area.id, area.sleep);
        }
    }
};

const LifeWindows kLifeWindows;

const engine::BootRegistrar kOverlayCheck(engine::BootPhase::AfterFirstScene, "PlayerInfoUI",
                                          [] { PlayerInfoUI::Bootstrap(); });

}  // namespace
}  // namespace kv
