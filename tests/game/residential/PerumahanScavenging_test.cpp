// Taking scrap on the residential street: the offer on the action button, the search that holds
// the clock, and what it costs - refused below the price, allowed at exactly the price.

#include "game/residential/PerumahanScavenging.h"

#include <gtest/gtest.h>

#include "engine/world/Rigidbody2D.h"
#include "game/core/menus/MenuWindowKit.h"
#include "game/residential/ScavengeRules.h"
#include "game/residential/ScrapBuyer.h"
#include "game/residential/ScrapCatalog.h"
#include "tests/game/player/places/PlaceStreet.h"

namespace kv {
namespace {

using Kit = MenuWindowKit;

// Block 1's first piece of scrap, a "Kardus", lies here.
constexpr engine::Vec2 kCardboardSpot{18.0f, -3.58f};

class ScrapPickup : public places_test::PlaceStreet {
protected:
    void Open(RentalGameState life) {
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
        scavenging = &root.AddComponent<PerumahanScavenging>();
        scavenging->Configure(parts);
        body->SetPosition(kCardboardSpot);
        player->transform().SetPosition({kCardboardSpot.x, kCardboardSpot.y, 0});
        world.Step();
        world.Step();
    }
    std::int32_t Cardboard() const {
        return ScrapBuyer::Stock(session->State(), ScrapCatalog::Products()[1].Id);
    }

    PerumahanScene* scene = nullptr;
    PerumahanScavenging* scavenging = nullptr;
};

TEST_F(ScrapPickup, TheSearchHoldsTheClockThenBagsThePieceAndPaysForIt) {
    Open(RentalGameState());
    ASSERT_NE(scavenging->Current(), nullptr);
    EXPECT_EQ(scavenging->Current()->Title(), "Kardus");
    const PlayerVitals before = session->State().vitals;
    scavenging->Interact();
    EXPECT_TRUE(scavenging->ModalWindowOpen());
    EXPECT_TRUE(player->InteractionLocked());
    const double clock = session->State().gameSeconds;
    world.Run(0.5);
    EXPECT_DOUBLE_EQ(session->State().gameSeconds, clock);
    EXPECT_EQ(Cardboard(), 0);
    world.Run(0.4);
    EXPECT_FALSE(scavenging->ModalWindowOpen());
    EXPECT_FALSE(player->InteractionLocked());
    EXPECT_EQ(Cardboard(), 1);
    EXPECT_NEAR(session->State().vitals.energy, before.energy - 2 * before.LossMultiplier(), 0.01);
    EXPECT_NEAR(session->State().vitals.hunger, before.hunger - 1.5 * before.HungerLossMultiplier(),
                0.01);
    EXPECT_EQ(scavenging->Notice(), "Dapat Kardus \u00d71. Masuk Barang Bekas.");
    // Taken, the spot offers nothing more today.
    world.Step();
    EXPECT_EQ(scavenging->Current(), nullptr);
}

TEST_F(ScrapPickup, EnergyAtExactlyThePricePasses) {
    Open(RentalGameState());
    PlayerVitals& vitals = session->State().vitals;
    vitals.energy = 2 * vitals.LossMultiplier();
    scavenging->Interact();
    world.Run(1.0);
    EXPECT_EQ(Cardboard(), 1);
    EXPECT_NEAR(session->State().vitals.energy, 0.0, 1e-6);
}

TEST_F(ScrapPickup, EnergyBelowThePriceIsRefusedAndCostsNothing) {
    Open(RentalGameState());
    PlayerVitals& vitals = session->State().vitals;
    vitals.energy = 2 * vitals.LossMultiplier() - 0.01;
    const double energy = vitals.energy;
    scavenging->Interact();
    EXPECT_FALSE(scavenging->ModalWindowOpen());
    EXPECT_EQ(scavenging->Notice(), ScavengeRules::NotEnoughStrength);
    world.Run(1.0);
    EXPECT_EQ(Cardboard(), 0);
    // A second of living costs a little; the pickup's price is not among it.
    EXPECT_NEAR(session->State().vitals.energy, energy, 0.05);
}

}  // namespace
}  // namespace kv
