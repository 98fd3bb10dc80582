// The game executable's launcher with the test screens instead of the game's scenes, for the
// scenario scripts under controls/. A script picks its screen with a "# screen: NAME" line;
// without one it starts on the screen with every control.

#include <fstream>
#include <string>
#include <string_view>

#include "BinGamesScene.h"
#include "ControlsScene.h"
#include "OjolMapScene.h"
#include "PhonePagesScene.h"
#include "engine/core/SceneManager.h"
#include "engine/sdl/SdlLauncher.h"

namespace {

std::string ScriptOf(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--script" && i + 1 < argc)
            return argv[i + 1];
        if (arg.rfind("--script=", 0) == 0)
            return std::string(arg.substr(9));
    }
    return {};
}

std::string ScreenOf(const std::string& script) {
    constexpr std::string_view tag = "# screen: ";
    std::ifstream in(script);
    for (std::string line; std::getline(in, line);) {
        if (line.rfind(tag, 0) == 0)
            return line.substr(tag.size());
    }
    return engine::testscenes::kControlsScene;
}

}  // namespace

int main(int argc, char** argv) {
    engine::GameSetup setup;
    setup.title = "Kalvanor test screens";
    setup.firstScene = ScreenOf(ScriptOf(argc, argv));
    setup.registerScenes = [] {
        auto& scenes = engine::SceneManager::Get();
        scenes.RegisterScene(engine::testscenes::kControlsScene,
                             engine::testscenes::BuildControlsScene);
        scenes.RegisterScene(engine::testscenes::kBinGamesScene,
                             engine::testscenes::BuildBinGamesScene);
        scenes.RegisterScene(engine::testscenes::kPhonePagesScene,
                             engine::testscenes::BuildPhonePagesScene);
        scenes.RegisterScene(engine::testscenes::kOjolMapScene,
                             engine::testscenes::BuildOjolMapScene);
    };
    return engine::SdlLauncher::Main(argc, argv, setup);
}
