/*
 * Puts the conversation panel into a running scene and drives it the way a player would. Load
 * writes a life to the save, loads the street from it and picks up pointers to the pieces the
 * tests look at; Next, Choose and Press then act on the panel, while S() shows the live state that
 * results. Load renews those pointers, so a reference taken from S() or Place() before it belongs
 * to the previous street.
 */
#pragma once
// A small street for the conversation tests: a life controller, a camera, the player at x = 0,
// Bu Ratna's place "Kontrakan" beside him and the conversation panel. Saves can be made to fail
// through the world's file system.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/ui/UiSystem.h"
#include "engine/world/SpriteRenderer.h"
#include "game/player/locomotion/PlayerLocomotion2D.h"
#include "game/player/places/LocationPoint2D.h"
#include "game/room/dialogue/RentalDialogueUI.h"
#include "game/room/door/RentalHomeUI.h"
#include "game/room/landlady/RentalStateView.h"
#include "tests/game/core/life/LifeTestSupport.h"
#include "tests/game/core/session/SessionWorld.h"
#include "tests/support/FootStreet.h"

namespace kv::dialogue_test {

// The members are public because the tables in the tests hold lambdas that reach the panel and the
// places through a reference to the fixture.
class DialogueStreet : public ::testing::Test {
public:
    void TearDown() override {
        // The input is shared between tests, so a key still held at the end of one would carry
        // over into the next.
        engine::Input::Main().InjectReleaseAll();
        world.Step();
    }

    void Load(RentalGameState life = RentalGameState()) {
        world.Register("Street", [](engine::Scene& scene) {
            engine::GameObject& sessionObject = *kv_test::FootStreet::Build();
            for (const char* id : {"Kontrakan", "ShowroomMotor", "KonterHP"}) {
                engine::GameObject& root = engine::GameObject::Create(id);
                engine::GameObject& keeper = engine::GameObject::Create("Keeper");
                keeper.transform().SetParent(&root.transform(), false);
                keeper.AddComponent<engine::SpriteRenderer>();
                engine::GameObject& anchor = engine::GameObject::Create("Anchor");
                anchor.transform().SetParent(&root.transform(), false);
                auto& point = root.AddComponent<LocationPoint2D>();
                point.Configure(id, std::string("Tempat ") + id, "Mbak Vina", "Selamat datang!", "",
                                &keeper.transform(), &anchor.transform());
            }
            RentalDialogueUI& panel = RentalDialogueUI::Install(sessionObject);
            // The room's door just behind the player, her figure at her place beside him.
            RentalHomeUI::Install(sessionObject, {0, 1, 0}, &panel);
            // The path resolves only because the loop above has already put a Keeper under
            // Kontrakan; the pointer is used unchecked just below.
            engine::GameObject* figure = scene.Find("Kontrakan/Keeper");
            engine::GameObject::Create("Rental State View")
                .AddComponent<RentalStateView>()
                .Configure(
                    figure, nullptr,
                    figure->transform().parent()->gameObject().GetComponent<LocationPoint2D>(),
                    &panel);
        });
        // The life must be in the save before the scene loads, since the session takes its state
        // from there.
        world.SaveLife(std::move(life));
        EXPECT_TRUE(world.eng().scenes().LoadScene("Street"));
        world.Step();
        session = LifeGameSession::FindInScene(world.eng().scenes().activeScene());
        player = world.Find("Player")->GetComponent<PlayerLocomotion2D>();
        player->keepInsidePreviewCamera = false;
        panel = RentalDialogueUI::FindInScene(&world.active());
        // The lambda reads the member at each call, so a test may set draw after Load and still
        // steer the next random pick.
        panel->SetRandom([this] { return draw; });
        door = world.Find("Life Session")->GetComponent<RentalHomeUI>();
        view = world.Find("Rental State View")->GetComponent<RentalStateView>();
    }

    RentalGameState& S() { return session->State(); }
    LocationPoint2D& Place(const char* id) {
        return *world.Find(id)->GetComponent<LocationPoint2D>();
    }
    // Lets the slide-in and the line transition run out, as a player waits for them.
    void Settle() { world.Run(0.4); }
    void Next() {
        Settle();
        panel->Next();
    }
    void Choose(int index) {
        Settle();
        panel->Choose(index);
    }
    // Down and up each get a step of their own, so a second Press counts as a new one. Unlike Next
    // and Choose it does not settle first.
    void Press(engine::Key key) {
        engine::Input::Main().InjectKey(key, true);
        world.Step();
        engine::Input::Main().InjectKey(key, false);
        world.Step();
    }
    // Lasts until world.files.Heal(), so call it after Load, whose own save has to succeed.
    void FailSaves() { world.files.FailAlways(engine::FileOp::ReplaceAtomic); }

    session_test::SessionWorld world;
    // Built from world's engine, so world has to be declared first.
    engine::UiSystem ui{world.eng()};
    LifeGameSession* session = nullptr;
    PlayerLocomotion2D* player = nullptr;
    RentalDialogueUI* panel = nullptr;
    RentalHomeUI* door = nullptr;
    RentalStateView* view = nullptr;
    double draw = 0.0;
};

}  // namespace kv::dialogue_test
