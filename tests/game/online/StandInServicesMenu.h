#pragma once
// The main menu and a gameplay scene over the scratch data folder, on the stand-in play services
// of a phone never set up ("here" is the device, the cloud a folder beside the saves). Whoever
// boots the cloud-save service takes it down first; the services go last.

#include <memory>

#include "engine/files/FileSystem.h"
#include "game/online/LocalPlayGamesServices.h"
#include "game/online/PlayGamesServices.h"
#include "game/scenes/MainMenuScene.h"
#include "tests/game/core/menus/MenuTestSupport.h"

namespace kv::online_test {

class StandInServicesMenu {
public:
    StandInServicesMenu() {
        world.Register(MainMenuScene::Name, MainMenuScene::Build);
        world.Register("GamePlay");
        auto local = std::make_unique<LocalPlayGamesServices>(data.path() + "/cloud", "here",
                                                              engine::SharedFileSystem());
        services = local.get();
        PlayGamesServices::SetCurrent(std::move(local));
    }
    ~StandInServicesMenu() {
        world.Frame();
        PlayGamesServices::SetCurrent(nullptr);
    }
    StandInServicesMenu(const StandInServicesMenu&) = delete;
    StandInServicesMenu& operator=(const StandInServicesMenu&) = delete;

    menus_test::ScratchData data;
    menus_test::World world;
    LocalPlayGamesServices* services = nullptr;
};

}  // namespace kv::online_test
