// Stand-in scene registration: an empty "MainMenu", so the executable starts before the game's
// scenes exist. It is a weak definition: a kv::RegisterScenes() defined in the game library
// (linked whole, see app/CMakeLists.txt) replaces it without any change here.

#include "app/GameScenes.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"

namespace kv {

__attribute__((weak)) void RegisterScenes() {
    engine::Log::Warning("No game scenes are linked in; starting on an empty MainMenu");
    engine::SceneManager::Get().RegisterScene("MainMenu", [](engine::Scene&) {});
}

}  // namespace kv
