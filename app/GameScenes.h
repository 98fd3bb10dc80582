#pragma once

namespace kv {

// Registers every scene builder of the game with engine::SceneManager::Get(). The game's
// scenes define it; app/DefaultScenes.cpp holds a weak stand-in used until they exist.
void RegisterScenes();

}  // namespace kv
