// The game executable's launcher with the test screens instead of the game's scenes, for the
// scenario scripts under controls/.

#include "ControlsScene.h"
#include "engine/core/SceneManager.h"
#include "engine/sdl/SdlLauncher.h"

int main(int argc, char** argv) {
    engine::GameSetup setup;
    setup.title = "Kalvanor test screens";
    setup.firstScene = engine::testscenes::kControlsScene;
    setup.registerScenes = [] {
        engine::SceneManager::Get().RegisterScene(engine::testscenes::kControlsScene,
                                                  engine::testscenes::BuildControlsScene);
    };
    return engine::SdlLauncher::Main(argc, argv, setup);
}
