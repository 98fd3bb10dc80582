#pragma once
// Frame benches measure a street against the HUD alone, as "GamePlay" was before the street:
// every root of the world is switched off but the canvases and the life controller.

#include <cstddef>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "game/core/session/LifeGameSession.h"

namespace kv_test {

inline void KeepHudOnly(engine::Scene& scene) {
    for (std::size_t i = 0; i < scene.rootCount(); ++i) {
        engine::GameObject* root = scene.GetRoot(i);
        if (root->GetComponentInChildren<engine::Canvas>(true) == nullptr &&
            root->GetComponent<kv::LifeGameSession>() == nullptr)
            root->SetActive(false);
    }
}

}  // namespace kv_test
