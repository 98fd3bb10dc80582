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

// The side-view streets a life is played on; the rented room has the overlay and the card too,
// and installs its own sleep popup (without the street's sleep button).
constexpr const char* kStreets[] = {GamePlay::SceneName, "HighwaySilver", "Perumahan",
                                    "HighwayUTurnTopDown", "Derode"};
constexpr const char* kRoom = "KontrakanInterior";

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
        for (const char* street : kStreets)
            AddLifeWindows(street, true);
        AddLifeWindows(kRoom, false);
    }
};

const LifeWindows kLifeWindows;

const engine::BootRegistrar kOverlayCheck(engine::BootPhase::AfterFirstScene, "PlayerInfoUI",
                                          [] { PlayerInfoUI::Bootstrap(); });

}  // namespace
}  // namespace kv
