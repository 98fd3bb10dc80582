#pragma once
// A gameplay scene on a stored life with one shop window in it, for the shop window tests and
// their screenshots: the life controller and the window are built by the scene, so a restart
// (loading the scene again) reads the life back from the save, and the disk can be made full.

#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/files/FaultyFileSystem.h"
#include "engine/files/FileSystem.h"
#include "engine/ui/Button.h"
#include "game/core/life/RentalGameState.h"
#include "game/core/session/LifeGameSession.h"
#include "tests/game/core/menus/MenuTestSupport.h"

namespace kv::shops_test {

class ShopWindowFixture {
public:
    using Build = std::function<void(LifeGameSession&)>;

    // Stores `life`, then loads a "GamePlay" scene whose builder makes the life controller and
    // runs `build` on it.
    void Start(RentalGameState life, Build build) {
        menus_test::World::Store(std::move(life));
        build_ = std::move(build);
        world.Register("GamePlay", [this](engine::Scene&) {
            engine::GameObject& root = engine::GameObject::Create("Life Session");
            session = &root.AddComponent<LifeGameSession>();
            build_(*session);
        });
        world.Open("GamePlay");
    }
    // Loads the scene again: the life comes back from the save, as after closing the game.
    void Restart() { world.Open("GamePlay"); }
    void Press(engine::Button* button) {
        world.Do([button] { button->Press(); });
    }
    // From now on every file write of the game fails as on a full disk, or works again.
    void DiskFull(bool full) {
        if (full)
            disk_.files.FailAlways(engine::FileOp::WriteAll);
        else
            disk_.files.Heal();
    }
    // Plays `seconds` of frames at 60 per second.
    void Play(double seconds) { world.Frames(static_cast<int>(seconds * 60.0 + 0.5)); }
    RentalGameState& State() { return session->State(); }
    static RentalGameState Saved() { return menus_test::World::Stored(); }

private:
    // The game's files pass through a disk that can be made to fail; declared first, so that it
    // outlives the scene's last save.
    struct Disk {
        Disk() { engine::SetSharedFileSystem(&files); }
        ~Disk() { engine::SetSharedFileSystem(nullptr); }
        Disk(const Disk&) = delete;
        Disk& operator=(const Disk&) = delete;
        engine::FaultyFileSystem files{engine::DefaultFileSystem()};
    };
    Disk disk_;

public:
    menus_test::ScratchData data;
    menus_test::World world;
    LifeGameSession* session = nullptr;

private:
    Build build_;
};

}  // namespace kv::shops_test
