// The other areas a trip reaches, until their own streets are built: each is a walkable road
// strip with the HUD, the clock and the area's name, the player and the life controller that
// takes the record handed over by the trip. The outskirts' shop fronts and their places are
// left out: nothing stands there that cannot be used yet.

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Text.h"
#include "game/core/session/SceneDisplayNames.h"
#include "game/scenes/GamePlay.h"
#include "game/scenes/SceneRegistry.h"

namespace kv {
namespace {

void BuildOpenRoad(engine::Scene& scene) {
    GamePlay::Build(scene);
    if (engine::GameObject* fronts = scene.Find("Buildings"))
        fronts->SetActive(false);
    // The status block names the area the player is in.
    const std::string area =
        std::string(GamePlay::HudObject) + "/Safe Area/Player Status/Area Name";
    if (engine::GameObject* label = scene.Find(area)) {
        if (auto* text = label->GetComponent<engine::Text>())
            text->text = SceneDisplayNames::ForScene(scene.name());
    }
}

const SceneRegistrar kCityCentre("HighwaySilver", BuildOpenRoad, SceneRegistry::StandInRank);
const SceneRegistrar kResidential("Perumahan", BuildOpenRoad, SceneRegistry::StandInRank);
const SceneRegistrar kMetropolitan("HighwayUTurnTopDown", BuildOpenRoad,
                                   SceneRegistry::StandInRank);
const SceneRegistrar kDerode("Derode", BuildOpenRoad, SceneRegistry::StandInRank);

}  // namespace
}  // namespace kv
