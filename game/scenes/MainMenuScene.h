#pragma once
// The scene "MainMenu": the game's title, the menu buttons, the death list and the three
// windows of the menu (nickname, overwrite confirmation, audio settings), run by
// MainMenuController.

#include <string>
#include <vector>

#include "game/core/life/AreaTable.h"

namespace engine {
class Scene;
}

namespace kv {

class MainMenuScene {
public:
    static constexpr const char* Name = areas::MainMenu;

    static void Build(engine::Scene& scene);
    // Where the menu's pictures lie (its skyline, the icons of its buttons and windows).
    static std::vector<std::string> PictureFolders();
};

}  // namespace kv
