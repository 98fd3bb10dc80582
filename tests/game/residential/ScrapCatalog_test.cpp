/*
 * Checks the scrap price list and its helpers against literal tables: finding products by id,
 * valuing one piece, writing weights as Indonesian text and putting pieces into a player's bag. A
 * product's position in the list doubles as its number, so the lookups, the icon names and Add
 * have to agree on one order.
 */
#include "game/residential/ScrapCatalog.h"

#include <gtest/gtest.h>

#include "game/phone/PlayerInventoryData.h"

namespace kv {
namespace {

TEST(ScrapCatalogTest, CatalogueWhole) {
    struct Row {
        const char* id;
        const char* name;
        std::int32_t pricePerKg, grams, value;
        const char* icon;
    };
    // Row i is compared with product i and with icon name i, so the order counts as much as the
    // contents. The value of a piece is its price per kilogram times its grams over 1000: copper
    // gives 110000 * 10 / 1000 = 1100.
    const Row rows[] = {
        {"scrap/plastic", "Botol plastik bening", 2'800, 20, 56, "plastic"},
        {"scrap/cardboard", "Kardus", 1'200, 200, 240, "cardboard"},
        {"scrap/aluminium", "Kaleng aluminium", 8'000, 15, 120, "aluminium"},
        {"scrap/iron", "Besi bekas", 2'000, 500, 1'000, "iron"},
        {"scrap/newspaper", "Koran bekas", 800, 200, 160, "newspaper"},
        {"scrap/copper", "Tembaga", 110'000, 10, 1'100, "copper"},
    };
    const auto& products = ScrapCatalog::Products();
    ASSERT_EQ(products.size(), std::size(rows));
    for (std::size_t i = 0; i < products.size(); ++i) {
        EXPECT_EQ(products[i].Id, rows[i].id);
        EXPECT_EQ(products[i].Name, rows[i].name);
        EXPECT_EQ(products[i].PricePerKg, rows[i].pricePerKg);
        EXPECT_EQ(products[i].Grams, rows[i].grams);
        EXPECT_EQ(products[i].Value(), rows[i].value);
        EXPECT_EQ(ScrapCatalog::IconNames()[i], rows[i].icon);
        // Addresses are compared, so Find has to point into the list itself and not at a copy.
        EXPECT_EQ(ScrapCatalog::Find(rows[i].id), &products[i]);
        EXPECT_EQ(ScrapCatalog::IndexOf(rows[i].id), static_cast<int>(i));
    }
    // Ids match whole and with their case; a prefix in front of a known id is not stripped.
    EXPECT_EQ(ScrapCatalog::Find("scrap/Plastic"), nullptr);
    EXPECT_EQ(ScrapCatalog::Find("owned/scrap/plastic"), nullptr);
    EXPECT_EQ(ScrapCatalog::IndexOf(""), -1);
}

TEST(ScrapCatalogTest, WeightTexts) {
    // From 1000 grams on, the text turns to kilograms with a decimal comma, without trailing zeros
    // or a thousands mark: 1001010 grams are 1001.010 kg, written 1001,01.
    const std::pair<std::int64_t, const char*> rows[] = {
        {0, "0 gram"},    {750, "750 gram"},  {999, "999 gram"}, {1000, "1 kg"},
        {1500, "1,5 kg"}, {1234, "1,234 kg"}, {20'000, "20 kg"}, {1'001'010, "1001,01 kg"}};
    for (const auto& [grams, text] : rows)
        EXPECT_EQ(ScrapCatalog::Weight(grams), text) << grams;
}

TEST(ScrapCatalogTest, AddPutsScrapInTheBag) {
    PlayerInventoryData bag;
    ASSERT_TRUE(ScrapCatalog::Add(bag, 5, 3));
    const OwnedItem* copper = bag.Find("scrap/copper");
    ASSERT_NE(copper, nullptr);
    EXPECT_EQ(*copper, (OwnedItem{"scrap/copper", "Tembaga", "Barang Bekas",
                                  "Barang bekas hasil memulung. Jual di Pengepul Barang Bekas di "
                                  "Pinggiran Kota (07.00\u201321.30).",
                                  3, false}));
    // Adding the same product again grows its stack, here 3 + 2 = 5.
    ASSERT_TRUE(ScrapCatalog::Add(bag, 5, 2));
    EXPECT_EQ(bag.Quantity("scrap/copper"), 5);

    const PlayerInventoryData before = bag;
    // The list ends at product 5, so 6 is the first number past it. A refused Add must leave the
    // bag exactly as it was.
    for (const auto& [product, count] : {std::pair{6, 1}, {-1, 1}, {0, 0}, {0, -2}}) {
        EXPECT_FALSE(ScrapCatalog::Add(bag, product, count)) << product << " " << count;
    }
    EXPECT_EQ(bag, before);
}

}  // namespace
}  // namespace kv
