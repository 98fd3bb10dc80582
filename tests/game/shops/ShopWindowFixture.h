#pragma once
// A gameplay scene on a stored life with one shop window in it, for the shop window tests and
// their screenshots: the life controller and the window are built by the scene, so a restart
// (loading the scene again) reads the life back from the save.

#include <functional>
#include <string>

#include "engine/core/GameObject.h"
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
    // Plays `seconds` of frames at 60 per second.
    void Play(double seconds) { world.Frames(static_cast<int>(seconds * 60.0 + 0.5)); }
    RentalGameState& State() { return session->State(); }
    static RentalGameState Saved() { return menus_test::World::Stored(); }

    menus_test::ScratchData data;
    menus_test::World world;
    LifeGameSession* session = nullptr;

private:
    Build build_;
};

}  // namespace kv::shops_test
