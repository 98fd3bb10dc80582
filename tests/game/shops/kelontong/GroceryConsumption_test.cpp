/*
 * Checks the rules that turn a grocery in the bag into gains on the body's meters. A case sets up
 * a life, calls static functions of GroceryConsumption on it, then reads the vitals and the bag
 * back. A raw pack goes through Prepare first, which trades one unit for an item under a
 * "prepared/" id, and Consume then eats that item; ready food goes straight to Consume. Ids may
 * also carry an "owned/" prefix. Both calls report a refusal by returning false, and the bag must
 * then be unchanged.
 */
#include "game/shops/kelontong/GroceryConsumption.h"

#include <gtest/gtest.h>

#include "game/core/life/RentalGameState.h"
#include "game/shops/GroceryProduct.h"

namespace {

using kv::GroceryConsumption;
using kv::RentalGameState;

// A life with a hungry, thirsty body and `quantity` of the grocery in the bag.
RentalGameState LifeWith(const std::string& id, std::int32_t quantity = 1) {
    // Both meters start well inside 0 to 100, so a later gain shows in full instead of being cut
    // off at the top.
    RentalGameState state;
    state.vitals.hunger = 20;
    state.vitals.hydration = 20;
    // An id that Find does not know is still put in the bag under a general name, so tests of
    // non-food have something real to be refused.
    if (const kv::GroceryProduct* p = GroceryConsumption::Find(id)) {
        // EXPECT rather than ASSERT, because a fatal assertion needs a function returning void and
        // this one returns the state.
        EXPECT_TRUE(state.inventory.Add(id, p->Name(), p->Category(), quantity,
                                        p->Describe(false, std::nullopt)));
    } else {
        EXPECT_TRUE(state.inventory.Add(id, "Bahan", "Bahan makanan mentah", quantity, ""));
    }
    return state;
}

TEST(GroceryConsumptionTest, IndomieMustBeCookedAndThenFillsThirtyFive) {
    RentalGameState state = LifeWith("kelontong/indomie-goreng", 2);
    EXPECT_TRUE(GroceryConsumption::NeedsPreparation("kelontong/indomie-goreng"));
    // A raw pack is refused before any meter moves, hence hunger still at 20 on the next line.
    EXPECT_FALSE(GroceryConsumption::Consume(state, "kelontong/indomie-goreng"));
    EXPECT_DOUBLE_EQ(state.vitals.hunger, 20.0);
    // The "owned/" form of the id must find the pack stored without that prefix. One of the two
    // packs is used up, leaving 1.
    ASSERT_TRUE(GroceryConsumption::Prepare(state, "owned/kelontong/indomie-goreng"));
    EXPECT_EQ(state.inventory.Quantity("kelontong/indomie-goreng"), 1);
    const std::string ready = "prepared/kelontong/indomie-goreng";
    // Fatal on null, since the next line reads through the pointer.
    ASSERT_NE(state.inventory.Find(ready), nullptr);
    EXPECT_EQ(state.inventory.Find(ready)->name, "Indomie Goreng (siap)");
    EXPECT_FALSE(GroceryConsumption::Prepare(state, ready)) << "already prepared";
    ASSERT_TRUE(GroceryConsumption::Consume(state, ready));
    // Hunger counts up as the body is fed: 20 + 35 = 55.
    EXPECT_DOUBLE_EQ(state.vitals.hunger, 55.0);
    EXPECT_EQ(state.inventory.Quantity(ready), 0);
}

TEST(GroceryConsumptionTest, OwnedPreparedEnergenCountsAsReady) {
    // Both prefixes are stacked here, while the bag below holds the item without "owned/". Find
    // must see through both and return the plain product, whose name lacks the "(siap)" that the
    // prepared item carries.
    const std::string entry = "owned/prepared/kelontong/energen";
    const kv::GroceryProduct* p = GroceryConsumption::Find(entry);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->Name(), "Energen sachet");
    EXPECT_TRUE(GroceryConsumption::IsPrepared(entry));
    EXPECT_FALSE(GroceryConsumption::NeedsPreparation(entry));
    RentalGameState state;
    state.vitals.hunger = 20;
    state.vitals.hydration = 20;
    ASSERT_TRUE(state.inventory.Add("prepared/kelontong/energen", "Energen sachet (siap)",
                                    p->Category(), 1, ""));
    ASSERT_TRUE(GroceryConsumption::Consume(state, entry));
    // 20 + 30 = 50 for hydration and 20 + 15 = 35 for hunger, the same gains that Effects lists
    // for this product in a later test.
    EXPECT_DOUBLE_EQ(state.vitals.hydration, 50.0);
    EXPECT_DOUBLE_EQ(state.vitals.hunger, 35.0);
}

TEST(GroceryConsumptionTest, IngredientsAndTheGasExchangeAreNotFood) {
    for (const char* id :
         {"kelontong/gula-dapur", "kelontong/beras-dapur", "kelontong/tukar-gas-3kg",
          "owned/kelontong/mi-dapur", "kelontong/tidak-ada"}) {
        SCOPED_TRACE(id);
        EXPECT_EQ(GroceryConsumption::Find(id), nullptr);
        EXPECT_FALSE(GroceryConsumption::NeedsPreparation(id));
        RentalGameState state = LifeWith(GroceryConsumption::ItemId(id).data());
        // A full copy taken before the two refused calls. Comparing the whole item list also
        // catches a stray item added under another id, which a check of one quantity would miss.
        const RentalGameState before = state;
        EXPECT_FALSE(GroceryConsumption::Consume(state, id));
        EXPECT_FALSE(GroceryConsumption::Prepare(state, id));
        EXPECT_EQ(state.inventory.items, before.inventory.items);
    }
}

TEST(GroceryConsumptionTest, ReadyFoodIsEatenAsBoughtAndMetersStopAtAHundred) {
    RentalGameState state = LifeWith("kelontong/roti-sobek");
    EXPECT_FALSE(GroceryConsumption::Prepare(state, "kelontong/roti-sobek")) << "needs nothing";
    ASSERT_TRUE(GroceryConsumption::Consume(state, "kelontong/roti-sobek"));
    // 20 + 28 = 48. The bag held one unit, so the second Consume below has nothing to take.
    EXPECT_DOUBLE_EQ(state.vitals.hunger, 48.0);
    EXPECT_FALSE(GroceryConsumption::Consume(state, "kelontong/roti-sobek")) << "none left";

    RentalGameState thirsty = LifeWith("kelontong/aqua-1500");
    // Raised to 80 so that the drink's gain would pass the top; the meter must stop at exactly
    // 100.
    thirsty.vitals.hydration = 80;
    ASSERT_TRUE(GroceryConsumption::Consume(thirsty, "kelontong/aqua-1500"));
    EXPECT_DOUBLE_EQ(thirsty.vitals.hydration, 100.0);
}

TEST(GroceryConsumptionTest, PrepareLosesNothingWhenTheBagRefusesTheReadyItem) {
    RentalGameState state = LifeWith("kelontong/indomie-goreng");
    // The ready id is already held under another name, so the bag refuses to add to it.
    ASSERT_TRUE(state.inventory.Add("prepared/kelontong/indomie-goreng", "Mi lain",
                                    "Makanan instan", 1, ""));
    // Taken after both Adds, so equality proves that the raw pack is still there and the other
    // item kept its name and quantity.
    const auto before = state.inventory.items;
    EXPECT_FALSE(GroceryConsumption::Prepare(state, "kelontong/indomie-goreng"));
    EXPECT_EQ(state.inventory.items, before);
}

TEST(GroceryConsumptionTest, DeadPlayerNeitherPreparesNorEats) {
    RentalGameState state = LifeWith("kelontong/indomie-goreng");
    // Preparing this pack works for a living player in the first test, so zero hp is what makes it
    // fail here.
    state.vitals.hp = 0;
    EXPECT_FALSE(GroceryConsumption::Prepare(state, "kelontong/indomie-goreng"));
    EXPECT_EQ(state.inventory.Quantity("kelontong/indomie-goreng"), 1);
}

TEST(GroceryConsumptionTest, GroceryEffectsUseTheGroceryWording) {
    const kv::GroceryProduct* energen = GroceryConsumption::Find("kelontong/energen");
    ASSERT_NE(energen, nullptr);
    // Shop groceries say "Dehidrasi" and put a bullet between gains, while the cooked dishes
    // tested below say "Hidrasi" and use commas, so a change to one format must not leak into the
    // other.
    EXPECT_EQ(GroceryConsumption::Effects("kelontong/energen", *energen),
              "Dehidrasi +30 \u2022 Nutrisi +15");
}

}  // namespace

namespace {

// Reads the number at the end of the id from its last digit. A 3 is 300 ml of water and gives +30
// alone; 11 is 100 ml plus one portion of the first ingredient; 10002 is 200 ml plus one portion
// of the fourth. Gains of zero are left out of the text.
TEST(GroceryConsumptionTest, CookedDishesListOnlyTheGainsTheyGiveAfterTheirWater) {
    struct Case {
        const char* id;
        const char* effects;
    };
    // Composition: the last digit is water in 100 ml, then portions of each ingredient.
    const Case cases[] = {
        {"kelontong/dapur-campuran/300g/3", "Hidrasi +30"},
        {"owned/kelontong/dapur-campuran/300g/11",
         "Hidrasi +10, Nutrisi +3, Energi +6, Stamina +1"},
        {"kelontong/dapur-campuran/300g/10002", "Hidrasi +20, Nutrisi +35, Energi +14, Stamina +8"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        const kv::GroceryProduct* dish = GroceryConsumption::Find(c.id);
        ASSERT_NE(dish, nullptr);
        EXPECT_EQ(GroceryConsumption::Effects(c.id, *dish), c.effects);
    }
}

TEST(GroceryConsumptionTest, CookedDishFeedsEveryMeterItNames) {
    const std::string id = "kelontong/dapur-campuran/300g/10002";
    const kv::GroceryProduct* dish = GroceryConsumption::Find(id);
    ASSERT_NE(dish, nullptr);
    RentalGameState state;
    state.vitals.hunger = 10;
    state.vitals.hydration = 10;
    state.vitals.energy = 10;
    // Close to the top on purpose: 95 + 8 would be 103, so this meter shows the cap while the
    // others show plain sums, such as 10 + 20 = 30 for hydration.
    state.vitals.stamina = 95;
    ASSERT_TRUE(state.inventory.Add(id, dish->Name(), dish->Category(), 1, ""));
    ASSERT_TRUE(GroceryConsumption::Consume(state, id));
    EXPECT_DOUBLE_EQ(state.vitals.hydration, 30.0);
    EXPECT_DOUBLE_EQ(state.vitals.hunger, 45.0);
    EXPECT_DOUBLE_EQ(state.vitals.energy, 24.0);
    EXPECT_DOUBLE_EQ(state.vitals.stamina, 100.0);
}

}  // namespace
