// The date the dating app arranged waits on the outskirts street, beside its showroom.

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/scenes/GamePlay.h"
#include "game/scenes/SceneRegistry.h"
#include "game/scenes/street/DatingVisitor.h"

namespace kv {
namespace {

const ScenePartRegistrar kDatingPlace(
    GamePlay::SceneName, "Street Places: dating", [](engine::Scene&) {
        engine::GameObject::Create("Dating Visitor").AddComponent<DatingVisitor>().LoadCarAhead();
    });

}  // namespace
}  // namespace kv
