/*
 * Looks up the scene's active player by its lock interface; no scene gives null.
 */
#include "game/player/controls/PlayerControlLock.h"

#include "engine/core/Scene.h"

namespace kv {

PlayerControlLock* PlayerControlLock::Find(const engine::Scene* scene) {
    return scene != nullptr ? scene->FindFirstObjectOfType<PlayerControlLock>(false) : nullptr;
}

}  // namespace kv
