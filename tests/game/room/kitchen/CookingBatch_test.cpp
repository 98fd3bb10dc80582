/*
 * Checks the pot from its first pour to the finished dish: how water heats, which ingredients a
 * slot may offer, and what Make gives back. A CookingBatch keeps its slots, water and burning
 * time, but takes the clock as an argument, so the tests choose moments instead of waiting. Reset
 * comes first, then the slots are turned and added, the stove lit and water poured. Make then
 * judges the batch against the player's state and takes stock and gas only when a dish succeeds.
 */
#include "game/room/kitchen/CookingBatch.h"

#include <gtest/gtest.h>

#include "game/core/life/RentalGameState.h"
#include "tests/game/core/life/LifeTestSupport.h"

namespace kv {
namespace {

using Temperature = KontrakanKitchen::WaterTemperature;

// Positions in kitchen.ingredients and also the values a slot holds; -1 is an empty slot.
constexpr int Sugar = 0, Rice = 1, Coffee = 2, Noodles = 3, Tea = 4;

// Lights the stove and pours at the same moment, so at now the water has been heating for exactly
// heatedFor seconds. Each pour is 100 ml.
CookingBatch WaterOn(int pours, double heatedFor, double now = 10'000) {
    CookingBatch batch;
    batch.Reset(now - heatedFor, false);
    batch.Light(now - heatedFor);
    for (int i = 0; i < pours; ++i)
        batch.AddWater(now - heatedFor);
    return batch;
}

TEST(CookingBatchHeat, AddedWaterKeepsTheHeatDoneButNotPastTheOldBoil) {
    // 300 ml heated 600 s boils; 100 ml more keeps the 600 s against the new 660 s.
    CookingBatch batch = WaterOn(3, 600);
    EXPECT_EQ(batch.TemperatureAt(10'000), Temperature::Boiling);
    batch.AddWater(10'000);
    EXPECT_EQ(batch.WaterMl(), 400);
    EXPECT_EQ(batch.TemperatureAt(10'000), Temperature::Warm);
    // 59 s after the pour the total is 659 of 660 s, one second short of boiling.
    EXPECT_EQ(batch.TemperatureAt(10'059), Temperature::Warm);
    EXPECT_EQ(batch.TemperatureAt(10'060), Temperature::Boiling);
    EXPECT_EQ(batch.SecondsToBoil(10'000), 60);

    // Left heating far past its boil, 100 ml still carries only the old boil's 300 s.
    CookingBatch long_ = WaterOn(1, 5'000);
    long_.AddWater(10'000);
    // 200 ml needs 420 s, and 420 - 300 leaves 120. Without the cap, the 5000 s already spent
    // would make the new water boil at once.
    EXPECT_EQ(long_.SecondsToBoil(10'000), 120);

    // A stove that is off keeps nothing: the water starts cold whenever it is lit.
    CookingBatch cold;
    cold.Reset(0, false);
    cold.AddWater(500);
    cold.AddWater(900);
    EXPECT_EQ(cold.TemperatureAt(5'000), Temperature::Cold);
    // No value rather than zero, since zero would read as already boiling.
    EXPECT_FALSE(cold.SecondsToBoil(5'000).has_value());
    EXPECT_EQ(cold.HeatShare(5'000), 0.0f);
}

TEST(CookingBatchSlots, CyclingSkipsWhatTheOtherSlotsLeaveTooLittleOf) {
    KontrakanKitchen kitchen;
    // Sugar 40, rice 399, coffee 1, noodles 0, tea 2. The amounts are picked so that rice and
    // coffee each suffice for one slot only.
    kitchen.ingredients = {40, 399, 1, 0, 2};
    CookingBatch batch;
    batch.Reset(0, false);
    // Slot 0: sugar, rice, coffee, tea (no noodles), then empty.
    const int cycle0[] = {Sugar, Rice, Coffee, Tea, -1};
    for (int expected : cycle0) {
        batch.AdvanceSlot(0, kitchen);
        EXPECT_EQ(batch.Slots()[0], expected);
    }
    // The cycle ended on empty, so two more steps go through sugar to rice.
    batch.AdvanceSlot(0, kitchen);
    batch.AdvanceSlot(0, kitchen);
    ASSERT_EQ(batch.Slots()[0], Rice);
    // With slot 0 on rice, 399 g holds no second 200 g portion; the one coffee is still free.
    batch.AdvanceSlot(1, kitchen);
    EXPECT_EQ(batch.Slots()[1], Sugar);
    // Slot 1 goes from sugar straight to coffee: slot 0 has claimed 200 g of the rice, leaving
    // 199, one gram short of a portion.
    batch.AdvanceSlot(1, kitchen);
    EXPECT_EQ(batch.Slots()[1], Coffee);
    batch.AdvanceSlot(2, kitchen);
    // The first step gave sugar; this one passes over rice, coffee and noodles before it reaches
    // tea.
    batch.AdvanceSlot(2, kitchen);
    EXPECT_EQ(batch.Slots()[2], Tea) << "the only coffee is taken by slot 1";

    // An empty slot with nothing left to choose stays empty and says so.
    KontrakanKitchen bare;
    CookingBatch none;
    none.Reset(0, false);
    EXPECT_TRUE(none.AdvanceSlot(0, bare));
    EXPECT_EQ(CookingBatch::NothingToChoose(bare),
              "Tidak ada bahan makanan satupun.\nBeli bahan di toko kelontong, lalu simpan "
              "belanjaan di dapur kontrakan.");
    EXPECT_EQ(CookingBatch::IngredientPortion(Rice), "Beras 200 g");
    EXPECT_EQ(CookingBatch::IngredientPortion(Coffee), "Kopi 1 saset");
}

class CookingBatchMake : public ::testing::Test {
protected:
    void SetUp() override {
        test::Settled(life);
        life.kitchen.ingredients = {1000, 1000, 5, 5, 100};
        life.kitchen.usesIngredientUnits = true;
    }
    // Builds a batch ready to be made at second 1000. Each slot is turned until it shows the
    // wanted ingredient, so that ingredient must be in stock: a slot never offers a missing one
    // and the loop would not end.
    CookingBatch Pot(int pours, std::initializer_list<int> slots, bool lit, double heatedFor) {
        CookingBatch batch;
        batch.Reset(0, false);
        int slot = 0;
        for (int ingredient : slots) {
            while (batch.Slots()[static_cast<std::size_t>(slot)] != ingredient)
                batch.AdvanceSlot(slot, life.kitchen);
            ++slot;
        }
        if (slots.size() > 0)
            batch.AddIngredients();
        if (lit)
            batch.Light(1000 - heatedFor);
        for (int i = 0; i < pours; ++i)
            batch.AddWater(1000 - heatedFor);
        return batch;
    }
    RentalGameState life;
};

TEST_F(CookingBatchMake, OutcomesOfPressingBuat) {
    struct Case {
        const char* what;
        int pours;
        std::vector<int> slots;
        bool lit;
        double heatedFor;
        const char* title;
        bool made;
        int gasAfter;
        int riceAfter;
    };
    // Boiling 200 ml costs 5 percent gas and 300 ml costs 2 here, and the rice row uses one
    // portion, 1000 - 200 = 800. Unlit or refused pots leave gas and rice as they were. Plain cold
    // water still counts as a dish.
    const Case cases[] = {
        {"rice with 200 ml boiling", 2, {Rice}, true, 420, "Nasi siap makan", true, 95, 800},
        {"200 ml of cold water", 2, {}, false, 0, "Air biasa", true, 100, 1000},
        {"rice in warm water", 2, {Rice}, true, 100, "Masakan belum matang", false, 100, 1000},
        {"an empty pot", 0, {}, false, 0, "Panci kosong", false, 100, 1000},
        {"dry ingredients", 0, {Coffee}, false, 0, "Campuran kering", false, 100, 1000},
        {"sweet tea, boiling", 3, {Sugar, Tea}, true, 600, "Teh manis", true, 98, 1000},
    };
    for (const Case& c : cases) {
        // Run again by hand because all rows share one life: a dish made in one row would
        // otherwise leave less stock for the next. Gas and bag are reset below, as SetUp does not
        // set them itself.
        SetUp();
        life.kitchen.gasPercent = 100;
        life.inventory.items.clear();
        CookingBatch batch;
        batch.Reset(0, false);
        for (std::size_t i = 0; i < c.slots.size(); ++i)
            while (batch.Slots()[i] != c.slots[i])
                batch.AdvanceSlot(static_cast<std::int32_t>(i), life.kitchen);
        if (!c.slots.empty())
            batch.AddIngredients();
        if (c.lit)
            batch.Light(1000 - c.heatedFor);
        for (int i = 0; i < c.pours; ++i)
            batch.AddWater(1000 - c.heatedFor);
        const CookingBatch::Outcome outcome = batch.Make(life, 1000, false);
        EXPECT_EQ(outcome.title, c.title) << c.what;
        EXPECT_EQ(outcome.itemId.has_value(), c.made) << c.what;
        EXPECT_EQ(life.kitchen.gasPercent, c.gasAfter) << c.what;
        EXPECT_EQ(life.kitchen.ingredients[Rice], c.riceAfter) << c.what;
        // A refused pot must put nothing in the bag.
        EXPECT_EQ(life.inventory.items.size(), c.made ? 1u : 0u) << c.what;
    }
}

TEST_F(CookingBatchMake, TheRiceDishCarriesItsRecipeAndAFullBagRefusesIt) {
    CookingBatch batch = Pot(2, {Rice}, true, 420);
    const CookingBatch::Outcome made = batch.Make(life, 1000, false);
    ASSERT_TRUE(made.itemId);
    // The 200 g portion of rice and two pours of 100 ml come to the 400 g in the id.
    EXPECT_EQ(*made.itemId, "kelontong/dapur-nasi/400g/102");
    // rfind from position 0 compares only the start of the text, so whatever follows the weight
    // line may change freely.
    EXPECT_EQ(made.text.rfind("Air sudah mendidih. Hasil masuk tas.\nBerat per porsi 400 g.\n", 0),
              0u)
        << made.text;
    EXPECT_FALSE(made.drink);

    // Pressed while a pour runs: a popup, the batch kept and nothing used.
    EXPECT_FALSE(batch.Make(life, 1000, true).finished);

    // A bag already holding that dish would stack it: the full bag holds other things only.
    life.inventory.items.clear();
    // Each filler has its own id, because equal items would stack and leave the bag with room.
    for (std::size_t i = 0; i < PlayerInventoryData::MaxItems; ++i)
        ASSERT_TRUE(life.inventory.Add("owned/batu-" + std::to_string(i), "Batu", "Barang", 1,
                                       std::string_view("Batu")));
    const KontrakanKitchen before = life.kitchen;
    const CookingBatch::Outcome refused = batch.Make(life, 1000, false);
    EXPECT_EQ(refused.title, "Tas penuh");
    EXPECT_EQ(life.kitchen, before) << "no stock and no gas used";
}

}  // namespace
}  // namespace kv
