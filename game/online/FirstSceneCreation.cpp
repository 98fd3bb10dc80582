/*
 * Holds back a creation function until the next scene has loaded and then runs it once; without a
 * current engine it is dropped unrun.
 */
#include "game/online/FirstSceneCreation.h"

#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"

namespace kv {

void FirstSceneCreation::Run(std::function<void()> create) {
    if (engine::Engine::Current() == nullptr)
        return;
    auto pending = std::make_shared<std::function<void()>>(std::move(create));
    engine::SceneManager::Get().SubscribeSceneLoaded(
        [pending](engine::Scene&, engine::LoadSceneMode) {
            if (!*pending)
                return;
            // Emptied before the call, so that a scene loaded from within `create` finds nothing
            // left to run.
            const std::function<void()> once = std::move(*pending);
            *pending = nullptr;
            once();
        });
}

}  // namespace kv
