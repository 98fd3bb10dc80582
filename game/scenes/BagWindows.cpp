// The bag window every played scene carries (the streets and the room), with the room's
// kitchen handing its "Dari tas" over to it, the sacred book on the outskirts' road, and on the
// streets the balloons of the keepers the player owes.

#include <string>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/RectTransform.h"
#include "game/core/session/LifeGameSession.h"
#include "game/phone/bag/InventoryUI.h"
#include "game/phone/speech/NpcDebtBubbles.h"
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

void AddDebtBubbles(engine::Scene& scene) {
    NpcDebtBubbles& bubbles = NpcDebtBubbles::Install();
    for (const char* panel :
         {"/Safe Area/Player Status", "/Safe Area/Clock Panel", "/Safe Area/Money Panel"}) {
        std::string path = GamePlay::HudObject;
        path += panel;
        if (engine::GameObject* found = scene.Find(path))
            bubbles.hudPanels.emplace_back(found->GetComponent<engine::RectTransform>());
    }
}

struct BagWindows {
    BagWindows() {
        for (const Area& area : Areas::All()) {
            if (!area.lifeWindows)
                continue;
            SceneRegistry::AddPart(area.id, "Inventory UI", AddBag);
            // The room has no keepers; the streets find theirs before the first frame.
            if (area.id != std::string_view(KontrakanInterior::SceneName))
                SceneRegistry::AddPart(area.id, "Debt Bubbles", AddDebtBubbles);
        }
    }
};

const BagWindows kBagWindows;

}  // namespace
}  // namespace kv
