/*
 * Gives the effect tests one shared fixture. SetUp only registers how the street is built; nothing
 * exists until a test calls Load, which saves the given life, loads the scene and looks up the
 * player's components. Tests then change the life or the components directly and call Frames to
 * let the effects react. The component pointers belong to the scene and are null before Load.
 */
#pragma once
// A street for the player's effects: the life controller, the road strip, a camera looking at
// the road and the player (body, sprite of the sheet's size, movement, smoking, cigarette,
// flies) with two frames: standing and standing with a cigarette at the mouth.

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/Sprite.h"
#include "engine/ui/UiSystem.h"
#include "engine/world/Rigidbody2D.h"
#include "engine/world/SpriteRenderer.h"
#include "engine/world/WorldCamera.h"
#include "game/player/effects/PlayerFlySwarm.h"
#include "game/player/effects/PlayerSmoking.h"
#include "game/player/effects/WalkingCigarette.h"
#include "game/player/locomotion/PlayerLocomotion2D.h"
#include "game/player/road/RoadBounds2D.h"
#include "tests/game/core/session/SessionWorld.h"

namespace kv::effects_test {

// 200 x 380 pixels at 200 a unit, the feet 6 pixels above the bottom: 1.9 units tall.
inline engine::SpritePtr Frame(const char* name) {
    // The pivot puts local y 0 at the feet, so the frame reaches from -0.03 to 1.87 units. No
    // texture is given, since only the size and pivot matter here.
    return engine::Sprite::Create(nullptr, {0, 0, 200, 380}, {0.5f, 6.0f / 380.0f}, 200.0f, {},
                                  name);
}

// The mouth point handed to WalkingCigarette together with the smoking frame.
inline constexpr engine::Vec2 kMouth{0.12f, 1.68f};

class EffectsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Set through a static call, so it is fixed here instead of relying on what an earlier
        // test left.
        engine::Time::SetFixedDeltaTime(0.02f);
        // The builder runs on Load, not here, and reads smokingFrame through the captured fixture.
        world.Register("Street", [this](engine::Scene&) {
            engine::GameObject::Create("Life Session").AddComponent<LifeGameSession>();
            engine::GameObject& cam = engine::GameObject::Create("Main Camera");
            cam.transform().SetPosition({0, -0.8f, -10});
            auto& camera = cam.AddComponent<engine::WorldCamera>();
            camera.orthographicSize = 4.5f;
            camera.isMain = true;
            // Created before the player because the player's movement is given a pointer to it.
            auto& road = engine::GameObject::Create("Road").AddComponent<RoadBounds2D>();
            engine::GameObject& p = engine::GameObject::Create("Player");
            p.transform().SetPosition({0, -3, 0});
            p.AddComponent<engine::Rigidbody2D>();
            auto& sprite = p.AddComponent<engine::SpriteRenderer>();
            sprite.SetSprite(smokingFrame);
            p.AddComponent<PlayerLocomotion2D>().ConfigureRoad(&road);
            p.AddComponent<PlayerSmoking>();
            // Frames and mouth points are parallel lists. The standing frame is not listed, so it
            // has no mouth point.
            p.AddComponent<WalkingCigarette>().Configure({smokingFrame}, {kMouth});
            p.AddComponent<PlayerFlySwarm>();
        });
    }
    void TearDown() override {
        // The input is reached through a static accessor, so held keys and pointers are released
        // and a step is run before the fixture goes away.
        engine::Input::Main().InjectReleaseAll();
        world.Step();
    }

    void Load(RentalGameState life = RentalGameState()) {
        // Saved before the scene loads, so that the session starts from this life.
        world.SaveLife(std::move(life));
        session = &world.Load("Street");
        engine::GameObject* p = world.Find("Player");
        player = p->GetComponent<PlayerLocomotion2D>();
        sprite = p->GetComponent<engine::SpriteRenderer>();
        smoking = p->GetComponent<PlayerSmoking>();
        cigarette = p->GetComponent<WalkingCigarette>();
        flies = p->GetComponent<PlayerFlySwarm>();
    }
    // A life with cigarettes in the first slot only, for passing to Load.
    static RentalGameState WithSticks(int sticks) {
        RentalGameState life;
        life.cigarettes.sticks[0] = sticks;
        return life;
    }
    void Frames(int n, double dt = session_test::Frame) {
        for (int i = 0; i < n; ++i)
            world.Step(dt);
    }
    // A reference to the running session's state, so a change counts from the next frame. Call
    // Load first, as the session pointer is null until then.
    RentalGameState& Life() { return session->State(); }

    session_test::SessionWorld world;
    // Declared after world because it is built from world's engine, and so destroyed before it.
    engine::UiSystem ui{world.eng()};
    engine::SpritePtr standingFrame = Frame("player/idle");
    engine::SpritePtr smokingFrame = Frame("player/idleSmoking");
    LifeGameSession* session = nullptr;
    PlayerLocomotion2D* player = nullptr;
    engine::SpriteRenderer* sprite = nullptr;
    PlayerSmoking* smoking = nullptr;
    WalkingCigarette* cigarette = nullptr;
    PlayerFlySwarm* flies = nullptr;
};

}  // namespace kv::effects_test
