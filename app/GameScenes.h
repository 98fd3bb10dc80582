#pragma once

namespace kv {

// Registers every scene builder of the game with engine::SceneManager::Get(), and the game's
// start-up hooks. Defined by the game library (game/scenes/SceneRegistry.cpp).
void RegisterScenes();

}  // namespace kv
