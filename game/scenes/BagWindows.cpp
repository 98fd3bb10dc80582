// The bag window every played scene carries (the streets and the room), with the room's
// kitchen handing its "Dari tas" over to it, and the sacred book on the outskirts' road.

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/RectTransform.h"
#include "game/core/session/LifeGameSession.h"
#include "game/phone/bag/InventoryUI.h"
#include "game/player/locomotion/PlayerLocomotion2D.h"
#include "game/room/book/KeramatBook.h"
#include "game/room/interior/KontrakanInterior.h"
#include "game/scenes/Areas.h"
#include "game/scenes/GamePlay.h"
#include "game/scenes/SceneRegistry.h"

namespace kv {
namespace {

void AddBag(engine::Scene& scene) {
    InventoryUI& bag = InventoryUI::Install();
    if (auto* room = scene.FindFirstObjectOfType<KontrakanInterior>(true))
        room->cookFromBag = [&bag] { bag.OpenCooking(); };
    if (scene.name() != GamePlay::SceneName)
        return;
    engine::GameObject* hud = scene.Find(GamePlay::HudObject);
    KeramatBook::Create(scene.FindFirstObjectOfType<LifeGameSession>(true),
                        scene.FindFirstObjectOfType<PlayerLocomotion2D>(true), &bag,
                        hud ? hud->GetComponent<engine::RectTransform>() : nullptr);
}

struct BagWindows {
    BagWindows() {
        for (const Area& area : Areas::All()) {
            if (area.lifeWindows)
                SceneRegistry::AddPart(area.id, "Inventory UI", AddBag);
        }
    }
};

const BagWindows kBagWindows;

}  // namespace
}  // namespace kv
