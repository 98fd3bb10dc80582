/*
 * Checks the panic of a player caught picking a pocket. The caughtPickpocket mark in the session
 * state drives it: when the mark is set as the component starts, the animator is switched off, the
 * body is held still and the touch controls are hidden, until the mark clears or the component is
 * disabled. The order in Load is therefore part of the test: scene, then mark, then component,
 * then a first step.
 */
#include "game/player/poses/PlayerCaughtPanic.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/world/Animator.h"
#include "engine/world/Rigidbody2D.h"
#include "engine/world/SpriteRenderer.h"
#include "game/player/locomotion/PlayerLocomotion2D.h"
#include "game/player/poses/PlayerHitReaction.h"
#include "tests/game/core/session/SessionWorld.h"

namespace kv {
namespace {

// A street whose HUD has the touch controls (with a group) and the action buttons (without
// one): the panic hides what it can and skips the rest.
class CaughtPanic : public ::testing::Test {
protected:
    void Load(bool caught) {
        world.Register("Street", [](engine::Scene&) {
            engine::GameObject::Create("Life Session").AddComponent<LifeGameSession>();
            engine::GameObject& hud = engine::GameObject::Create("Gameplay HUD");
            engine::GameObject& safe = engine::GameObject::Create("Safe Area");
            safe.transform().SetParent(&hud.transform(), false);
            engine::GameObject& stick = engine::GameObject::Create("Touch Controls");
            stick.transform().SetParent(&safe.transform(), false);
            // An alpha other than 1 shows whether the panic restores the value it found or merely
            // resets the group to fully visible.
            stick.AddComponent<engine::CanvasGroup>().alpha = 0.8f;
            engine::GameObject& actions = engine::GameObject::Create("Action Buttons");
            actions.transform().SetParent(&safe.transform(), false);
            engine::GameObject& p = engine::GameObject::Create("Player");
            p.AddComponent<engine::Rigidbody2D>();
            p.AddComponent<engine::SpriteRenderer>();
            p.AddComponent<engine::Animator>();
            p.AddComponent<PlayerLocomotion2D>();
            p.AddComponent<PlayerHitReaction>().Configure(0.5f);
        });
        session = &world.Load("Street");
        // The mark is set by the theft gone wrong; the panic is on the player when it starts.
        if (caught)
            session->BeginCaughtPickpocket();
        engine::GameObject* player = world.Find("Player");
        panic = &player->AddComponent<PlayerCaughtPanic>();
        // A step of no length lets the component start while its panic clock still reads zero.
        world.Step(0.0);
        animator = player->GetComponent<engine::Animator>();
        body = player->GetComponent<engine::Rigidbody2D>();
        // The path has to match the object names built above, since the result is dereferenced at
        // once.
        stick = world.Find("Gameplay HUD/Safe Area/Touch Controls")
                    ->GetComponent<engine::CanvasGroup>();
    }
    session_test::SessionWorld world;
    LifeGameSession* session = nullptr;
    PlayerCaughtPanic* panic = nullptr;
    engine::Animator* animator = nullptr;
    engine::Rigidbody2D* body = nullptr;
    engine::CanvasGroup* stick = nullptr;
};

TEST_F(CaughtPanic, ACaughtPlayerFreezesWithoutControlsUntilTheMarkClears) {
    Load(true);
    ASSERT_TRUE(panic->Active());
    EXPECT_TRUE(panic->IsPanicking());
    EXPECT_FALSE(animator->enabled());
    EXPECT_EQ(stick->alpha, 0.0f);
    EXPECT_FALSE(stick->interactable);
    EXPECT_FALSE(stick->blocksRaycasts);
    // Something else showing the controls again, or pushing him, does not outlast the frame.
    stick->alpha = 1.0f;
    // The panic has to apply its hold again on every frame; hiding and stopping once at the start
    // would fail here.
    body->SetVelocity({3.0f, 0.0f});
    world.Run(1.0, 0.1);
    EXPECT_EQ(stick->alpha, 0.0f);
    EXPECT_EQ(body->velocity().x, 0.0f);
    // Ten steps of 0.1 s; the tolerance leaves room for one step more or less.
    EXPECT_NEAR(panic->PanicElapsed(), 1.0f, 0.15f);

    // Clearing the mark is enough to end the panic on the next step. The group gets its own 0.8
    // back, and input and raycasts are switched on again.
    session->State().caughtPickpocket = false;
    world.Step(0.1);
    EXPECT_FALSE(panic->Active());
    EXPECT_FALSE(panic->IsPanicking());
    EXPECT_TRUE(animator->enabled());
    EXPECT_FLOAT_EQ(stick->alpha, 0.8f);
    EXPECT_TRUE(stick->interactable);
    EXPECT_TRUE(stick->blocksRaycasts);
}

TEST_F(CaughtPanic, AMarkSetAfterTheStartDoesNotBeginThePanic) {
    Load(false);
    EXPECT_FALSE(panic->Active());
    // The mark is read when the component starts, so setting it later leaves the player and his
    // controls alone.
    session->State().caughtPickpocket = true;
    world.Run(0.5, 0.1);
    EXPECT_FALSE(panic->Active());
    EXPECT_EQ(stick->alpha, 0.8f);
}

TEST_F(CaughtPanic, TheClockStandsStillWhileAwayAndTheControlsComeBackWhenDisabled) {
    Load(true);
    // Losing the focus pauses the panic clock, so half a second of frames adds exactly nothing. It
    // runs again once the focus is back.
    panic->OnApplicationFocus(false);
    world.Run(0.5, 0.1);
    EXPECT_EQ(panic->PanicElapsed(), 0.0f);
    panic->OnApplicationFocus(true);
    world.Run(0.3, 0.1);
    EXPECT_GT(panic->PanicElapsed(), 0.0f);
    // The mark is still set and no step follows, so the controls must be given back by the
    // disabling itself. Otherwise they would stay hidden with nothing left to restore them.
    panic->SetEnabled(false);
    EXPECT_FALSE(panic->Active());
    EXPECT_FLOAT_EQ(stick->alpha, 0.8f);
}

}  // namespace
}  // namespace kv
