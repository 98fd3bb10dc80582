// The player's phone on every played area: the launcher joins the street HUD once the life
// controller and the walker are there.

#include "engine/core/Scene.h"
#include "game/core/session/LifeGameSession.h"
#include "game/phone/ui/PlayerPhoneUI.h"
#include "game/scenes/Areas.h"
#include "game/scenes/SceneRegistry.h"

namespace kv {
namespace {

struct PlayerPhoneParts {
    PlayerPhoneParts() {
        for (const Area& area : Areas::All()) {
            if (!area.lifeWindows)
                continue;
            SceneRegistry::AddPart(area.id, "Player Phone", [](engine::Scene& built) {
                if (auto* session = built.FindFirstObjectOfType<LifeGameSession>(true))
                    PlayerPhoneUI::Install(*session);
            });
        }
    }
};

const PlayerPhoneParts kPlayerPhone;

}  // namespace
}  // namespace kv
