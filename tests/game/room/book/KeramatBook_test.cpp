// The sacred book on the outskirts road: when its prompt shows, and keeping it through the bag.

#include "game/room/book/KeramatBook.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/resources/Resources.h"
#include "engine/ui/UiSystem.h"
#include "engine/world/Rigidbody2D.h"
#include "engine/world/SpriteRenderer.h"
#include "engine/world/WorldCamera.h"
#include "game/phone/bag/InventoryUI.h"
#include "game/player/locomotion/PlayerLocomotion2D.h"
#include "game/player/travel/OjekTravelUI.h"
#include "game/room/book/KeramatBookPanel.h"
#include "game/scenes/GamePlay.h"
#include "tests/game/core/life/LifeTestSupport.h"
#include "tests/game/core/session/SessionWorld.h"

namespace kv {
namespace {

// Builds the real road scene with the bag and the book and hands the tests the parts they press
// and move. Bag and player are taken from the book's own references, so a test acts on the same
// objects the book looks at.
class KeramatBookTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The arrival state is static and outlives a world, so it is reset before and after each
        // test.
        OjekTravelUI::ResetArrival();
        // A stand-in picture 0.58 units wide, so the book keeps its own scale.
        engine::Resources::Provide<engine::Sprite>(KeramatBook::IconPath,
                                                   engine::Sprite::Create(nullptr, {0, 0, 58, 40}));
        // The order matters: Build makes the session, the player and the HUD that are looked up
        // below, and the bag must exist before the book is given its address.
        world.Register("GamePlay", [](engine::Scene& scene) {
            GamePlay::Build(scene);
            InventoryUI& bag = InventoryUI::Install();
            engine::GameObject* hud = scene.Find(GamePlay::HudObject);
            KeramatBook::Create(scene.FindFirstObjectOfType<LifeGameSession>(true),
                                scene.FindFirstObjectOfType<PlayerLocomotion2D>(true), &bag,
                                hud->GetComponent<engine::RectTransform>());
        });
        RentalGameState s;
        test::Settled(s);
        s.nickname = "Joko";
        world.SaveLife(s);
        session = &world.Load("GamePlay");
        world.Run(0.1);
        book = world.active().FindFirstObjectOfType<KeramatBook>(true);
        ASSERT_NE(book, nullptr);
        bag = book->inventory.get();
        player = book->player.get();
    }
    void TearDown() override {
        world.Run(0.5);
        OjekTravelUI::ResetArrival();
        // Provided pictures and the resource root are shared by the whole process. Without these
        // two calls, the test that points the root at an empty folder would affect the ones after
        // it.
        engine::Resources::ClearProvided();
        engine::Resources::ResetRoot();
    }
    // Lays the book `dx` to the right of the player's body.
    void BookAt(float dx) {
        // Measures from the physics body. The single frame afterwards lets the book work out its
        // prompt and visibility for the new place; without it the checks would read the previous
        // state.
        const engine::Vec2 body = player->Body()->position();
        book->transform().SetPosition({body.x + dx, body.y, 0});
        world.Run(1.0 / 60.0);
    }

    session_test::SessionWorld world;
    engine::UiSystem ui{world.eng()};
    LifeGameSession* session = nullptr;
    KeramatBook* book = nullptr;
    InventoryUI* bag = nullptr;
    PlayerLocomotion2D* player = nullptr;
};

// The reach includes its end: exactly Reach counts, and 0.01 more does not. Being close is not
// enough for the prompt, which also needs the book inside the camera's picture.
TEST_F(KeramatBookTest, ThePromptShowsWithinReachAndOnScreenOnly) {
    EXPECT_EQ(KeramatBook::SortingOrderAt(-2.95f), 394);
    BookAt(KeramatBook::Reach);
    EXPECT_TRUE(book->CanReach());
    EXPECT_TRUE(book->PromptShown());
    BookAt(KeramatBook::Reach + 0.01f);
    EXPECT_FALSE(book->CanReach());
    EXPECT_FALSE(book->PromptShown());

    // Within reach, but the camera looks at another stretch of road.
    BookAt(1.0f);
    engine::GameObject& far = engine::GameObject::Create("Far Camera");
    far.transform().SetPosition({player->transform().position().x + 60.0f, 0, -10});
    // Replaces the camera the book measures against with one 60 units to the right. The player has
    // not moved, so CanReach stays true while the prompt goes.
    book->view = &far.AddComponent<engine::WorldCamera>();
    world.Run(1.0 / 60.0);
    EXPECT_TRUE(book->CanReach());
    EXPECT_FALSE(book->PromptShown());
}

TEST_F(KeramatBookTest, AHeldPlayerCannotPickItUp) {
    BookAt(0.5f);
    player->SetInteractionLocked(true);
    world.Run(1.0 / 60.0);
    EXPECT_FALSE(book->PromptShown());
    // Calls Open directly, past the hidden prompt, to show that Open refuses a locked player by
    // itself. Once it succeeds it takes the same lock, which hides the prompt while the book is
    // being read.
    book->Open();
    EXPECT_FALSE(bag->IsBookOpen());
    player->SetInteractionLocked(false);
    world.Run(1.0 / 60.0);
    book->Open();
    EXPECT_TRUE(bag->IsBookOpen());
    EXPECT_TRUE(player->InteractionLocked());
    EXPECT_FALSE(book->PromptShown());
}

// Keeping counts only once it is saved. After the failed press the book is not in the inventory,
// and the discovery stays open with the error text, so a second press can succeed without finding
// the book again.
TEST_F(KeramatBookTest, AFailedKeepLeavesNoBookAndTheDiscoveryOpen) {
    BookAt(0.5f);
    book->Open();
    ASSERT_TRUE(bag->IsBookOpen());
    world.files.FailAlways(engine::FileOp::ReplaceAtomic);
    world.files.FailAlways(engine::FileOp::WriteAll);
    bag->BookPanel()->save->Press();
    EXPECT_FALSE(KeramatBook::IsOwned(session->State()));
    EXPECT_TRUE(bag->IsBookOpen());
    EXPECT_EQ(bag->BookPanel()->body->text, KeramatBookPanel::SaveError);
    world.files.Heal();
    bag->BookPanel()->save->Press();
    EXPECT_TRUE(KeramatBook::IsOwned(session->State()));
    EXPECT_TRUE(KeramatBook::IsOwned(world.Saved()));
    EXPECT_FALSE(bag->IsBookOpen());
    EXPECT_FALSE(player->InteractionLocked());
    // The road book notices the new owner on its next frame, so the world has to run before its
    // picture is checked.
    world.Run(1.0 / 60.0);
    EXPECT_FALSE(book->book->enabled()) << "a kept book is gone from the road";
    EXPECT_FALSE(book->CanReach());
}

// The close button has two jobs. On the hint page it reads Kembali and returns to the discovery
// text; there it reads Tutup and closes the book, which also frees the player. The save button is
// hidden on the hint page, so the book can only be kept from the first one.
TEST_F(KeramatBookTest, ReadingBackAndClosingFreesThePlayer) {
    BookAt(0.5f);
    book->Open();
    KeramatBookPanel& panel = *bag->BookPanel();
    panel.read->Press();
    EXPECT_EQ(panel.body->text, KeramatBookPanel::HintText);
    EXPECT_EQ(panel.closeCaption->text, "Kembali");
    EXPECT_FALSE(panel.save->gameObject().activeSelf());
    panel.close->Press();
    EXPECT_EQ(panel.body->text, KeramatBookPanel::DiscoveryText);
    EXPECT_EQ(panel.closeCaption->text, "Tutup");
    panel.close->Press();
    EXPECT_FALSE(bag->IsBookOpen());
    EXPECT_FALSE(player->InteractionLocked());
    EXPECT_FALSE(KeramatBook::IsOwned(session->State())) << "closing is not keeping";
}

TEST_F(KeramatBookTest, WithoutItsPictureNoBookIsPlaced) {
    // The 58-pixel picture from SetUp leaves the scale at 1. This has to be checked before the
    // pictures are cleared.
    EXPECT_EQ(book->transform().localScale().x, 1.0f);
    // Both steps are needed: the first drops the provided picture, the second keeps the lookup
    // from finding one on disk. Create then returns null, so its callers have to expect no book.
    engine::Resources::ClearProvided();
    engine::Resources::SetRoot(testing::TempDir());  // no pictures there
    engine::RectTransform* hud =
        world.Find(GamePlay::HudObject)->GetComponent<engine::RectTransform>();
    EXPECT_EQ(KeramatBook::Create(session, player, bag, hud), nullptr);
}

// Whether the book lies on the road follows from the inventory and not from a flag set once.
// Adding the item hides it and removing it brings back both picture and prompt, each after a
// frame.
TEST_F(KeramatBookTest, ABookTakenOutOfTheBagLiesOnTheRoadAgain) {
    ASSERT_TRUE(session->State().inventory.Add(KeramatBook::ItemId, KeramatBook::ItemName,
                                               KeramatBook::ItemCategory, 1,
                                               std::string_view(KeramatBook::ItemDescription)));
    BookAt(0.5f);
    EXPECT_FALSE(book->book->enabled());
    // Goes straight to the bag, without the road book, so the refusal has to come from the bag's
    // own ownership check.
    bag->OpenKeramatDiscovery();
    EXPECT_FALSE(bag->IsBookOpen()) << "an owned book is not found twice";
    ASSERT_TRUE(session->State().inventory.Remove(KeramatBook::ItemId, 1));
    world.Run(1.0 / 60.0);
    EXPECT_TRUE(book->book->enabled());
    EXPECT_TRUE(book->PromptShown());
}

}  // namespace
}  // namespace kv
