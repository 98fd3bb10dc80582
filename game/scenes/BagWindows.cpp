// The bag window every played scene carries (the streets and the room), with the room's
// kitchen handing its "Dari tas" over to it.

#include "engine/core/Scene.h"
#include "game/phone/bag/InventoryUI.h"
#include "game/room/interior/KontrakanInterior.h"
#include "game/scenes/Areas.h"
#include "game/scenes/SceneRegistry.h"

namespace kv {
namespace {

void AddBag(engine::Scene& scene) {
    InventoryUI& bag = InventoryUI::Install();
    if (auto* room = scene.FindFirstObjectOfType<KontrakanInterior>(true))
        room->cookFromBag = [&bag] { bag.OpenCooking(); };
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
