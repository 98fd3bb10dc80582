/*
 * Drives the kitchen panel inside a small room scene and compares what it shows with the live and
 * saved state. Load writes a prepared state, loads the scene and picks up the session, the room
 * and its panel; the tests then call the panel's actions as a player would. The stove, the gas
 * cylinder and the dry pot's fire timer share one KontrakanKitchen, so the cases follow how an
 * action on one changes the others. World time must run between some actions for locks, pours and
 * effects to finish.
 */
#include "game/room/kitchen/KitchenPanel.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "engine/world/Rigidbody2D.h"
#include "engine/world/SpriteRenderer.h"
#include "engine/world/WorldCamera.h"
#include "game/core/menus/MenuWindowKit.h"
#include "game/core/ui/PhoneScreen.h"
#include "game/player/locomotion/PlayerLocomotion2D.h"
#include "game/player/travel/OjekTravelUI.h"
#include "game/room/interior/KontrakanInterior.h"
#include "tests/game/core/life/LifeTestSupport.h"
#include "tests/game/core/session/SessionWorld.h"

namespace kv {
namespace {

// A bare room with the player standing at its stove and the kitchen panel on its screen.
class KitchenPanelTest : public ::testing::Test {
protected:
    // The arrival state is static and outlives a world, so it is reset both before and after each
    // test.
    void SetUp() override {
        OjekTravelUI::ResetArrival();
        // The builder runs on each Load, so a test that loads twice gets a new room both times.
        world.Register(KontrakanInterior::SceneName, [](engine::Scene&) {
            engine::GameObject::Create("Life Session").AddComponent<LifeGameSession>();
            engine::GameObject& cam = engine::GameObject::Create("Camera");
            cam.transform().SetPosition({0, 0, -10});
            cam.AddComponent<engine::WorldCamera>().isMain = true;
            engine::GameObject& player = engine::GameObject::Create("Player");
            player.AddComponent<engine::Rigidbody2D>();
            player.AddComponent<engine::SpriteRenderer>();
            player.AddComponent<PlayerLocomotion2D>().keepInsidePreviewCamera = false;
            engine::GameObject& controller = engine::GameObject::Create("Room");
            auto& room = controller.AddComponent<KontrakanInterior>();
            engine::GameObject& door = engine::GameObject::Create("Door", &controller);
            door.transform().SetPosition({-6, 0, 0});
            // The room's parts are wired by hand, as no scene file fills these fields here.
            room.door = &door;
            room.stove = &engine::GameObject::Create("Stove", &controller);
            engine::TexturePtr texture;
            const engine::SpritePtr corners = PhoneScreen::CreateRoundedSprite(texture);
            engine::RectTransform& safe = MenuWindowKit::Screen("Room UI", 15);
            engine::Button& action =
                MenuWindowKit::TextButton("Action", safe, "", {0, 0}, {200, 76}, corners, {});
            room.action = action.gameObject().GetComponent<engine::RectTransform>();
            room.actionLabel = action.gameObject().FindChild("Label")->GetComponent<engine::Text>();
            room.notice = &MenuWindowKit::Label("Notice", safe, "", 30, {}, {0, 300}, {700, 80});
            room.kitchenArea = safe.parentRect();
        });
    }
    void TearDown() override {
        world.Run(0.5);
        OjekTravelUI::ResetArrival();
    }
    // Prepares the state in two passes, the kitchen first and then the whole life, so the second
    // can rely on the first. The state goes through a save because the scene starts its own
    // session. The panel exists only after the first step.
    void Load(const std::function<void(KontrakanKitchen&)>& kitchen,
              const std::function<void(RentalGameState&)>& life = {}) {
        RentalGameState s;
        test::Settled(s);
        kitchen(s.kitchen);
        if (life)
            life(s);
        world.SaveLife(s);
        session = &world.Load(KontrakanInterior::SceneName);
        world.Step();
        room = world.Find("Room")->GetComponent<KontrakanInterior>();
        panel = room->Kitchen();
        ASSERT_NE(panel, nullptr);
        world.Step();
    }
    const KontrakanKitchen& Kitchen() const { return session->State().kitchen; }
    // Opens the cooking view by interacting at the stove. A failed ASSERT here leaves only this
    // helper, not the test that called it.
    void Cook() {
        room->Interact();
        ASSERT_TRUE(panel->CookingShown());
    }

    session_test::SessionWorld world;
    // Must stay below world: members are built in this order, and ui needs the engine that world
    // owns.
    engine::UiSystem ui{world.eng()};
    LifeGameSession* session = nullptr;
    KontrakanInterior* room = nullptr;
    KitchenPanel* panel = nullptr;
};

TEST_F(KitchenPanelTest, AMisfitRegulatorBlowsTheCylinderUpAtTheNextIgnition) {
    Load([](KontrakanKitchen& k) {
        k.gasPercent = 60;
        k.regulatorMisaligned = true;
    });
    Cook();
    // The misfit does nothing while the panel is merely open; lighting the stove sets it off.
    panel->LightRecipeStove();
    EXPECT_FALSE(panel->IsShown());
    EXPECT_TRUE(panel->BlastShown());
    EXPECT_EQ(Kitchen().gasPercent, 0);
    EXPECT_TRUE(Kitchen().regulatorMisaligned) << "only a new fit mends it";
    EXPECT_EQ(session->State().vitals.hp, 0);
    EXPECT_EQ(session->State().vitals.deathCause, "Ledakan tabung gas");
    world.Run(0.6);
    EXPECT_FALSE(panel->BlastShown());
}

TEST_F(KitchenPanelTest, TakingTheCylinderEndsTheDryPotsTimerAndFittingDoesNotBringItBack) {
    Load([](KontrakanKitchen&) {});
    Cook();
    panel->LightRecipeStove();
    // Lighting over an empty pot starts the timer. dryStoveFireAt holds a moment of the game
    // clock, with 0 for no timer.
    EXPECT_GT(Kitchen().dryStoveFireAt, 0);
    EXPECT_TRUE(panel->CountdownShown());
    panel->CloseKitchen();
    world.Step();
    panel->OpenKitchen(false);
    panel->MoveCylinder();
    ASSERT_TRUE(panel->RegulatorShown());
    // The same call opens a closed lock and closes an open one. Here it opens it, and the arrows
    // have no effect until then.
    panel->LockRegulator();
    world.Run(0.3);
    // Negative y is up, and the regulator comes off at the second press.
    panel->MoveRegulator(0, -12);
    panel->MoveRegulator(0, -12);
    ASSERT_TRUE(panel->Regulator().Off());
    panel->TakeCylinder();
    EXPECT_TRUE(Kitchen().cylinderCarried);
    EXPECT_EQ(Kitchen().dryStoveFireAt, 0);
    EXPECT_EQ(panel->Message(), "Tabung dibawa (100%).");
    world.Writes();
    EXPECT_EQ(world.Saved().kitchen.cylinderCarried, true);

    panel->MoveCylinder();
    // Steps of 6.5 cannot jump over the fitting zone, which is 22 wide (-11 to 11). From the
    // farthest start, 116, it takes 17 presses to reach 5.5, so 40 only guards against an endless
    // loop.
    for (int i = 0; i < 40 && !panel->Regulator().Aligned(); ++i)
        panel->MoveRegulator(panel->Regulator().Position().x < 0 ? 6.5f : -6.5f, 0);
    panel->LockRegulator();
    world.Run(0.3);
    // The warning view comes up after a good fit as well; regulatorMisaligned holds the actual
    // result.
    EXPECT_TRUE(panel->RegulatorWarningShown());
    EXPECT_FALSE(Kitchen().cylinderCarried);
    EXPECT_FALSE(Kitchen().regulatorMisaligned);
    EXPECT_EQ(Kitchen().dryStoveFireAt, 0);
}

TEST_F(KitchenPanelTest, ATakeTheDiskRefusesLeavesTheCylinderAndItsDryPotsTimer) {
    Load([](KontrakanKitchen&) {});
    Cook();
    panel->LightRecipeStove();
    const double timer = Kitchen().dryStoveFireAt;
    ASSERT_GT(timer, 0);
    panel->CloseKitchen();
    world.Step();
    panel->OpenKitchen(false);
    panel->MoveCylinder();
    panel->LockRegulator();
    world.Run(0.3);
    panel->MoveRegulator(0, -12);
    panel->MoveRegulator(0, -12);
    ASSERT_TRUE(panel->Regulator().Off());
    // Set only now, so every save up to this point succeeds and only the take is refused.
    world.files.FailAlways(engine::FileOp::ReplaceAtomic);
    panel->TakeCylinder();
    EXPECT_EQ(panel->Message(), "Pengambilan gagal disimpan. Coba lagi.");
    EXPECT_FALSE(Kitchen().cylinderCarried);
    // The old deadline itself must come back, not a newly started countdown.
    EXPECT_EQ(Kitchen().dryStoveFireAt, timer);
}

TEST_F(KitchenPanelTest, WaterOnADryPotRefillsTheCountdownBarThenHidesIt) {
    Load([](KontrakanKitchen&) {});
    // Written into the live state after loading, which leaves 30 game seconds on the clock before
    // the panel opens.
    session->State().kitchen.dryStoveFireAt = session->State().gameSeconds + 30;
    Cook();
    ASSERT_TRUE(panel->Batch().StoveLit()) << "a stove lit over the empty pot keeps burning";
    // The bar shows the remaining share of a 900 second countdown: 30 / 900 is about 0.033.
    EXPECT_NEAR(panel->CountdownFill(), 30.0f / 900, 0.01f);
    panel->FillRecipeWater();
    EXPECT_EQ(Kitchen().dryStoveFireAt, 0);
    EXPECT_EQ(panel->CountdownText(), "Air masuk. Risiko kebakaran berhenti.");
    world.Step();
    // The timer is already 0, but the bar begins its refill from the share it last showed instead
    // of jumping.
    EXPECT_NEAR(panel->CountdownFill(), 30.0f / 900, 0.03f);
    world.Run(0.85);
    EXPECT_NEAR(panel->CountdownFill(), 1.0f, 1e-4);
    // The full bar stays on screen briefly, then hides within the next 0.2 s.
    EXPECT_TRUE(panel->CountdownShown());
    world.Run(0.2);
    EXPECT_FALSE(panel->CountdownShown());
}

TEST_F(KitchenPanelTest, ADishWaitsInTheSavedBagUntilEaten) {
    Load([](KontrakanKitchen& k) {
        k.usesIngredientUnits = true;
        // Only rice is in stock, so one turn of the slot is bound to land on it.
        k.ingredients = {0, 1000, 0, 0, 0};
    });
    Cook();
    panel->AdvanceRecipeSlot(0);
    panel->AddRecipeIngredients();
    world.Run(0.5);
    panel->FillRecipeWater();
    world.Run(0.5);
    panel->FillRecipeWater();
    world.Run(0.5);
    panel->LightRecipeStove();
    // Two pours make 200 ml, which boils after 420 game seconds. Moving the clock avoids running
    // the world that long.
    session->State().gameSeconds += 420;
    world.Step();
    panel->MakeRecipe();
    EXPECT_EQ(panel->PopupTitle(), "Nasi siap makan");
    const char* id = "kelontong/dapur-nasi/400g/102";
    world.Writes();
    EXPECT_NE(world.Saved().inventory.Find(id), nullptr);
    EXPECT_EQ(Kitchen().gasPercent, 95);
    // The popup of the finished dish is closed before the dish is eaten.
    panel->HideStockPopup();
    panel->ConsumeRecipe();
    EXPECT_EQ(session->State().inventory.Find(id), nullptr);
    EXPECT_EQ(panel->RecipeStatus().rfind("Nasi siap makan sudah dimakan. ", 0), 0u);
}

TEST_F(KitchenPanelTest, ATimerThatRanOutWhileHeWasAwayMeetsHimWithTheFire) {
    struct Case {
        const char* what;
        bool charm;
        double hpAfter;
    };
    for (const Case& c : {Case{"unprotected", false, 0}, Case{"with the charm", true, 150}}) {
        Load([](KontrakanKitchen&) {},
             [&](RentalGameState& s) {
                 // Moves the clock well past zero, so the deadline ten seconds ago is still a
                 // positive moment and is not taken for no timer.
                 s.gameSeconds += 5'000;
                 s.kitchen.dryStoveFireAt = s.gameSeconds - 10;
                 if (c.charm) {
                     test::GiveCharm(s);
                     // The charm must already be in use when the scene loads, because the fire
                     // starts on arrival. The callback stands for a save that succeeds.
                     ASSERT_TRUE(s.TryUseBatuBacan([] { return true; }));
                 }
             });
        EXPECT_TRUE(panel->RoomBurning()) << c.what;
        EXPECT_TRUE(room->player->InteractionLocked()) << c.what;
        world.Run(1.3);
        // The fire needs time to do its harm: it burns at once on loading, and the health is
        // settled only after these 1.3 s.
        EXPECT_EQ(session->State().vitals.hp, c.hpAfter) << c.what;
        EXPECT_EQ(Kitchen().dryStoveFireAt, 0) << c.what;
        // Spared by the charm, the fire has burnt out, the stove is off and he may move again.
        EXPECT_EQ(panel->RoomBurning(), !c.charm) << c.what;
        EXPECT_EQ(room->player->InteractionLocked(), !c.charm) << c.what;
        EXPECT_EQ(session->State().vitals.deathCause, c.charm ? "" : "Terbakar di kontrakan")
            << c.what;
    }
}

}  // namespace
}  // namespace kv
