/*
 * Hands the launcher the scene registration and the main menu's picture folders, then returns its
 * exit code.
 */
#include "engine/sdl/SdlLauncher.h"
#include "game/scenes/MainMenuScene.h"
#include "game/scenes/SceneRegistry.h"

int main(int argc, char** argv) {
    engine::GameSetup setup;
    setup.registerScenes = [] { kv::RegisterScenes(); };
    setup.firstPictures = kv::MainMenuScene::PictureFolders();
    return engine::SdlLauncher::Main(argc, argv, setup);
}
