// The date the dating app arranged waits on the outskirts street, beside its showroom.

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Sprite.h"
#include "engine/resources/Resources.h"
#include "game/scenes/GamePlay.h"
#include "game/scenes/SceneRegistry.h"
#include "game/scenes/street/DatingVisitor.h"

namespace kv {
namespace {

const ScenePartRegistrar kDatingPlace(
    GamePlay::SceneName, "Street Places: dating", [](engine::Scene&) {
        engine::GameObject::Create("Dating Visitor").AddComponent<DatingVisitor>();
        // Its car, read while the street builds: the visitor's Start finds it in the cache
        // instead of decoding it in the frame the street wakes in.
        engine::Resources::Load<engine::Sprite>(DatingVisitor::CarPicture);
    });

}  // namespace
}  // namespace kv
