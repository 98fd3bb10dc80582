// The keepers' debt balloons on a street: the sentence, when a balloon shows and where.

#include "game/phone/speech/NpcDebtBubbles.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/UiSystem.h"
#include "engine/world/WorldCamera.h"
#include "game/player/locomotion/PlayerLocomotion2D.h"
#include "game/player/places/LocationPoint2D.h"
#include "game/player/travel/OjekTravelUI.h"
#include "game/scenes/GamePlay.h"
#include "tests/game/core/life/LifeTestSupport.h"
#include "tests/game/core/session/SessionWorld.h"

namespace kv {
namespace {

// One string serves as the location's id, as the start of its object's name and as the key for
// asking about its balloon, so the three must stay equal.
constexpr const char* kKiosk = "WarungKelontong";
constexpr const char* kWarteg = "Warteg";

// The outskirts street with two creditor keepers standing at the player's side.
class NpcDebtBubblesTest : public ::testing::Test {
protected:
    void SetUp() override { OjekTravelUI::ResetArrival(); }
    void TearDown() override {
        world.Run(0.3);
        OjekTravelUI::ResetArrival();
    }
    // Adds the two keepers before the balloons are installed, so both creditors already exist when
    // Install runs. `life` is applied last over a settled record, saved, and then loaded with the
    // scene.
    void Load(const std::function<void(RentalGameState&)>& life) {
        world.Register("GamePlay", [](engine::Scene& scene) {
            GamePlay::Build(scene);
            for (const char* id : {kKiosk, kWarteg}) {
                engine::GameObject& front = engine::GameObject::Create(std::string(id) + " Front");
                engine::GameObject& keeper = engine::GameObject::Create("Keeper", &front);
                // The location is given the keeper's own transform, not the front's. Moving that
                // child in Stand is therefore enough to move the place the balloon follows.
                front.AddComponent<LocationPoint2D>().Configure(id, id, "Pak", "", "",
                                                                &keeper.transform(), nullptr);
            }
            NpcDebtBubbles::Install();
        });
        RentalGameState s;
        test::Settled(s);
        s.nickname = "Joko";
        life(s);
        world.SaveLife(s);
        session = &world.Load("GamePlay");
        world.Run(0.1);
        bubbles = world.active().FindFirstObjectOfType<NpcDebtBubbles>(true);
        ASSERT_NE(bubbles, nullptr);
        player = world.active().FindFirstObjectOfType<PlayerLocomotion2D>(true);
        // Standing the keepers needs `player`, so it waits until the street has been loaded and
        // searched. The single frame afterwards lets the balloons take up the new positions before
        // a test looks at them.
        Stand(kKiosk, 0.5f);
        Stand(kWarteg, -0.5f);
        world.Run(1.0 / 60.0);
    }
    // Puts a keeper `dx` beside the player.
    void Stand(const char* id, float dx) {
        // Works in world space at the player's height, so only the sideways distance differs. It
        // runs no frame itself: a caller must step the world before the balloon reflects the move.
        const engine::Vec3 at = player->transform().position();
        world.Find(std::string(id) + " Front/Keeper")
            ->transform()
            .SetPosition({at.x + dx, at.y, 0});
    }

    session_test::SessionWorld world;
    engine::UiSystem ui{world.eng()};
    LifeGameSession* session = nullptr;
    NpcDebtBubbles* bubbles = nullptr;
    PlayerLocomotion2D* player = nullptr;
};

// Count includes a creditor who is owed nothing; he simply has a hidden balloon with an empty
// sentence. The amount is written with dots between thousands, so 12,500 reads "Rp. 12.500".
TEST_F(NpcDebtBubblesTest, OneBalloonPerCreditorShownWhileHeOwes) {
    Load([](RentalGameState& s) { s.kelontong.debt = 12'500; });
    EXPECT_EQ(bubbles->Count(), 2u);
    EXPECT_TRUE(bubbles->Visible(kKiosk));
    EXPECT_EQ(bubbles->Message(kKiosk), "Joko, bayar utang rokoknya, ya. Masih Rp. 12.500.");
    EXPECT_FALSE(bubbles->Visible(kWarteg)) << "nothing owed at the warteg";
    EXPECT_EQ(bubbles->Message(kWarteg), "");

    // Paying straight in the live record is enough: the next frame hides the balloon and empties
    // its sentence.
    session->State().kelontong.debt = 0;
    world.Run(1.0 / 60.0);
    EXPECT_FALSE(bubbles->Visible(kKiosk));
    EXPECT_EQ(bubbles->Message(kKiosk), "");
}

TEST_F(NpcDebtBubblesTest, TheSentenceFollowsTheNickname) {
    Load([](RentalGameState& s) { s.kelontong.debt = 5'000; });
    // Spaces around the nickname are trimmed before it enters the sentence. A name of nothing but
    // spaces leaves no text after trimming, and the keeper then says "Udin".
    session->State().nickname = "  Sari  ";
    world.Run(1.0 / 60.0);
    EXPECT_EQ(bubbles->Message(kKiosk), "Sari, bayar utang rokoknya, ya. Masih Rp. 5.000.");
    session->State().nickname = "   ";
    world.Run(1.0 / 60.0);
    EXPECT_EQ(bubbles->Message(kKiosk), "Udin, bayar utang rokoknya, ya. Masih Rp. 5.000.");
}

// Each cause of hiding is lifted before the next is applied, so one check cannot pass on behalf of
// another. The last check, with all of them gone, shows that hiding is temporary while the debt
// remains.
TEST_F(NpcDebtBubblesTest, HiddenOffScreenAndWhileThePlayerIsHeld) {
    Load([](RentalGameState& s) { s.kelontong.debt = 5'000; });
    ASSERT_TRUE(bubbles->Visible(kKiosk));
    player->SetInteractionLocked(true);
    world.Run(1.0 / 60.0);
    EXPECT_FALSE(bubbles->Visible(kKiosk)) << "a window holds the player";
    player->SetInteractionLocked(false);
    bool encounter = true;
    // The hook holds a reference to the local flag, so changing `encounter` later changes the
    // answer without assigning the hook again.
    bubbles->encounterOpen = [&encounter] { return encounter; };
    world.Run(1.0 / 60.0);
    EXPECT_FALSE(bubbles->Visible(kKiosk)) << "a passer-by's panel is up";
    encounter = false;
    Stand(kKiosk, 60.0f);
    world.Run(1.0 / 60.0);
    EXPECT_FALSE(bubbles->Visible(kKiosk)) << "the keeper is off screen";
    Stand(kKiosk, 0.5f);
    world.Run(1.0 / 60.0);
    EXPECT_TRUE(bubbles->Visible(kKiosk));
    // The street runs on in TearDown, after `encounter` is gone.
    bubbles->encounterOpen = nullptr;
}

TEST_F(NpcDebtBubblesTest, AKeeperAtTheScreenEdgeKeepsHisBalloonInside) {
    Load([](RentalGameState& s) { s.kelontong.debt = 5'000; });
    // Far right, still on the picture: the camera shows a few units either side of him.
    const engine::WorldCamera* camera = engine::WorldCamera::Main();
    ASSERT_NE(camera, nullptr);
    float dx = 0.5f;
    // Walks right in quarter units while the next step would still be left of viewport x = 1, the
    // picture's right edge. If that edge lay 8.1 units away, `dx` would stop at 8.0, the last step
    // still in view. This avoids tying the test to a fixed camera width.
    while (camera
               ->WorldToViewportPoint(player->transform().position() +
                                      engine::Vec3{dx + 0.25f, 2.0f, 0})
               .x < 1.0f)
        dx += 0.25f;
    Stand(kKiosk, dx);
    world.Run(1.0 / 60.0);
    ASSERT_TRUE(bubbles->Visible(kKiosk));
    // The anchored x is the balloon's centre, so half its width is added to reach its right side.
    // That side must sit one side margin inside the safe area, whose own right edge is half its
    // width from the middle.
    engine::RectTransform* balloon = bubbles->Balloon(kKiosk);
    const float right = balloon->anchoredPosition().x + balloon->sizeDelta().x / 2;
    EXPECT_NEAR(right, bubbles->safe->rect().width / 2 - DebtBubbleLayout::SideMargin, 0.5f);
}

}  // namespace
}  // namespace kv
