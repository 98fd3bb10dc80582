// Taking scrap and searching bins on the residential street: the offer on the action button, the
// search that holds the clock, what it costs - refused below the price, allowed at exactly the
// price - a bin paid and marked before its game, whatever the game then gives, and a house door
// that goes inside only once the way back is saved.

#include "game/residential/PerumahanScavenging.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Random.h"
#include "engine/world/Rigidbody2D.h"
#include "game/core/menus/MenuWindowKit.h"
#include "game/residential/ScavengeRules.h"
#include "game/residential/ScrapBuyer.h"
#include "game/residential/ScrapCatalog.h"
#include "game/residential/bins/BinCarromView.h"
#include "game/residential/bins/BinSnakesView.h"
#include "tests/game/player/places/PlaceStreet.h"
#include "tests/support/FixedRandom.h"

namespace kv {
namespace {

using Kit = MenuWindowKit;

// Block 1's first piece of scrap, a "Kardus", lies here.
constexpr engine::Vec2 kCardboardSpot{18.0f, -3.58f};
// Within reach of block 0's right-hand bin, behind the line the house doors are offered on.
constexpr engine::Vec2 kBinSpot{13.0f, -1.76f};

// Before block 0's fourth door, nothing else in reach.
constexpr engine::Vec2 kDoorSpot{7.2f, -2.55f};

using kv_test::FixedRandom;

// Builds the street with its scavenging component and stand-alone HUD controls, then lets each
// test put the player beside a piece of scrap, a bin or a door and act through Interact().
class ScrapPickup : public places_test::PlaceStreet {
protected:
    void TearDown() override {
        // The shared random points at the generator this fixture owns, so it is reset before that
        // generator is destroyed with the fixture.
        engine::SetSharedRandom(nullptr);
        PlaceStreet::TearDown();
    }
    // Loads the life, wires the parts, and places the player last. The two frames that follow let
    // the offer at his spot settle, so tests can read Current() or NearbyHouse() at once. It may
    // be called again within one test, which starts over from a new load and replaces the scene
    // pointers.
    void Open(RentalGameState life, engine::Vec2 at = kCardboardSpot, bool withGames = true) {
        Load({}, std::move(life));
        engine::GameObject& root = engine::GameObject::Create("Perumahan");
        scene = &root.AddComponent<PerumahanScene>();
        engine::RectTransform& hud = *world.Find("Hud")->GetComponent<engine::RectTransform>();
        PerumahanScavenging::Parts parts;
        parts.scene = scene;
        parts.action =
            &Kit::TextButton("Action", hud, "", {0, 0}, {300, 80}, nullptr, Kit::PrimaryColor);
        parts.hint = &Kit::Label("Hint", hud, "", 20, Kit::Ink, {0, -100}, {600, 40});
        engine::RectTransform& panel = Kit::Rect("Notice", hud, {0, 100}, {600, 60});
        parts.notice = &Kit::Label("Text", panel, "", 20, Kit::Ink, {0, 0}, {600, 60});
        // Going inside is just recorded here, so a test can tell whether and how often it was
        // asked for without leaving the street.
        parts.enterHouse = [this](int flies) { wentInside.push_back(flies); };
        parts.joystick = &Kit::Rect("Touch", hud, {0, -300}, {200, 200})
                              .gameObject()
                              .AddComponent<engine::CanvasGroup>();
        parts.actions = &Kit::Rect("Buttons", hud, {300, -300}, {200, 200})
                             .gameObject()
                             .AddComponent<engine::CanvasGroup>();
        // The frames have no texture; their names are what the pose test follows.
        for (int i = 0; i < 4; ++i) {
            parts.searchFrames.push_back(engine::Sprite::Create(
                nullptr, {0, 0, 10, 10}, {0.5f, 0}, 100.0f, {}, "search_" + std::to_string(i)));
        }
        joystick = parts.joystick;
        actions = parts.actions;
        // Without the games, both view pointers in the parts keep their defaults, which is the
        // case the last test looks at.
        if (withGames) {
            parts.carrom = &BinCarromView::Install();
            parts.snakes = &BinSnakesView::Install();
        }
        scavenging = &root.AddComponent<PerumahanScavenging>();
        scavenging->Configure(parts);
        MovePlayer(at.x, at.y);
        world.Step();
        world.Step();
    }
    // Product 1 is the "Kardus" that lies at kCardboardSpot.
    std::int32_t Cardboard() const {
        return ScrapBuyer::Stock(session->State(), ScrapCatalog::Products()[1].Id);
    }

    // Searches the bin in reach with the game `draw` picks (below 0.5 snakes, else carrom) and
    // runs the search itself to its end.
    void SearchBin(double draw) {
        // The generator goes in before Interact(), so the draw that picks the game comes from it.
        random = std::make_unique<FixedRandom>(draw);
        engine::SetSharedRandom(random.get());
        // A failed ASSERT leaves this helper but not the calling test.
        ASSERT_NE(scavenging->Current(), nullptr);
        ASSERT_EQ(scavenging->Current()->kind, ScavengeNodeKind::Bin);
        // Kept because Current() no longer offers the bin once it has been used.
        bin = scavenging->Current();
        scavenging->Interact();
        // The search has just begun when this returns; callers run the world on, 2.7 seconds to be
        // in the game.
        ASSERT_TRUE(scavenging->Working());
    }
    // Counts all products together, since a won game may give any of them.
    std::int32_t Scrap() const {
        std::int32_t count = 0;
        for (const ScrapProduct& product : ScrapCatalog::Products())
            count += ScrapBuyer::Stock(session->State(), product.Id);
        return count;
    }

    PerumahanScene* scene = nullptr;
    PerumahanScavenging* scavenging = nullptr;
    // The bin last searched by SearchBin(); it belongs to the scene, so it is valid until the next
    // Open().
    ScavengeNode* bin = nullptr;
    std::unique_ptr<FixedRandom> random;
    // One entry for each time the street asked to go inside.
    std::vector<int> wentInside;
    engine::CanvasGroup* joystick = nullptr;
    engine::CanvasGroup* actions = nullptr;
};

// The piece and its price come at the end of the search, not at its start: at 0.5 seconds nothing
// is bagged, at 0.9 the search is over.
TEST_F(ScrapPickup, TheSearchHoldsTheClockThenBagsThePieceAndPaysForIt) {
    Open(RentalGameState());
    ASSERT_NE(scavenging->Current(), nullptr);
    EXPECT_EQ(scavenging->Current()->Title(), "Kardus");
    // A copy, because the live vitals change when the price is paid and the multipliers must be
    // those from before.
    const PlayerVitals before = session->State().vitals;
    scavenging->Interact();
    EXPECT_TRUE(scavenging->ModalWindowOpen());
    EXPECT_TRUE(player->InteractionLocked());
    // The game clock must stand exactly still while the search window counts as modal.
    const double clock = session->State().gameSeconds;
    world.Run(0.5);
    EXPECT_DOUBLE_EQ(session->State().gameSeconds, clock);
    EXPECT_EQ(Cardboard(), 0);
    world.Run(0.4);
    EXPECT_FALSE(scavenging->ModalWindowOpen());
    EXPECT_FALSE(player->InteractionLocked());
    EXPECT_EQ(Cardboard(), 1);
    // The price is the base cost of 2 energy scaled by the loss multiplier; the tolerance leaves
    // room for the little time lived after the search.
    EXPECT_NEAR(session->State().vitals.energy, before.energy - 2 * before.LossMultiplier(), 0.01);
    EXPECT_NEAR(session->State().vitals.hunger, before.hunger - 1.5 * before.HungerLossMultiplier(),
                0.01);
    EXPECT_EQ(scavenging->Notice(), "Dapat Kardus \u00d71. Masuk Barang Bekas.");
    // Taken, the spot offers nothing more today.
    world.Step();
    EXPECT_EQ(scavenging->Current(), nullptr);
}

// The check refuses energy below the price, not energy equal to it, so he may spend his last.
TEST_F(ScrapPickup, EnergyAtExactlyThePricePasses) {
    Open(RentalGameState());
    PlayerVitals& vitals = session->State().vitals;
    // Set after Open(), so the frames run there cannot drain it below the exact price.
    vitals.energy = 2 * vitals.LossMultiplier();
    scavenging->Interact();
    world.Run(1.0);
    EXPECT_EQ(Cardboard(), 1);
    EXPECT_NEAR(session->State().vitals.energy, 0.0, 1e-6);
}

TEST_F(ScrapPickup, EnergyBelowThePriceIsRefusedAndCostsNothing) {
    Open(RentalGameState());
    PlayerVitals& vitals = session->State().vitals;
    // A hundredth short of the price is enough to be refused.
    vitals.energy = 2 * vitals.LossMultiplier() - 0.01;
    const double energy = vitals.energy;
    scavenging->Interact();
    // The refusal comes at once: no search starts, so the clock is not held during the second that
    // follows.
    EXPECT_FALSE(scavenging->ModalWindowOpen());
    EXPECT_EQ(scavenging->Notice(), ScavengeRules::NotEnoughStrength);
    world.Run(1.0);
    EXPECT_EQ(Cardboard(), 0);
    // A second of living costs a little; the pickup's price is not among it.
    EXPECT_NEAR(session->State().vitals.energy, energy, 0.05);
}

// A full bag is discovered at the end of the search, so he does search, but neither price nor spot
// is taken.
TEST_F(ScrapPickup, AFullBagCostsNothingAndLeavesThePieceLying) {
    RentalGameState life;
    // Starts from what a new life already carries and adds distinct ids up to the limit, so
    // cardboard finds no free slot.
    for (std::size_t i = life.inventory.items.size(); i < PlayerInventoryData::MaxItems; ++i) {
        ASSERT_TRUE(
            life.inventory.Add("kelontong/isi-" + std::to_string(i), "Isi", "Makanan", 1, ""));
    }
    Open(life);
    ASSERT_NE(scavenging->Current(), nullptr);
    const PlayerVitals before = session->State().vitals;
    scavenging->Interact();
    // The search holds the clock and the load's drain with it; only its end is looked at.
    world.Run(PerumahanScavenging::PickupSeconds + 0.02);
    EXPECT_EQ(Cardboard(), 0);
    EXPECT_EQ(scavenging->Notice(), "Inventori penuh. Barang belum diambil.");
    // Half a point covers the drain of living but is well below the pickup's 2 energy and 1.5
    // nutrition at full stamina.
    EXPECT_NEAR(session->State().vitals.energy, before.energy, 0.5);
    EXPECT_NEAR(session->State().vitals.hunger, before.hunger, 0.5);
    // No block record means the spot was never marked used.
    EXPECT_TRUE(session->State().scavenging.blocks.empty());
    world.Step();
    EXPECT_NE(scavenging->Current(), nullptr) << "the piece is still there to take";
}

// Paying and marking come before the game, so closing or losing it cannot give the bin back. The
// price is 8 energy and 6 nutrition, each scaled by its multiplier.
TEST_F(ScrapPickup, ABinIsPaidAndMarkedBeforeItsGameWhichThenDecides) {
    struct Case {
        double draw;
        BinLootGame game;
        const char* hint;
    };
    // A draw of 0.2 falls below 0.5 and picks snakes; 0.8 picks carrom.
    for (const Case& c : {Case{0.2, BinLootGame::SnakesAndLadders, PerumahanScavenging::SnakesHint},
                          Case{0.8, BinLootGame::Carrom, PerumahanScavenging::CarromHint}}) {
        SCOPED_TRACE(c.hint);
        Open(RentalGameState(), kBinSpot);
        EXPECT_EQ(scavenging->ActionButton()
                      ->gameObject()
                      .FindChild("Label")
                      ->GetComponent<engine::Text>()
                      ->text,
                  "Cari barang: Bak sampah");
        const PlayerVitals before = session->State().vitals;
        const double clock = session->State().gameSeconds;
        SearchBin(c.draw);
        // Paid at once, before anything is known of what it holds.
        EXPECT_NEAR(session->State().vitals.energy, before.energy - 8 * before.LossMultiplier(),
                    0.01);
        EXPECT_NEAR(session->State().vitals.hunger,
                    before.hunger - 6 * before.HungerLossMultiplier(), 0.01);
        ASSERT_EQ(session->State().scavenging.blocks.size(), 1u);
        // Bit n of the mask stands for spot n of the block, so this bin is spot 6 and the mask is
        // 64.
        EXPECT_EQ(session->State().scavenging.blocks[0].used, 1 << 6);
        EXPECT_TRUE(bin->used);
        world.Run(2.7);
        EXPECT_DOUBLE_EQ(session->State().gameSeconds, clock) << "the search takes no game time";
        EXPECT_EQ(scavenging->LastBinGame, c.game);
        // The two views are different types, so both are cast to their common base for the
        // conditional to have one type.
        BinGameWindow* window = c.game == BinLootGame::Carrom
                                    ? static_cast<BinGameWindow*>(scavenging->Carrom())
                                    : static_cast<BinGameWindow*>(scavenging->Snakes());
        ASSERT_FALSE(window->Closed());
        EXPECT_TRUE(scavenging->Working());
        EXPECT_EQ(world.Find("Hud/Hint")->GetComponent<engine::Text>()->text, c.hint);
        // Snakes is rolled and given eight seconds to play out. Carrom is closed unplayed, which
        // counts as a cancelled game.
        if (c.game == BinLootGame::SnakesAndLadders) {
            scavenging->Snakes()->Roll();
            world.Run(8.0);
        }
        window->Close();
        // One frame lets the street notice the closed window, read its result and let the player
        // go.
        world.Step();
        EXPECT_FALSE(scavenging->Working());
        EXPECT_FALSE(player->InteractionLocked());
        EXPECT_EQ(scavenging->Notice(), window->ResultText());
        if (c.game == BinLootGame::Carrom) {
            EXPECT_EQ(scavenging->Notice(), "Pencarian dibatalkan. Tidak mendapat barang.");
        }
        // The roll may win or lose, so the notice decides what to expect: a gain carries the
        // multiplication sign, ZONK and cancelled texts do not.
        const bool gained = scavenging->Notice().find("\u00d71") != std::string::npos;
        EXPECT_EQ(Scrap(), gained ? 1 : 0) << scavenging->Notice();
        EXPECT_TRUE(bin->used) << "an emptied bin stays searched";
        EXPECT_EQ(scavenging->Current(), nullptr);
    }
}

// Death closes the game without a notice, unlike a cancelled game, and leaves the paid bin marked
// both on its node and in the session's record.
TEST_F(ScrapPickup, DeathInABinGameAbortsItUntoldAndTheBinStaysUsed) {
    Open(RentalGameState(), kBinSpot);
    SearchBin(0.8);
    world.Run(2.7);
    ASSERT_FALSE(scavenging->Carrom()->Closed());
    // Set directly on the live state; the two frames after it let the death be noticed and the
    // game be taken down.
    session->State().vitals.hp = 0;
    world.Step();
    world.Step();
    EXPECT_TRUE(scavenging->Carrom()->Closed());
    EXPECT_FALSE(scavenging->Working());
    EXPECT_EQ(scavenging->Notice(), "");
    EXPECT_TRUE(bin->used);
    EXPECT_EQ(session->State().scavenging.blocks.at(0).used, 1 << 6);
}

// The house scene is not registered here, so Interact() has to refuse before it writes the house
// or the way back into the record.
TEST_F(ScrapPickup, ADoorWithoutItsHouseSceneSaysSoAndKeepsNothing) {
    Open(RentalGameState(), kDoorSpot);
    // A house is named by block and door, counted from zero: block 0, fourth door.
    EXPECT_EQ(scavenging->NearbyHouse(), "0/3");
    EXPECT_EQ(world.Find("Hud/Action/Label")->GetComponent<engine::Text>()->text, "MASUK RUMAH");
    EXPECT_EQ(world.Find("Hud/Hint")->GetComponent<engine::Text>()->text,
              "Masuk ke rumah di depanmu");
    scavenging->Interact();
    EXPECT_EQ(scavenging->Notice(), "Scene rumah belum tersedia.");
    EXPECT_TRUE(session->State().enteredHouses.empty());
    EXPECT_FALSE(session->State().hasHouseReturn);
    EXPECT_FALSE(player->InteractionLocked());
    EXPECT_TRUE(wentInside.empty());
}

// Registering the house scene is what makes the door usable. The visit and the way back must be in
// the saved file by the time enterHouse is called.
TEST_F(ScrapPickup, EnteringAHouseKeepsTheWayBackAndGoesInOnlyOnceSaved) {
    world.RegisterBare("IsometricStealth");
    RentalGameState life;
    // An earlier visit shows that the new house is appended and the old one kept.
    life.enteredHouses = {"-3/4"};
    Open(life, kDoorSpot);
    scavenging->Interact();
    ASSERT_EQ(wentInside.size(), 1u);
    EXPECT_TRUE(scene->travelling);
    // The button is hidden once he is leaving.
    EXPECT_FALSE(scavenging->ActionButton()->gameObject().activeSelf());
    // Read from the save and not from the session, which would look the same even if nothing had
    // been written.
    const RentalGameState saved = world.Saved();
    EXPECT_EQ(saved.enteredHouses, (std::vector<std::string>{"-3/4", "0/3"}));
    EXPECT_TRUE(saved.hasHouseReturn);
    EXPECT_EQ(saved.houseReturnBlock, 0);
    EXPECT_NEAR(saved.houseReturnPosition.x, kDoorSpot.x, 1e-3f);
    EXPECT_NEAR(saved.houseReturnPosition.y, kDoorSpot.y, 1e-3f);
}

// The entry is written into the live state before saving, so a failed save has to take back the
// house and the return point, and leave him free to move.
TEST_F(ScrapPickup, AFailedEntrySaveLeavesTheRecordAsItWas) {
    world.RegisterBare("IsometricStealth");
    RentalGameState life;
    life.enteredHouses = {"-3/4"};
    Open(life, kDoorSpot);
    // Switched on after Open(), so it is the entry's own save that fails.
    world.files.FailAlways(engine::FileOp::ReplaceAtomic);
    scavenging->Interact();
    EXPECT_TRUE(wentInside.empty());
    EXPECT_FALSE(scene->travelling);
    EXPECT_EQ(session->State().enteredHouses, (std::vector<std::string>{"-3/4"}));
    EXPECT_FALSE(session->State().hasHouseReturn);
    EXPECT_FALSE(player->InteractionLocked());
    EXPECT_EQ(scavenging->Notice(), "Posisi belum tersimpan. Coba lagi.");
    // The door is still there to try again.
    world.Step();
    EXPECT_EQ(scavenging->NearbyHouse(), "0/3");
}

// Where a door and a piece of scrap are both in reach, the door wins and Current() is null. The
// scrap is offered again when he is too exhausted for a house.
TEST_F(ScrapPickup, ADoorIsOfferedBeforeThePickupBesideIt) {
    Open(RentalGameState(), {0.0f, -3.0f});
    // A piece lying near enough the doors' line to be taken from it, before a door.
    const ScavengeNode* cardboard = nullptr;
    engine::Vec2 stand;
    for (const auto& ref : scene->Nodes()) {
        const ScavengeNode* node = ref.get();
        if (node == nullptr || node->kind != ScavengeNodeKind::Pickup)
            continue;
        // He stands 0.3 above the piece, but no lower than -3.25. A piece at -3.58 would give
        // -3.28 and is raised to -3.25; one at -3.0 gives -2.7 and stays.
        stand = {node->Point().x, std::max(node->Point().y + 0.3f, -3.25f)};
        const auto door =
            ScavengeRules::FindNearbyHouse(session->State(), scene->OriginBlock(), stand, false);
        // The piece must be in reach from the very spot where a door is offered, otherwise the
        // preference is not tested.
        if (node->InRange(stand.x, stand.y) && door) {
            cardboard = node;
            break;
        }
    }
    // Fails here if the street's layout has no such pair, instead of passing with nothing checked.
    ASSERT_NE(cardboard, nullptr);
    MovePlayer(stand.x, stand.y);
    world.Step();
    EXPECT_NE(scavenging->NearbyHouse(), "");
    EXPECT_EQ(scavenging->Current(), nullptr);
    // Too tired for a house, he is offered the scrap.
    session->State().vitals.energy = 0;
    session->State().vitals.stamina = 0;
    world.Step();
    // Makes sure the emptied vitals really count as exhaustion before the changed offer is blamed
    // on it.
    ASSERT_TRUE(player->IsExhausted());
    EXPECT_EQ(scavenging->NearbyHouse(), "");
    EXPECT_EQ(scavenging->Current(), cardboard);
}

// He starts 0.8 to the right of the piece facing right, so he has to turn for the search and be
// turned back afterwards.
TEST_F(ScrapPickup, TheControlsDimWhileHeSearchesAndHeTurnsBackAfter) {
    Open(RentalGameState(), {kCardboardSpot.x + 0.8f, kCardboardSpot.y});
    engine::SpriteRenderer& look = *player->Visual();
    look.SetFlipX(false);
    const engine::SpritePtr standing =
        engine::Sprite::Create(nullptr, {0, 0, 10, 10}, {0.5f, 0}, 100.0f, {}, "player/idle");
    // This exact sprite must be back on the renderer at the end, which is why the pointer is kept.
    look.SetSprite(standing);
    scavenging->Interact();
    ASSERT_TRUE(scavenging->Working());
    EXPECT_TRUE(look.flipX()) << "he faces the piece, on his left";
    EXPECT_TRUE(scavenging->Pose().Active());
    for (const engine::CanvasGroup* group : {joystick, actions}) {
        EXPECT_FLOAT_EQ(group->alpha, 0.35f);
        EXPECT_FALSE(group->interactable);
        EXPECT_FALSE(group->blocksRaycasts);
    }
    // Drawn without the 3D figure, he goes through the search frames in order, ending on the last.
    std::vector<std::string> shown;
    // The 48 frames are an upper bound, so a search that never ends fails the comparison instead
    // of hanging.
    for (int frame = 0; frame < 48 && scavenging->Working(); ++frame) {
        world.Step();
        const std::string name = look.sprite() ? look.sprite()->Name() : std::string();
        // Repeats of a name are folded into one. Working() is asked again because the step may
        // have ended the search, and what he shows then is not one of its frames.
        if (scavenging->Working() && (shown.empty() || shown.back() != name))
            shown.push_back(name);
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"search_0", "search_1", "search_2", "search_3"}));
    // A short while after the search for the pose to end and hand back the sprite, the facing and
    // the controls.
    world.Run(0.2);
    EXPECT_FALSE(scavenging->Pose().Active());
    EXPECT_EQ(look.sprite(), standing);
    EXPECT_FALSE(look.flipX());
    for (const engine::CanvasGroup* group : {joystick, actions}) {
        EXPECT_FLOAT_EQ(group->alpha, 1.0f);
        EXPECT_TRUE(group->interactable);
        EXPECT_TRUE(group->blocksRaycasts);
    }
}

// Disabling the component must undo what the search took: the lock, the pose, the sound, the
// dimmed controls and the modal hold. It is tried during the search and with the carrom game open.
TEST_F(ScrapPickup, SwitchedOffMidSearchTheStreetLetsGoOfEverything) {
    struct Case {
        const char* name;
        double searched;  // seconds into the bin before the street goes
    };
    for (const Case& c : {Case{"searching", 1.0}, Case{"in its game", 2.7}}) {
        SCOPED_TRACE(c.name);
        Open(RentalGameState(), kBinSpot);
        SearchBin(0.8);
        world.Run(c.searched);
        scavenging->SetEnabled(false);
        EXPECT_FALSE(scavenging->Working());
        EXPECT_FALSE(player->InteractionLocked());
        EXPECT_FALSE(scavenging->Pose().Active());
        EXPECT_FALSE(scavenging->Sounds().Rustling());
        // Holds in both cases: the game was either never opened or has been closed by the
        // switch-off.
        EXPECT_TRUE(scavenging->Carrom()->Closed());
        EXPECT_FLOAT_EQ(actions->alpha, 1.0f);
        EXPECT_EQ(scavenging->Notice(), "") << "an abandoned game is not told";
        EXPECT_TRUE(bin->used) << "what was paid stays paid";
        world.Step();
        EXPECT_FALSE(session->ModalOpen());
    }
}

// Without both bin games in its parts the component disables itself and the scene, so no block is
// built.
TEST_F(ScrapPickup, WithoutTheBinGamesTheStreetStaysShut) {
    Open(RentalGameState(), kCardboardSpot, false);
    EXPECT_FALSE(scavenging->enabled());
    EXPECT_FALSE(scene->enabled());
    EXPECT_EQ(scene->ActiveChunks(), 0);
}

}  // namespace
}  // namespace kv
