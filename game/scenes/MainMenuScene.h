#pragma once
// The scene "MainMenu": the game's title, the menu buttons, the death list and the three
// windows of the menu (nickname, overwrite confirmation, audio settings), run by
// MainMenuController.

namespace engine {
class Scene;
}

namespace kv {

class MainMenuScene {
public:
    static constexpr const char* Name = "MainMenu";

    static void Build(engine::Scene& scene);
};

}  // namespace kv
