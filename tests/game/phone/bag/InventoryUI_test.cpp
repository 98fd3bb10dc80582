// The bag window on the outskirts street: when it opens, what its action button does, the timed
// cooking and the charm's card.

#include "game/phone/bag/InventoryUI.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/UiSystem.h"
#include "game/player/locomotion/PlayerLocomotion2D.h"
#include "game/player/travel/OjekTravelUI.h"
#include "game/scenes/GamePlay.h"
#include "tests/game/core/life/LifeTestSupport.h"
#include "tests/game/core/session/SessionWorld.h"

namespace kv {
namespace {

// Entries made from the inventory are selected by "owned/" plus the item's own id, so stock kept
// as "kelontong/indomie-goreng" is picked with this string, while quantities are asked for without
// the prefix.
constexpr const char* kNoodles = "owned/kelontong/indomie-goreng";

// Each test gets its own world and has to call Load before touching `session`, `bag` or `player`,
// which are null until then. `ui` is built from the world's engine, so it is declared after
// `world` and is destroyed before it.
class InventoryUITest : public ::testing::Test {
protected:
    void SetUp() override {
        OjekTravelUI::ResetArrival();
        world.Register("GamePlay", [](engine::Scene& scene) {
            GamePlay::Build(scene);
            InventoryUI::Install();
        });
    }
    // The street runs on for half a second before the arrival state is reset. That state is static
    // and outlives the fixture, so it is cleared on both sides of a test to keep one case from
    // leaking into the next.
    void TearDown() override {
        world.Run(0.5);
        OjekTravelUI::ResetArrival();
    }
    // Writes a life to the store first and then loads the street, so the session starts from a
    // saved record as a real game would. `life` runs after the defaults and can override them, the
    // nickname included. The function returns void because the ASSERT macros leave it with a plain
    // return.
    void Load(const std::function<void(RentalGameState&)>& life = {}) {
        RentalGameState s;
        test::Settled(s);
        s.nickname = "Joko";
        if (life)
            life(s);
        world.SaveLife(s);
        session = &world.Load("GamePlay");
        world.Run(0.1);
        bag = InventoryUI::FindInScene(&world.active());
        ASSERT_NE(bag, nullptr);
        player = world.active().FindFirstObjectOfType<PlayerLocomotion2D>(true);
        ASSERT_NE(player, nullptr);
    }
    // Checks one property on each of two groups: the joystick's alpha and the action buttons'
    // interactability. The exact comparison means a joystick that is only partly faded in still
    // counts as hidden.
    bool ControlsShown() const {
        return bag->joystickGroup->alpha == 1.0f && bag->actionGroup->interactable;
    }
    // The live record, by reference. Changes made here do not touch the store, which is read
    // through `world.Saved()`; several tests rely on that difference to prove that a save took
    // place.
    RentalGameState& State() { return session->State(); }

    session_test::SessionWorld world;
    engine::UiSystem ui{world.eng()};
    LifeGameSession* session = nullptr;
    InventoryUI* bag = nullptr;
    PlayerLocomotion2D* player = nullptr;
};

// Puts up one obstacle at a time and removes it before the next, so each refusal has a single
// cause. The last Open runs with all of them gone and must succeed, which shows that nothing else
// was keeping the bag shut.
TEST_F(InventoryUITest, OpensOnlyWhenNothingElseHoldsThePlayer) {
    Load();
    State().warteg.pending = true;
    ASSERT_TRUE(bag->openButton) << "the HUD's bag button is the window's";
    EXPECT_TRUE(bag->openButton->gameObject().activeSelf());
    bag->Open();
    EXPECT_FALSE(bag->IsOpen()) << "an eatery order waits";
    State().warteg.pending = false;

    // The time scale is global to the engine, so it has to go back to 1 before the next block;
    // otherwise the locked-player check would pass because of the stopped clock.
    engine::Time::SetTimeScale(0.0f);
    bag->Open();
    EXPECT_FALSE(bag->IsOpen()) << "the clock stands still";
    engine::Time::SetTimeScale(1.0f);

    player->SetInteractionLocked(true);
    bag->Open();
    EXPECT_FALSE(bag->IsOpen()) << "a window holds the player";
    player->SetInteractionLocked(false);

    bag->ShowBatuBacanReward();
    bag->Open();
    EXPECT_FALSE(bag->IsOpen()) << "the charm's card is up";
    bag->HideBatuBacanReward();

    // The book takes the player's lock while it is open. Closing it must give the lock back, or
    // the final Open would be refused as if another window were still up.
    bag->OpenKeramatDiscovery();
    ASSERT_TRUE(bag->IsBookOpen());
    bag->Open();
    EXPECT_FALSE(bag->IsOpen()) << "the book found on the road is open";
    bag->CloseKeramatBook();
    EXPECT_FALSE(player->InteractionLocked());

    bag->Open();
    ASSERT_TRUE(bag->IsOpen());
    EXPECT_EQ(bag->SelectedId(), "cash");
    EXPECT_EQ(bag->Notice(), InventoryUI::OpenNotice);
    EXPECT_TRUE(player->InteractionLocked());
    EXPECT_FALSE(ControlsShown());
}

// The store holds 7,000 from Load and the live record changes only after the bag is open. Finding
// 6,500 in the store afterwards therefore proves that a save came after the change, not merely on
// opening.
TEST_F(InventoryUITest, ClosingGivesTheControlsBackAndSaves) {
    Load([](RentalGameState& s) { s.money = 7'000; });
    bag->Open();
    State().money = 6'500;  // a change the bag saves on its way out
    bag->Close();
    EXPECT_FALSE(bag->IsOpen());
    EXPECT_FALSE(player->InteractionLocked());
    EXPECT_TRUE(ControlsShown());
    EXPECT_EQ(world.Saved().money, 6'500);
}

// Brand 0 is still burning with 20 seconds left, so using brand 2 only marks it as the selected
// one. The choice must reach both the live record and the store while the bag stays open.
TEST_F(InventoryUITest, ChoosingABrandWhileOneBurnsKeepsTheBagOpen) {
    Load([](RentalGameState& s) {
        s.cigarettes.sticks[0] = 4;
        s.cigarettes.sticks[2] = 6;
        s.cigarettes.litProduct = 0;
        s.cigarettes.remainingSeconds = 20.0;
    });
    bag->Open();
    bag->Select("cigarette/2");
    EXPECT_EQ(bag->actionCaption->text, "Pilih merek");
    bag->UseSelected();
    EXPECT_TRUE(bag->IsOpen());
    EXPECT_EQ(bag->Notice(), InventoryUI::BrandChosenNotice);
    EXPECT_EQ(State().cigarettes.selected, 2);
    EXPECT_EQ(world.Saved().cigarettes.selected, 2);
}

// With nothing lit, the same kind of entry offers smoking instead of choosing. Using it closes the
// bag, lights product 3 and takes one stick from the pack, 6 down to 5.
TEST_F(InventoryUITest, ChoosingABrandWithNoneBurningLightsOne) {
    Load([](RentalGameState& s) { s.cigarettes.sticks[3] = 6; });
    bag->Open();
    bag->Select("cigarette/3");
    EXPECT_EQ(bag->actionCaption->text, "Merokok");
    bag->UseSelected();
    EXPECT_FALSE(bag->IsOpen());
    EXPECT_TRUE(State().cigarettes.HasLit());
    EXPECT_EQ(State().cigarettes.litProduct, 3);
    EXPECT_EQ(State().cigarettes.sticks[3], 5);
}

// Cooking takes five seconds: one second reads 20%, three seconds 60%. Stock changes only at the
// end, so closing at 60% leaves both raw packs and no cooked one, even after the remaining time
// has passed.
TEST_F(InventoryUITest, CookingRunsOnScaledTimeAndClosingStopsIt) {
    Load([](RentalGameState& s) {
        ASSERT_TRUE(s.inventory.Add("kelontong/indomie-goreng", "Indomie Goreng", "Makanan instan",
                                    2, std::string_view("")));
    });
    bag->Open();
    bag->Select(kNoodles);
    EXPECT_EQ(bag->actionCaption->text, "Masak");
    bag->UseSelected();
    ASSERT_TRUE(bag->IsPreparing());
    EXPECT_EQ(bag->Notice(), "Memasak Indomie Goreng... 0%");
    EXPECT_EQ(bag->actionCaption->text, "Menyiapkan...");
    EXPECT_FALSE(bag->actionButton->interactable());
    world.Run(1.0);
    EXPECT_EQ(bag->Notice(), "Memasak Indomie Goreng... 20%");
    world.Run(2.0);
    EXPECT_EQ(bag->Notice(), "Memasak Indomie Goreng... 60%");
    bag->Close();
    EXPECT_FALSE(bag->IsPreparing());
    world.Run(3.0);
    EXPECT_EQ(State().inventory.Quantity("kelontong/indomie-goreng"), 2);
    EXPECT_EQ(State().inventory.Quantity("prepared/kelontong/indomie-goreng"), 0);

    // A second attempt starts from zero and runs slightly past five seconds so the last frame
    // falls beyond the end. Finishing moves the selection to the cooked item, which is why the
    // next UseSelected eats it without another Select.
    bag->Open();
    bag->Select(kNoodles);
    bag->UseSelected();
    world.Run(5.1);
    EXPECT_FALSE(bag->IsPreparing());
    EXPECT_EQ(bag->SelectedId(), "owned/prepared/kelontong/indomie-goreng");
    EXPECT_EQ(bag->Notice(), "Indomie Goreng siap. Pilih Makan untuk mengonsumsi.");
    EXPECT_EQ(world.Saved().inventory.Quantity("prepared/kelontong/indomie-goreng"), 1);
    bag->UseSelected();
    EXPECT_EQ(State().inventory.Quantity("prepared/kelontong/indomie-goreng"), 0);
}

// With no raw food the bag still opens and only its notice tells the player so. The cup noodles
// are then added while it is closed, and the next opening selects them by itself; their button
// says "Seduh" where the fried noodles say "Masak".
TEST_F(InventoryUITest, OpenCookingFindsTheFirstRawFood) {
    Load();
    bag->OpenCooking();
    ASSERT_TRUE(bag->IsOpen());
    EXPECT_EQ(bag->Notice(), InventoryUI::NothingToPrepare);
    bag->Close();
    State().inventory.Add("kelontong/pop-mie-mini", "Pop Mie mini", "Makanan instan", 1,
                          std::string_view(""));
    bag->OpenCooking();
    EXPECT_EQ(bag->SelectedId(), "owned/kelontong/pop-mie-mini");
    EXPECT_EQ(bag->actionCaption->text, "Seduh");
}

TEST_F(InventoryUITest, TheCharmWakesForADayAndItsCardLocksThePlayer) {
    Load([](RentalGameState& s) {
        ASSERT_TRUE(s.inventory.Add(RentalGameState::CharmItemId, "BATU BACAN", "Barang", 1,
                                    std::string_view("Batu dari pocong.")));
    });
    bag->ShowBatuBacanReward();
    EXPECT_TRUE(bag->IsRewardShown());
    EXPECT_TRUE(player->InteractionLocked());
    EXPECT_FALSE(ControlsShown());
    // The details replace the picture rather than joining it, and the help button's caption turns
    // into a back arrow.
    bag->ToggleRewardDetails();
    EXPECT_TRUE(bag->rewardText->activeSelf());
    EXPECT_FALSE(bag->rewardPicture->activeSelf());
    EXPECT_EQ(bag->rewardHelpCaption->text, "\u2190");
    bag->rewardClose->Press();
    EXPECT_FALSE(bag->IsRewardShown());
    EXPECT_FALSE(player->InteractionLocked());
    EXPECT_TRUE(ControlsShown());

    // The card has to be closed first, since the bag refuses to open over it. The active charm is
    // looked up in the store, so using it must also have saved it.
    bag->Open();
    bag->Select(InventoryBrowser::CharmId);
    bag->UseSelected();
    EXPECT_EQ(bag->Notice(), "Batu Bacan aktif selama 24 jam waktu game.");
    EXPECT_TRUE(world.Saved().BatuBacanActive());
    EXPECT_EQ(bag->actionCaption->text, "Sedang aktif");
}

TEST_F(InventoryUITest, ACharmTheDiskRefusesStaysAsleep) {
    Load([](RentalGameState& s) {
        ASSERT_TRUE(s.inventory.Add(RentalGameState::CharmItemId, "BATU BACAN", "Barang", 1,
                                    std::string_view("Batu dari pocong.")));
    });
    bag->Open();
    bag->Select(InventoryBrowser::CharmId);
    // Both the atomic replace and the plain write are made to fail, so neither of these ways of
    // saving can succeed. The files are healed before the checks, and so before TearDown runs the
    // street on.
    world.files.FailAlways(engine::FileOp::ReplaceAtomic);
    world.files.FailAlways(engine::FileOp::WriteAll);
    bag->UseSelected();
    world.files.Heal();
    EXPECT_EQ(bag->Notice(), "Batu Bacan belum bisa digunakan.");
    EXPECT_FALSE(State().BatuBacanActive());
}

}  // namespace
}  // namespace kv

namespace kv {
namespace {

TEST_F(InventoryUITest, AStreetWithoutTheBagSaysSoInPlainWords) {
    Load();
    EXPECT_TRUE(InventoryUI::EnsurePresent(&world.active()));
    // The capture begins after the successful call, so the error it finds can only come from
    // asking for a bag in a null scene.
    engine::LogCapture capture;
    EXPECT_FALSE(InventoryUI::EnsurePresent(nullptr));
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "no bag window"));
}

}  // namespace
}  // namespace kv
