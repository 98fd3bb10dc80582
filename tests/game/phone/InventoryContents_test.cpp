// The bag panel's rows as a life reads them: order, ids and the texts of each kind of row.

#include "game/phone/InventoryContents.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "game/core/life/RentalGameState.h"
#include "game/phone/PhoneInventory.h"
#include "game/residential/ScrapCatalog.h"
#include "game/shops/KelontongCatalog.h"

namespace kv {
namespace {

// Keeps the order of the rows, since the order is part of what the tests compare.
std::vector<std::string> Ids(const std::vector<InventoryEntry>& rows) {
    std::vector<std::string> ids;
    for (const InventoryEntry& row : rows)
        ids.push_back(row.Id);
    return ids;
}

// Returns a reference into the caller's rows, so they must outlive it. A missing id records a
// failure and yields the first row, which lets the test run on but needs a list that isn't empty.
const InventoryEntry& RowWithId(const std::vector<InventoryEntry>& rows, std::string_view id) {
    for (const InventoryEntry& row : rows) {
        if (row.Id == id)
            return row;
    }
    ADD_FAILURE() << "no row " << id;
    return rows.front();
}

// A failed ASSERT returns from this helper only, so the calling test continues and its later
// checks may fail as well.
void Own(RentalGameState& state, std::string_view id, std::string_view name,
         std::string_view category, std::int32_t quantity, std::string_view description = "") {
    ASSERT_TRUE(state.inventory.Add(id, name, category, quantity, description)) << id;
}

TEST(InventoryContentsTest, PennilessLifeShowsCashThenItsClothes) {
    RentalGameState state;
    state.money = 0;
    const auto rows = InventoryContents::Read(state);
    // Cash has a row even at zero, and the four garments are what a new life starts with.
    EXPECT_EQ(Ids(rows), (std::vector<std::string>{"cash", "owned/singlet", "owned/shorts",
                                                   "owned/sandals", "owned/towel"}));
    EXPECT_EQ(rows[0].Kind, InventoryItemKind::Cash);
    EXPECT_EQ(rows[0].QuantityText, "Rp0");
    // Product is an index into the cigarette brands; -1 marks a row that isn't one of them.
    EXPECT_EQ(rows[0].Product, -1);
    EXPECT_EQ(rows[1].QuantityText, "1 buah \u2022 dipakai");
    EXPECT_TRUE(rows[1].Equipped);
}

TEST(InventoryContentsTest, CigarettesLitStickAndCylinderComeBeforeTheBag) {
    RentalGameState state;
    state.money = 12'500;
    // Brand 3 is filled before brand 0 on purpose of order: the rows must come out by brand index
    // all the same.
    state.cigarettes.sticks[3] = 5;
    state.cigarettes.sticks[0] = 12;
    state.cigarettes.sticks[1] = 0;  // a brand smoked to the end has no row
    state.cigarettes.litProduct = 2;
    state.cigarettes.remainingSeconds = 12.2;
    state.kitchen.cylinderCarried = true;
    state.kitchen.gasPercent = 35;
    const auto rows = InventoryContents::Read(state);
    const std::vector<std::string> ids = Ids(rows);
    // Only the first five rows are compared. The clothes come after them and are covered by the
    // test above.
    const std::vector<std::string> head(ids.begin(), ids.begin() + 5);
    EXPECT_EQ(head, (std::vector<std::string>{"cash", "cigarette/0", "cigarette/3", "lit",
                                              "owned/kelontong/tukar-gas-3kg"}));
    EXPECT_EQ(rows[0].QuantityText, "Rp12.500");
    const auto& brands = KelontongCatalog::Products();
    EXPECT_EQ(rows[2].Name, brands[3].Name);
    EXPECT_EQ(rows[2].Product, 3);
    EXPECT_EQ(rows[2].QuantityText, "5 batang");
    // Brand 2 has a lit stick but no loose ones, so it appears in the lit row without a
    // "cigarette/2" row of its own.
    EXPECT_EQ(rows[3].Name, brands[2].Name + " (dipakai)");
    EXPECT_EQ(rows[3].Kind, InventoryItemKind::LitCigarette);
    // The 12.2 seconds left are rounded up to 13, so a stick that still burns never reads as 0.
    EXPECT_EQ(rows[3].Description,
              "Sisa pemakaian 13 detik. Bisa dilanjutkan tanpa memakai batang baru.");
    EXPECT_EQ(rows[4].Category, "Tabung Gas");
    // For the cylinder the quantity column shows how full it is instead of a count.
    EXPECT_EQ(rows[4].QuantityText, "35%");
    EXPECT_EQ(rows[4].Product, -1);
}

TEST(InventoryContentsTest, BurntOutStickHasNoRow) {
    RentalGameState state;
    state.cigarettes.litProduct = 2;
    // A product is still set, but without time left the stick counts as gone; the product alone
    // must not produce a row.
    state.cigarettes.remainingSeconds = 0.0;
    for (const InventoryEntry& row : InventoryContents::Read(state))
        EXPECT_NE(row.Kind, InventoryItemKind::LitCigarette);
}

TEST(InventoryContentsTest, QuantityTextsByKindOfItem) {
    RentalGameState state;
    // The three goods share a category yet are counted in kilograms, boxes and packets, so the
    // unit has to follow from the item and not from the category.
    Own(state, "kelontong/beras-dapur", "Beras", "Bahan makanan mentah", 2);
    Own(state, "kelontong/teh-dapur", "Teh", "Bahan makanan mentah", 1);
    Own(state, "kelontong/mi-dapur", "Mi", "Bahan makanan mentah", 3);
    Own(state, PhoneInventory::ItemId(4), "HP", "Elektronik", 1, "Ponsel.");
    ASSERT_TRUE(ScrapCatalog::Add(state.inventory, 3, 4));  // four pieces of iron, 500 g each
    const auto rows = InventoryContents::Read(state);
    EXPECT_EQ(RowWithId(rows, "owned/kelontong/beras-dapur").QuantityText, "2 kg");
    EXPECT_EQ(RowWithId(rows, "owned/kelontong/teh-dapur").QuantityText, "1 kotak (100 pcs)");
    EXPECT_EQ(RowWithId(rows, "owned/kelontong/mi-dapur").QuantityText, "3 bungkus");
    const InventoryEntry& phone = RowWithId(rows, "owned/hp/ram-4");
    // The stored name is just "HP"; the memory size must be added when the row is read.
    EXPECT_NE(phone.Name.find(" RAM 4 GB"), std::string::npos) << phone.Name;
    const InventoryEntry& iron = RowWithId(rows, "owned/scrap/iron");
    // 4 pieces of 500 g make 2 kg. At Rp2.000 a kilogram one piece is worth Rp1.000 and all four
    // Rp4.000, the figures the description repeats.
    EXPECT_EQ(iron.QuantityText, "4 buah \u2022 2 kg");
    EXPECT_EQ(iron.Description,
              "Berat per buah: 500 gram\nHarga per kg: Rp2.000\nNilai per buah: Rp1.000\n"
              "Estimasi nilai total: Rp4.000\n\nJual di Pengepul Barang Bekas di Pinggiran Kota "
              "(07.00\u201321.30).");
}

TEST(InventoryContentsTest, DescriptionsComeFromTheGroceryAndLoseOldPlaceNames) {
    RentalGameState state;
    Own(state, "kelontong/indomie-goreng", "Indomie Goreng", "Makanan instan", 1, "lama");
    Own(state, "souvenir", "Oleh-oleh", "Barang", 1, "Dibeli di Warung Makan Highway.");
    const auto rows = InventoryContents::Read(state);
    // For a known grocery the stored text "lama" is ignored and the description is supplied anew.
    const InventoryEntry& noodles = RowWithId(rows, "owned/kelontong/indomie-goreng");
    EXPECT_NE(noodles.Description, "lama");
    EXPECT_FALSE(noodles.Description.empty());
    // An item that isn't a grocery keeps its own text; only the old place name in it is exchanged.
    EXPECT_EQ(RowWithId(rows, "owned/souvenir").Description, "Dibeli di Warung Makan Pusat Kota.");
}

}  // namespace
}  // namespace kv
