#pragma once
// Starts the game from the command line (see LaunchOptions.h): runs the boot phases, opens the
// first scene and drives frames with the window or the headless backend.
//
//   Boot AtRegistration -> backend (fonts, textures) -> Engine -> scene registration
//   -> Boot BeforeFirstScene -> load the first scene -> Boot AfterFirstScene -> frames
//   -> quit notice.

#include <functional>
#include <string>
#include <vector>

#include "engine/headless/LaunchOptions.h"

namespace engine {

struct GameSetup {
    std::string title = "Kalvanor";
    std::string firstScene = "MainMenu";
    // Registers every scene builder with SceneManager::Get(); runs once the engine exists.
    std::function<void()> registerScenes;
    // Folders of the pictures the first scene draws: in the window they decode on worker
    // threads while SDL opens it, so the first frame does not wait for them.
    std::vector<std::string> firstPictures;
};

class SdlLauncher {
public:
    // Exit status: 0 on success; 1 when a script step or a screenshot failed; 2 on bad
    // options or a start-up failure (missing font, no display, unknown first scene).
    static int Main(int argc, char** argv, const GameSetup& setup);
    static int Run(const LaunchOptions& options, const GameSetup& setup);
};

}  // namespace engine
