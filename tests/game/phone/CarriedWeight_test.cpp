// The whole load of a life and its drain on the body.

#include "game/phone/CarriedWeight.h"

#include <gtest/gtest.h>

#include "game/core/life/RentalGameState.h"
#include "game/phone/InventoryEntry.h"
#include "game/phone/InventoryWeight.h"
#include "game/residential/ScrapCatalog.h"
#include "game/room/KontrakanKitchen.h"
#include "tests/game/phone/LifeRecord.h"

namespace kv {
namespace {

// A life without cash still weighs 1,025,000 mg, and the later tests add their loads to this base.
// The text form uses a decimal comma, and so light a load brings no penalty.
TEST(CarriedWeightTest, NewLifeWithoutCashCarriesItsClothes) {
    RentalGameState state;
    state.money = 0;
    EXPECT_EQ(CarriedWeight::TotalMilligrams(state), 1'025'000);
    EXPECT_EQ(InventoryWeight::Format(CarriedWeight::TotalMilligrams(state)), "1,025 kg");
    EXPECT_DOUBLE_EQ(CarriedWeight::Kilograms(state), 1.025);
    EXPECT_EQ(InventoryWeight::PenaltyPerSecond(CarriedWeight::Kilograms(state)), 0.0);
    // Cash is weighed as notes of Rp10.000 at 1,000 mg each, rounded up: 12,000 needs two notes
    // and adds 2,000 mg.
    state.money = 12'000;
    EXPECT_EQ(CarriedWeight::TotalMilligrams(state), 1'027'000);
}

// Sticks are summed over the products at 1,000 mg each, so 12 and 3 add 15,000 mg.
TEST(CarriedWeightTest, CigarettesAndTheLitStickCount) {
    RentalGameState state;
    state.money = 0;
    state.cigarettes.sticks[0] = 12;
    state.cigarettes.sticks[5] = 3;
    EXPECT_EQ(CarriedWeight::TotalMilligrams(state), 1'025'000 + 15'000);
    // The lit stick is counted apart from the packs, whose numbers stay as they are. It adds a
    // full 1,000 mg although only ten seconds of it are left.
    state.cigarettes.litProduct = 0;
    state.cigarettes.remainingSeconds = 10.0;
    EXPECT_EQ(CarriedWeight::TotalMilligrams(state), 1'025'000 + 16'000);
}

// The weight of a prepared item is that of its grocery plus the water added, and the water depends
// on the product: 162 g for indomie-goreng but 362 g for indomie-soto.
TEST(CarriedWeightTest, PreparedFoodCarriesItsWater) {
    struct Row {
        const char* groceryId;
        std::int64_t raw;
        std::int64_t prepared;
    };
    const Row rows[] = {
        {"kelontong/indomie-goreng", 88'000, 88'000 + 162'000},
        {"kelontong/sedaap", 93'000, 93'000 + 162'000},
        {"kelontong/sarimi", 129'000, 129'000 + 162'000},
        {"kelontong/pop-mie-mini", 45'000, 45'000 + 200'000},
        {"kelontong/indomie-soto", 78'000, 78'000 + 362'000},
        {"kelontong/energen", 32'000, 32'000 + 208'000},
        {"kelontong/aqua-600", 620'000, 620'000 + 208'000},
    };
    // The id alone decides the weight. "prepared/" adds the water, and a leading "owned/" changes
    // nothing, so a record's id and a plain one weigh the same.
    for (const Row& row : rows) {
        const std::string prepared = std::string("prepared/") + row.groceryId;
        EXPECT_EQ(InventoryWeight::UnitMilligrams(row.groceryId), row.raw) << row.groceryId;
        EXPECT_EQ(InventoryWeight::UnitMilligrams(prepared), row.prepared) << prepared;
        EXPECT_EQ(InventoryWeight::UnitMilligrams("owned/" + prepared), row.prepared) << prepared;
    }
    // Kitchen ingredients are not groceries; nor is the gas exchange.
    EXPECT_EQ(InventoryWeight::UnitMilligrams("prepared/kelontong/kopi-dapur"), 100'000);
    // With no grocery to build on, the prefix adds no water and the unit weight is a flat 100,000
    // mg.
    EXPECT_EQ(InventoryWeight::UnitMilligrams("prepared/kelontong/tukar-gas-3kg"), 100'000);

    RentalGameState state;
    state.money = 0;
    // Ten portions at 88,000 + 162,000 = 250,000 mg each make the 2,500,000 mg expected below.
    ASSERT_TRUE(state.inventory.Add("prepared/kelontong/indomie-goreng", "Indomie Goreng (siap)",
                                    "Makanan instan", 10, std::string_view("")));
    EXPECT_EQ(CarriedWeight::TotalMilligrams(state), 1'025'000 + 2'500'000);
}

// The weight is recovered from the id, which is all that UnitMilligrams gets. It follows the first
// number, 450, as grams; the 300 adds nothing to it.
TEST(CarriedWeightTest, CookedDishWeighsItsGrams) {
    const std::string id =
        KontrakanKitchen::CookedItemId(KontrakanKitchen::MixedMeal(), 450, 300, {});
    EXPECT_EQ(InventoryWeight::UnitMilligrams(id), 450'000) << id;
    EXPECT_EQ(InventoryWeight::UnitMilligrams("owned/" + id), 450'000) << id;
}

TEST(CarriedWeightTest, ScrapAddedToTheRecordWeighsByPiece) {
    RentalGameState state;
    state.money = 0;
    // Position 3 in the catalog is stored as "scrap/iron". Four pieces weigh 2,000,000 mg, so one
    // piece is 500,000 mg.
    ASSERT_TRUE(ScrapCatalog::Add(state.inventory, 3, 4));
    EXPECT_EQ(state.inventory.Quantity("scrap/iron"), 4);
    EXPECT_EQ(CarriedWeight::TotalMilligrams(state), 1'025'000 + 2'000'000);
    // A position the catalog doesn't have is refused by the return value.
    EXPECT_FALSE(ScrapCatalog::Add(state.inventory, 6, 1));
}

// Each second costs a tenth of a point for every kilogram above 25. At 35 kg that is 10 x 0.1 = 1
// point a second, so 4 points in 4 seconds, while exactly 25 kg is still free.
TEST(CarriedWeightTest, DrainAboveTheFreeLoad) {
    struct Row {
        const char* what;
        double kilograms, seconds;
        bool dead;
        double loss;
    };
    const Row rows[] = {
        {"27.5 kg for a second", 27.5, 1.0, false, 0.25},
        {"exactly 25 kg", 25.0, 10.0, false, 0.0},
        {"35 kg for 4 s", 35.0, 4.0, false, 4.0},
        {"no time", 40.0, 0.0, false, 0.0},
        {"negative time", 40.0, -1.0, false, 0.0},
        {"infinite time", 40.0, std::numeric_limits<double>::infinity(), false, 0.0},
        {"dead", 40.0, 1.0, true, 0.0},
    };
    // Four different starting values show that the same loss is taken from each of the four needs.
    // Health is left alone, and a time that is zero, negative or infinite takes nothing, nor does
    // any load on a dead body.
    for (const Row& row : rows) {
        RentalGameState state;
        state.vitals.energy = 50.0;
        state.vitals.hunger = 60.0;
        state.vitals.hydration = 70.0;
        state.vitals.stamina = 80.0;
        if (row.dead)
            state.vitals.hp = 0.0;
        EXPECT_DOUBLE_EQ(CarriedWeight::Apply(state.vitals, row.kilograms, row.seconds), row.loss)
            << row.what;
        EXPECT_DOUBLE_EQ(state.vitals.energy, 50.0 - row.loss) << row.what;
        EXPECT_DOUBLE_EQ(state.vitals.hunger, 60.0 - row.loss) << row.what;
        EXPECT_DOUBLE_EQ(state.vitals.hydration, 70.0 - row.loss) << row.what;
        EXPECT_DOUBLE_EQ(state.vitals.stamina, 80.0 - row.loss) << row.what;
        EXPECT_EQ(state.vitals.hp, row.dead ? 0.0 : 150.0) << row.what;
    }
    PlayerVitals low;
    low.energy = 0.1;
    // The result is the full drain of (45 - 25) x 0.1 = 2, not the 0.1 that energy had left to
    // lose.
    EXPECT_DOUBLE_EQ(CarriedWeight::Apply(low, 45.0, 1.0), 2.0);
    EXPECT_EQ(low.energy, 0.0);  // floored at 0
}

}  // namespace
}  // namespace kv

namespace kv {
namespace {

// The text depends on the kind of row. Cash gets an estimate in notes and no unit weight, while
// the other kinds show the weight of the row and of one unit: two towels at 0,4 kg make 0,8 kg.
TEST(CarriedWeightTest, DetailLinesByRowKind) {
    RentalGameState state;
    // The same amount as the cash row below. It takes three notes of Rp10.000, which gives the
    // 0,003 kg.
    state.money = 25'000;
    struct Row {
        InventoryItemKind kind;
        const char* id;
        std::int32_t quantity;
        const char* text;
    };
    const Row rows[] = {
        {InventoryItemKind::Cash, "cash", 25'000,
         "Berat bawaan: 0,003 kg (estimasi pecahan Rp10.000)\nTermasuk dalam total beban "
         "karakter."},
        {InventoryItemKind::Cigarette, "cigarette/3", 12,
         "Berat bawaan: 0,012 kg\nBerat per satuan: 0,001 kg\nTermasuk dalam total beban "
         "karakter."},
        {InventoryItemKind::LitCigarette, "lit", 1,
         "Berat bawaan: 0,001 kg\nBerat per satuan: 0,001 kg\nTermasuk dalam total beban "
         "karakter."},
        {InventoryItemKind::Item, "owned/towel", 2,
         "Berat bawaan: 0,8 kg\nBerat per satuan: 0,4 kg\nTermasuk dalam total beban karakter."},
        {InventoryItemKind::Item, "owned/kelontong/tukar-gas-3kg", 1,
         "Berat bawaan: 0,1 kg\nBerat per satuan: 0,1 kg\nTermasuk dalam total beban karakter."},
    };
    // Only kind, id and quantity are set, so these and the life record are all the text is tested
    // on.
    for (const Row& row : rows) {
        InventoryEntry entry;
        entry.Kind = row.kind;
        entry.Id = row.id;
        entry.Quantity = row.quantity;
        EXPECT_EQ(CarriedWeight::Detail(entry, state), row.text) << row.id;
    }
}

}  // namespace
}  // namespace kv
