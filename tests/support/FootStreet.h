#pragma once
// The street a place's test puts its place in: the life's session, a camera on the origin and
// the player on foot, with no road to keep him to. Built inside a registered scene's builder.

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/world/Rigidbody2D.h"
#include "engine/world/SpriteRenderer.h"
#include "engine/world/WorldCamera.h"
#include "game/core/session/LifeGameSession.h"
#include "game/player/locomotion/PlayerLocomotion2D.h"

namespace kv_test {

class FootStreet {
public:
    // The session's object, for the windows the place installs on it; null without a session,
    // for the tests of a street that has lost it.
    static engine::GameObject* Build(bool withSession = true) {
        engine::GameObject* session = nullptr;
        if (withSession) {
            session = &engine::GameObject::Create("Life Session");
            session->AddComponent<kv::LifeGameSession>();
        }
        engine::GameObject& cam = engine::GameObject::Create("Camera");
        cam.transform().SetPosition({0, 0, -10});
        cam.AddComponent<engine::WorldCamera>();
        engine::GameObject& player = engine::GameObject::Create("Player");
        player.AddComponent<engine::Rigidbody2D>();
        player.AddComponent<engine::SpriteRenderer>();
        player.AddComponent<kv::PlayerLocomotion2D>();
        return session;
    }
};

}  // namespace kv_test
