#pragma once
// The scene "GamePlay", the outskirts street where a life begins ("Pinggiran Kota"). It holds
// the life controller with its HUD and night shade; the street, the player and the places come
// with the scene's later content.
//
// Objects other components look up by path:
//   "Life Session"                                  LifeGameSession, PlayerVitalsHUD,
//                                                   DayNightOverlay
//   "Gameplay HUD/Safe Area/Player Status"          the status block (portrait, nickname,
//                                                   the five meters, the title under it)
//   "Gameplay HUD/Safe Area/Clock Panel/Date Text"  and "Time Text", "Weather Icon"
//   "Gameplay HUD/Safe Area/Money Panel/Money Text"
//   "Gameplay HUD/Death Screen"                     the HUD's death screen and its card

#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "game/core/life/AreaTable.h"

namespace kv {

class DayNightOverlay;
class LifeGameSession;
class PlayerVitalsHUD;
struct OutskirtsStreet;

class GamePlay {
public:
    static constexpr const char* SceneName = areas::Outskirts;
    static constexpr const char* SessionObject = "Life Session";
    static constexpr const char* HudObject = "Gameplay HUD";
    static constexpr const char* SaveNoticeObject = "Save Notice";
    // The failed-save notice draws over every window a place or the HUD opens (only the
    // loading card, which covers the whole screen, lies above it).
    static constexpr int SaveNoticeSortingOrder = 29000;
    static constexpr const char* DeathButtonCaption = "MENU UTAMA";

    // Fills a new scene with the controller, the HUD, the night shade and the backdrop.
    static void Build(engine::Scene& scene);
    // The controller, the HUD and the night shade without the street and its player, for a
    // scene that makes its own ground and player (the U-turn job seen from above).
    static void BuildWithoutStreet(engine::Scene& scene);
    // Where the pictures of the street, its places, keepers, the player, the motorbikes, the bag
    // and the HUD lie.
    static std::vector<std::string> PictureFolders();

private:
    static void BuildHud(LifeGameSession& session, PlayerVitalsHUD& vitals,
                         DayNightOverlay& overlay, const OutskirtsStreet& street);
};

}  // namespace kv
