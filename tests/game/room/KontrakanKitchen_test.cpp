/*
 * Checks the kitchen record and its static cooking rules through tables of inputs and expected
 * results. Slots and water lead to a product, then to a weight and an id that carries a packed
 * composition, and the id is read back into the same three things. On the record's side, groceries
 * leave the bag for the shelves, a selection is checked and then used up together with gas, and
 * the record is validated and written as JSON. Slots and stock share one ingredient index, which
 * ties both halves together.
 */
#include "game/room/KontrakanKitchen.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "engine/base/JsonRecord.h"
#include "game/phone/PlayerInventoryData.h"

namespace kv {
namespace {

using K = KontrakanKitchen;
using Temp = KontrakanKitchen::WaterTemperature;

// Kitchen products are compared by value: the sweet drinks at boiling are the ready recipes.
std::string Named(const GroceryProduct* product) {
    // A null product is a proper answer here, for a pot that makes nothing, so it gets readable
    // text instead of a dereference, and a failed comparison prints ids rather than addresses.
    return product ? product->Id() : "(none)";
}

// Slot values index both the ingredient tables and the stock list, in the order of the ids: 1 is
// rice in each. Empty is -1, an unfilled slot, and the kitchen skips it.
constexpr int Sugar = 0, Rice = 1, Coffee = 2, Noodles = 3, Tea = 4, Empty = -1;

// A default record must already pass IsValid. The id, name and unit tables run in parallel, so
// entry 3 is kelontong/mi-dapur, Mi instan and bungkus at once. Stock is saved as a bare list by
// position, so a new order would turn one saved ingredient into another.
TEST(KontrakanKitchenTest, NewRecordAndTables) {
    const K k;
    EXPECT_EQ(k.gasPercent, 100);
    EXPECT_FALSE(k.cylinderCarried);
    EXPECT_FALSE(k.regulatorMisaligned);
    EXPECT_EQ(k.dryStoveFireAt, 0.0);
    EXPECT_FALSE(k.usesIngredientUnits);
    EXPECT_EQ(k.ingredients, std::vector<std::int32_t>(5, 0));
    EXPECT_EQ(k.dirty, std::vector<std::int32_t>(4, 0));
    EXPECT_TRUE(k.IsValid());

    const std::array<std::string, 5> ids{"kelontong/gula-dapur", "kelontong/beras-dapur",
                                         "kelontong/kopi-dapur", "kelontong/mi-dapur",
                                         "kelontong/teh-dapur"};
    EXPECT_EQ(K::IngredientIds(), ids);
    EXPECT_EQ(K::Ingredients(),
              (std::array<std::string, 5>{"Gula", "Beras", "Kopi", "Mi instan", "Teh celup"}));
    EXPECT_EQ(K::Units(), (std::array<std::string, 5>{"g", "g", "saset", "bungkus", "pcs"}));
    EXPECT_EQ(K::IngredientCategory, "Bahan makanan mentah");
    EXPECT_EQ(K::GasId, "kelontong/tukar-gas-3kg");
    EXPECT_EQ(K::GasCategory, "Tabung Gas");
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(K::IngredientIndex(ids[i]), i);
    // The lookup wants the exact id: a different case, a missing prefix or a trailing space gives
    // -1, the same number that marks an empty slot.
    for (const char* other : {"kelontong/GULA-DAPUR", "gula-dapur", "kelontong/gula-dapur ", ""})
        EXPECT_EQ(K::IngredientIndex(other), -1) << other;
}

// Some products are reached by two routes: sweet coffee at index 2 has the id of ready recipe 1,
// and sweet tea at index 2 that of ready recipe 3. In each drink array the index is the
// temperature, with 0 for cold, 1 for warm and 2 for boiling.
TEST(KontrakanKitchenTest, KitchenProductsWhole) {
    struct Row {
        const GroceryProduct* product;
        const char* id;
        const char* name;
        const char* category;
        int hydration;
        int hunger;
    };
    const Row rows[] = {
        {&K::MixedMeal(), "kelontong/dapur-campuran", "Masakan rumahan", "Masakan", 0, 15},
        {&K::ReadyRecipes()[0], "kelontong/dapur-nasi", "Nasi siap makan", "Masakan", 0, 30},
        {&K::ReadyRecipes()[1], "kelontong/dapur-kopi", "Kopi manis", "Minuman kemasan", 25, 0},
        {&K::ReadyRecipes()[2], "kelontong/dapur-mi", "Mi instan siap makan", "Masakan", 0, 35},
        {&K::ReadyRecipes()[3], "kelontong/dapur-teh", "Teh manis", "Minuman kemasan", 25, 0},
        {&K::PlainWater()[0], "kelontong/dapur-air-biasa", "Air biasa", "Minuman kemasan", 15, 0},
        {&K::PlainWater()[1], "kelontong/dapur-air-hangat", "Air hangat", "Minuman kemasan", 15, 0},
        {&K::PlainWater()[2], "kelontong/dapur-air-panas", "Air panas", "Minuman kemasan", 15, 0},
        {&K::Coffee()[0], "kelontong/dapur-kopi-adem", "Kopi adem", "Minuman kemasan", 25, 0},
        {&K::Coffee()[1], "kelontong/dapur-kopi-hangat", "Kopi hangat", "Minuman kemasan", 25, 0},
        {&K::Coffee()[2], "kelontong/dapur-kopi-panas", "Kopi panas", "Minuman kemasan", 25, 0},
        {&K::SweetCoffee()[0], "kelontong/dapur-kopi-manis-adem", "Kopi manis adem",
         "Minuman kemasan", 25, 0},
        {&K::SweetCoffee()[1], "kelontong/dapur-kopi-manis-hangat", "Kopi manis hangat",
         "Minuman kemasan", 25, 0},
        {&K::SweetCoffee()[2], "kelontong/dapur-kopi", "Kopi manis", "Minuman kemasan", 25, 0},
        {&K::Tea()[0], "kelontong/dapur-teh-adem", "Teh adem", "Minuman kemasan", 25, 0},
        {&K::Tea()[1], "kelontong/dapur-teh-hangat", "Teh hangat", "Minuman kemasan", 25, 0},
        {&K::Tea()[2], "kelontong/dapur-teh-panas", "Teh panas", "Minuman kemasan", 25, 0},
        {&K::SweetTea()[0], "kelontong/dapur-teh-manis-adem", "Teh manis adem", "Minuman kemasan",
         25, 0},
        {&K::SweetTea()[1], "kelontong/dapur-teh-manis-hangat", "Teh manis hangat",
         "Minuman kemasan", 25, 0},
        {&K::SweetTea()[2], "kelontong/dapur-teh", "Teh manis", "Minuman kemasan", 25, 0},
        {&K::SugarWater(), "kelontong/dapur-air-gula", "Air gula", "Minuman kemasan", 25, 0},
        {&K::CoffeeTea(), "kelontong/dapur-kopi-teh", "Campuran kopi dan teh", "Minuman kemasan",
         25, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.id);
        EXPECT_EQ(r.product->Id(), r.id);
        EXPECT_EQ(r.product->Name(), r.name);
        EXPECT_EQ(r.product->Category(), r.category);
        EXPECT_EQ(r.product->Price(), 0);
        EXPECT_EQ(r.product->HydrationGain(), r.hydration);
        EXPECT_EQ(r.product->HungerGain(), r.hunger);
    }
    const auto& rowsByTemp = K::DrinksByTemperature();
    // Compares addresses, so the table has to point at the very arrays the accessors return, not
    // at copies. Its own index picks the drink, and the index inside the array picks the
    // temperature.
    EXPECT_EQ(rowsByTemp[0], &K::PlainWater());
    EXPECT_EQ(rowsByTemp[2], &K::SweetCoffee());
    EXPECT_EQ(rowsByTemp[4], &K::SweetTea());
}

// The kinds present decide the result, and repeats change nothing: Sugar, Coffee, Sugar is still a
// sweet coffee. Rice or noodles alone make nothing in warm water and their own dish at boiling,
// but next to another kind they become the mixed meal. Coffee with tea gives one product, whether
// cold or boiling with sugar.
TEST(KontrakanKitchenTest, WhatTheWaterAndSlotsMake) {
    struct Case {
        std::vector<int> slots;
        Temp temperature;
        const GroceryProduct* result;
    };
    const Case cases[] = {
        {{}, Temp::Cold, &K::PlainWater()[0]},
        {{Empty, Empty}, Temp::Warm, &K::PlainWater()[1]},
        {{Sugar}, Temp::Cold, &K::SugarWater()},
        {{Rice}, Temp::Boiling, &K::ReadyRecipes()[0]},
        {{Rice}, Temp::Warm, nullptr},
        {{Noodles, Noodles, Noodles}, Temp::Warm, nullptr},
        {{Noodles}, Temp::Boiling, &K::ReadyRecipes()[2]},
        {{Coffee}, Temp::Warm, &K::Coffee()[1]},
        {{Sugar, Coffee, Sugar}, Temp::Cold, &K::SweetCoffee()[0]},
        {{Sugar, Coffee}, Temp::Boiling, &K::ReadyRecipes()[1]},
        {{Tea}, Temp::Boiling, &K::Tea()[2]},
        {{Tea, Sugar}, Temp::Warm, &K::SweetTea()[1]},
        {{Coffee, Tea}, Temp::Cold, &K::CoffeeTea()},
        {{Coffee, Tea, Sugar}, Temp::Boiling, &K::CoffeeTea()},
        {{Rice, Noodles}, Temp::Boiling, &K::MixedMeal()},
        {{Sugar, Rice}, Temp::Boiling, &K::MixedMeal()},
        {{Tea, Noodles}, Temp::Boiling, &K::MixedMeal()},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Named(K::GetCookingResult(c.slots, c.temperature)), Named(c.result))
            << ::testing::PrintToString(c.slots) << " at " << static_cast<int>(c.temperature);
    }
}

// The last number of an id packs the pot into decimal places: one for each 100 ml of water, 10 for
// each sugar, 100 for each rice, 1000 for each coffee and 100000 for each tea. Sugar and tea in
// 300 ml give 3 + 10 + 100000 = 100013. Effects are worked out from this number alone, so the id
// is enough to find them again.
TEST(KontrakanKitchenTest, CookedIdsGramsAndEffects) {
    struct Case {
        std::vector<int> slots;
        int waterMl;
        Temp temperature;
        const char* name;
        int grams;
        const char* id;
        K::CookedEffect effects;
    };
    const Case cases[] = {
        {{Rice},
         200,
         Temp::Boiling,
         "Nasi siap makan",
         400,
         "kelontong/dapur-nasi/400g/102",
         {20, 30, 12, 8}},
        {{Sugar, Tea},
         300,
         Temp::Boiling,
         "Teh manis",
         322,
         "kelontong/dapur-teh/322g/100013",
         {30, 3, 9, 2}},
        {{Coffee},
         100,
         Temp::Warm,
         "Kopi hangat",
         125,
         "kelontong/dapur-kopi-hangat/125g/1001",
         {10, 0, 8, 3}},
        {{}, 100, Temp::Cold, "Air biasa", 100, "kelontong/dapur-air-biasa/100g/1", {10, 0, 0, 0}},
        {{Sugar, Sugar, Coffee},
         500,
         Temp::Warm,
         "Kopi manis hangat",
         565,
         "kelontong/dapur-kopi-manis-hangat/565g/1025",
         {50, 6, 20, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        const GroceryProduct* product = K::GetCookingResult(c.slots, c.temperature);
        ASSERT_NE(product, nullptr);
        EXPECT_EQ(product->Name(), c.name);
        // A millilitre of water weighs one gram, and each filled slot adds its portion: 20 for
        // sugar, 200 for rice, 25 for coffee and 2 for tea. Two sugars and a coffee in 500 ml make
        // 500 + 40 + 25 = 565.
        const int grams = K::CookedGrams(c.waterMl, c.slots);
        EXPECT_EQ(grams, c.grams);
        const std::string id = K::CookedItemId(*product, grams, c.waterMl, c.slots);
        EXPECT_EQ(id, c.id);
        const int composition = K::Composition(c.waterMl, c.slots);
        // Effects add up over the portions. In the last row five units of water give 5 x 10 = 50
        // for the first number, and the third is 6 for each of the two sugars plus 8 for the
        // coffee, 20 in all.
        EXPECT_EQ(K::CookedEffects(composition), c.effects);
        // The id reads back to the same product, weight and composition.
        int readGrams = -1, readComposition = -1;
        EXPECT_EQ(Named(K::FindCookingProduct(id, readGrams, readComposition)), Named(product));
        EXPECT_EQ(readGrams, grams);
        EXPECT_EQ(readComposition, composition);
    }
    EXPECT_EQ(K::Composition(500, {Sugar, Sugar, Coffee}), 1025);
}

// After the product an id may carry a weight ending in g, and after that a composition; one
// malformed part refuses the whole id. Leading zeros pass, so 0102 reads as 102, but signs and
// spaces do not. The largest weight accepted is 2147483, and zero is refused. The water digit that
// ends the composition may be neither 0 nor 6, so 300005 passes while 100, 106 and 300006 fail.
TEST(KontrakanKitchenTest, ReadingCookedIds) {
    struct Case {
        const char* id;
        const GroceryProduct* product;
        int grams;
        int composition;
    };
    const Case cases[] = {
        {"kelontong/dapur-nasi", &K::ReadyRecipes()[0], 0, 0},
        {"kelontong/dapur-nasi/400g", &K::ReadyRecipes()[0], 400, 0},
        {"kelontong/dapur-nasi/2147483g/300005", &K::ReadyRecipes()[0], 2147483, 300005},
        {"kelontong/dapur-nasi/0400g/0102", &K::ReadyRecipes()[0], 400, 102},
        {"kelontong/dapur-kopi/125g/1001", &K::ReadyRecipes()[1], 125, 1001},
        {"kelontong/dapur-campuran/1g/1", &K::MixedMeal(), 1, 1},
        {"kelontong/dapur-teh-manis-adem/10g/5", &K::SweetTea()[0], 10, 5},
        {"kelontong/dapur-nasi/g", nullptr, 0, 0},
        {"kelontong/dapur-nasi/0g", nullptr, 0, 0},
        {"kelontong/dapur-nasi/2147484g", nullptr, 0, 0},
        {"kelontong/dapur-nasi/400", nullptr, 0, 0},
        {"kelontong/dapur-nasi/400g/100", nullptr, 0, 0},
        {"kelontong/dapur-nasi/400g/106", nullptr, 0, 0},
        {"kelontong/dapur-nasi/400g/300006", nullptr, 0, 0},
        {"kelontong/dapur-nasi/400g/+102", nullptr, 0, 0},
        {"kelontong/dapur-nasi/+400g/102", nullptr, 0, 0},
        {"kelontong/dapur-nasi/ 400g/102", nullptr, 0, 0},
        {"kelontong/dapur-nasi/400g/", nullptr, 0, 0},
        {"kelontong/dapur-nasi/400g/1/2", nullptr, 0, 0},
        {"kelontong/dapur-nasi/99999999999999999999g/1", nullptr, 0, 0},
        {"kelontong/dapur-goreng/400g/102", nullptr, 0, 0},
        {"kelontong/indomie-goreng", nullptr, 0, 0},
        {"Kelontong/dapur-nasi", nullptr, 0, 0},
        {"prepared/kelontong/dapur-nasi", nullptr, 0, 0},
        {"", nullptr, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // Starting at -1 proves that the call writes both outputs even when it refuses an id. A
        // refused id gives 0 for both, and so does a valid id without those parts, so only the
        // returned pointer tells the two apart.
        int grams = -1, composition = -1;
        EXPECT_EQ(Named(K::FindCookingProduct(c.id, grams, composition)), Named(c.product));
        EXPECT_EQ(grams, c.grams);
        EXPECT_EQ(composition, c.composition);
    }
}

TEST(KontrakanKitchenTest, StoveChecksAndGas) {
    K k;
    // No value means that cooking can start; otherwise the result is the message for the player. A
    // carried cylinder is reported ahead of an empty one: gas is still 0 at the second message.
    EXPECT_EQ(k.CheckStove(), std::nullopt);
    k.gasPercent = 0;
    EXPECT_EQ(k.CheckStove(), "Gas habis. Ambil tabung untuk ditukar di kelontong.");
    k.cylinderCarried = true;
    EXPECT_EQ(k.CheckStove(), "Pasang tabung gas sebelum memasak.");

    struct Case {
        int gas;
        bool drink;
        int after;
    };
    // A dish takes 5 percent and a drink 2, and the level stops at zero: 3 - 5 ends at 0, while 3
    // - 2 leaves 1. UseStove does not refuse a short supply, so 3 percent pays for a whole dish.
    for (const Case& c : {Case{3, false, 0}, Case{3, true, 1}, Case{100, false, 95},
                          Case{2, true, 0}, Case{0, false, 0}}) {
        K stove;
        stove.gasPercent = c.gas;
        stove.UseStove(c.drink);
        EXPECT_EQ(stove.gasPercent, c.after) << c.gas << (c.drink ? " drink" : " dish");
    }
}

// A portion is 20 of sugar, 200 of rice and 1 of coffee or tea. The check adds up repeated slots
// before it compares: two sugars need 40 and the shelf has 39, so sugar is named, although one
// sugar would pass.
TEST(KontrakanKitchenTest, CheckingAndUsingASelection) {
    K k;
    k.ingredients = {39, 200, 1, 0, 100};
    EXPECT_EQ(k.CheckCookingSelection({Sugar, Sugar}), "Gula tidak cukup.");
    EXPECT_EQ(k.CheckCookingSelection({Sugar, Rice}), std::nullopt);
    // Rice needs 400 of 200 and noodles need 1 of 0, so both are short, but only one message comes
    // back. The next line swaps the slots and still gets rice.
    EXPECT_EQ(k.CheckCookingSelection({Rice, Rice, Noodles}), "Beras tidak cukup.");
    EXPECT_EQ(k.CheckCookingSelection({Noodles, Rice, Rice}), "Beras tidak cukup.");  // by index
    EXPECT_EQ(k.CheckCookingSelection({Noodles}), "Mi instan tidak cukup.");
    EXPECT_EQ(k.CheckCookingSelection({Empty, Coffee, Empty}), std::nullopt);
    EXPECT_EQ(K::CountSelected({Tea, Empty, Tea, Sugar}, Tea), 2);

    // The second argument says whether the stove runs, the third whether the result is a drink.
    // Sugar goes from 39 to 19, rice from 200 to 0 and tea from 100 to 99, and the dish takes gas
    // from 100 to 95.
    k.UseCookingSelection({Sugar, Empty, Tea, Rice}, true, false);
    EXPECT_EQ(k.ingredients, (std::vector<std::int32_t>{19, 0, 1, 0, 99}));
    EXPECT_EQ(k.gasPercent, 95);
    k.UseCookingSelection({Coffee}, false, true);  // cold: the stove stays off
    EXPECT_EQ(k.ingredients[Coffee], 0);
    EXPECT_EQ(k.gasPercent, 95);
    // Boiling water with no ingredients still costs the 2 percent of a drink, so 95 becomes 93.
    k.UseCookingSelection({}, true, true);
    EXPECT_EQ(k.gasPercent, 93);
}

// The quantity counts packs, not stock units: a sugar pack adds 1000 to the shelf, a tea pack 100
// and a noodle pack 1.
OwnedItem Pack(const char* id, const char* name, int quantity) {
    return OwnedItem{id, name, "Bahan makanan mentah", "", quantity, false};
}

// One sugar pack brings the 5 on the shelf to 1005, and two tea packs bring the 1 to 201. The 5 is
// added as it stands, not converted, although the record starts with usesIngredientUnits false;
// the flag is true afterwards. Goods that are no kitchen ingredient stay in the bag.
TEST(KontrakanKitchenTest, StoringGroceriesMovesThemFromTheBag) {
    PlayerInventoryData bag;
    EXPECT_FALSE(K::HasGroceries(bag));
    bag.items.push_back(Pack("kelontong/teh-dapur", "Teh celup isi 100 pcs", 2));
    bag.items.push_back(
        OwnedItem{"kelontong/aqua-600", "Aqua 600 ml", "Minuman kemasan", "", 1, false});
    bag.items.push_back(Pack("kelontong/gula-dapur", "Gula 1 kg", 1));
    EXPECT_TRUE(K::HasGroceries(bag));
    K k;
    k.ingredients = {5, 0, 0, 0, 1};
    ASSERT_TRUE(k.StoreGroceries(bag));
    EXPECT_EQ(k.ingredients, (std::vector<std::int32_t>{1005, 0, 0, 0, 201}));
    EXPECT_TRUE(k.usesIngredientUnits);
    ASSERT_EQ(bag.items.size(), 5u);  // the four worn items and the water
    // A new bag already holds four entries, so the water was added at index 5 and moves down to 4
    // once the tea in front of it is gone.
    EXPECT_EQ(bag.items[4].id, "kelontong/aqua-600");
    EXPECT_FALSE(K::HasGroceries(bag));
}

// Storing is all or nothing. Two rice packs are 2000, and max - 1999 + 2000 is one past the 32-bit
// limit, so nothing moves, not even the noodles, which come first in the bag and would fit. With
// one less on the shelf the sum lands exactly on the limit and passes.
TEST(KontrakanKitchenTest, StoringRefusesAsAWholeWhenAStockWouldOverflow) {
    PlayerInventoryData bag;
    bag.items.push_back(Pack("kelontong/mi-dapur", "Mi instan 1 bungkus", 3));
    bag.items.push_back(Pack("kelontong/beras-dapur", "Beras 1 kg", 2));
    K k;
    k.ingredients = {0, std::numeric_limits<std::int32_t>::max() - 1999, 0, 0, 0};
    const PlayerInventoryData bagBefore = bag;
    const K before = k;
    EXPECT_FALSE(k.StoreGroceries(bag));
    EXPECT_EQ(k, before);
    EXPECT_EQ(bag, bagBefore);
    k.ingredients[1] -= 1;
    EXPECT_TRUE(k.StoreGroceries(bag));
    EXPECT_EQ(k.ingredients[1], std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(k.ingredients[3], 3);
}

// The upgrade multiplies sugar by 10 and rice by 100 and leaves the other three as they are. A
// repeat would turn the 30 into 300, so usesIngredientUnits has to be saved along with the stock.
TEST(KontrakanKitchenTest, UpgradingOldStockUnits) {
    K k;
    k.ingredients = {3, 2, 4, 5, 60};
    k.UpgradeIngredientUnits();
    EXPECT_EQ(k.ingredients, (std::vector<std::int32_t>{30, 200, 4, 5, 60}));
    EXPECT_TRUE(k.usesIngredientUnits);
    k.UpgradeIngredientUnits();  // once only
    EXPECT_EQ(k.ingredients[0], 30);

    // Both products come to 3,000,000,000, more than the 2,147,483,647 a 32-bit stock can hold.
    // They are held at that maximum instead of wrapping to a negative number, which IsValid would
    // refuse.
    K huge;
    huge.ingredients = {300'000'000, 30'000'000, 0, 0, 0};
    huge.UpgradeIngredientUnits();
    EXPECT_EQ(huge.ingredients[0], std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(huge.ingredients[1], std::numeric_limits<std::int32_t>::max());
}

// The limits include their ends: gas from 0 to 100, exactly four dish counters from 0 to 2,
// exactly five stocks of zero or more, and a fire time that is finite and not negative. Each row
// changes one field of a fresh, valid record, so a wrong answer points at that field.
TEST(KontrakanKitchenTest, SaveCheck) {
    struct Case {
        const char* name;
        // This is a plain function pointer, so the lambdas in the table have to stay without
        // captures.
        void (*change)(K&);
        bool valid;
    };
    const Case cases[] = {
        {"gas 101", [](K& k) { k.gasPercent = 101; }, false},
        {"gas -1", [](K& k) { k.gasPercent = -1; }, false},
        {"gas 0", [](K& k) { k.gasPercent = 0; }, true},
        {"a dish counter of 3",
         [](K& k) {
             k.dirty = {0, 3, 0, 0};
         },
         false},
        {"dish counters at 2",
         [](K& k) {
             k.dirty = {2, 2, 2, 2};
         },
         true},
        {"a negative dish counter",
         [](K& k) {
             k.dirty = {0, 0, -1, 0};
         },
         false},
        {"three dish counters",
         [](K& k) {
             k.dirty = {0, 0, 0};
         },
         false},
        {"six ingredients", [](K& k) { k.ingredients.push_back(0); }, false},
        {"a negative stock", [](K& k) { k.ingredients[4] = -1; }, false},
        {"fire timer in the past", [](K& k) { k.dryStoveFireAt = 12.5; }, true},
        {"negative fire timer", [](K& k) { k.dryStoveFireAt = -1; }, false},
        {"endless fire timer",
         [](K& k) { k.dryStoveFireAt = std::numeric_limits<double>::infinity(); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        K k;
        c.change(k);
        EXPECT_EQ(k.IsValid(), c.valid);
    }
}

TEST(KontrakanKitchenTest, JsonKeysAndRoundTrip) {
    K k;
    k.gasPercent = 37;
    k.cylinderCarried = true;
    k.dryStoveFireAt = 1234.25;
    k.usesIngredientUnits = true;
    k.ingredients = {1, 2, 3, 4, 5};
    k.dirty = {0, 1, 2, 0};
    const engine::Json j = k;
    // The whole text is compared, so a renamed, missing or reordered key fails here. 1234.25 has
    // an exact binary form and is printed and read back without rounding.
    EXPECT_EQ(j.dump(),
              R"({"gasPercent":37,"cylinderCarried":true,"regulatorMisaligned":false,)"
              R"("dryStoveFireAt":1234.25,"usesIngredientUnits":true,"ingredients":[1,2,3,4,5],)"
              R"("dirty":[0,1,2,0]})");
    EXPECT_EQ(engine::Json::parse(j.dump()).get<K>(), k);
    // A saved list of the wrong length or a null list is read as it is and refused.
    EXPECT_FALSE(engine::Json::parse(R"({"ingredients":[1,2]})").get<K>().IsValid());
    EXPECT_FALSE(engine::Json::parse(R"({"dirty":null})").get<K>().IsValid());
    // A wrong element type is handled differently from a wrong length: it throws while reading,
    // before there is a record to validate. Code that loads a kitchen has to expect both the
    // exception and a record that IsValid refuses.
    EXPECT_THROW(engine::Json::parse(R"({"ingredients":["a"]})").get<K>(), engine::JsonShapeError);
}

}  // namespace
}  // namespace kv
