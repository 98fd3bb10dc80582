/*
 * Checks the page a scrap dealer shows, built from the player's inventory as plain data: texts,
 * row positions and visibility flags. Build takes the game state and a flag that picks the scrap
 * tab or the stolen goods tab. The rows and the help line follow the chosen tab, while the summary
 * adds up both.
 */
#include "game/residential/ScrapDealerPage.h"

#include <gtest/gtest.h>

#include "game/core/life/RentalGameState.h"
#include "game/residential/ScrapCatalog.h"

namespace kv {
namespace {

TEST(ScrapDealerPageTest, BothTabsOfCardboardAndALaptop) {
    RentalGameState life;
    ASSERT_TRUE(ScrapCatalog::Add(life.inventory, 1, 3));
    ASSERT_TRUE(life.inventory.Add("stolen/laptop", "Laptop", "Barang Curian", 1, "Hasil curian."));

    const ScrapDealerPage scrap = ScrapDealerPage::Build(life, false);
    ASSERT_EQ(scrap.rows.size(), 1u);
    EXPECT_EQ(scrap.rows[0].slot, 1);
    EXPECT_EQ(scrap.rows[0].label, "Kardus\nRp1.200/kg");
    // Weight and price are for the whole stack: 3 pieces of 200 grams make 600 gram, and 3 * 240
    // make Rp720.
    EXPECT_EQ(scrap.rows[0].quantity, "3 buah | 600 gram\nRp720");
    EXPECT_FLOAT_EQ(scrap.rows[0].y, 185.0f);
    // The category label names the other tab, the one a switch would lead to, and not the tab
    // being shown.
    EXPECT_EQ(scrap.categoryLabel, "Barang Curian");
    EXPECT_EQ(scrap.help, "Barang bekas \u00b7 Harga sesuai berat");

    const ScrapDealerPage stolen = ScrapDealerPage::Build(life, true);
    ASSERT_EQ(stolen.rows.size(), 1u);
    EXPECT_EQ(stolen.rows[0].label, "Laptop\nRp3.000.000/buah");
    EXPECT_EQ(stolen.rows[0].quantity, "1 buah\nRp3.000.000");
    EXPECT_EQ(stolen.categoryLabel, "Barang Bekas");
    EXPECT_EQ(stolen.help, "Barang curian \u00b7 Harga per buah");

    for (const ScrapDealerPage* page : {&scrap, &stolen}) {
        // The total does not depend on the open tab: 720 for the cardboard plus 3000000 for the
        // laptop.
        EXPECT_EQ(page->summary, "TOTAL SEMUA BARANG: Rp3.000.720");
        EXPECT_TRUE(page->summaryShown);
        EXPECT_FALSE(page->emptyShown);
    }
}

TEST(ScrapDealerPageTest, ShownRowsStackFromTheTopKeepingTheirSlots) {
    RentalGameState life;
    ASSERT_TRUE(ScrapCatalog::Add(life.inventory, 0, 1));
    ASSERT_TRUE(ScrapCatalog::Add(life.inventory, 3, 3));  // 1.500 gram
    ASSERT_TRUE(ScrapCatalog::Add(life.inventory, 5, 1));
    // Products 1, 2 and 4 are not in the bag and leave no gap. The slot stays the catalogue
    // number, so a row must be traced back to its product by slot and not by its place on the
    // page.
    const ScrapDealerPage page = ScrapDealerPage::Build(life, false);
    struct Row {
        int slot;
        float y;
        const char* quantity;
    };
    // Rows start at 185 and go down 68 units each: 185, 117, 49.
    const Row rows[] = {{0, 185.0f, "1 buah | 20 gram\nRp56"},
                        {3, 117.0f, "3 buah | 1,5 kg\nRp3.000"},
                        {5, 49.0f, "1 buah | 10 gram\nRp1.100"}};
    ASSERT_EQ(page.rows.size(), std::size(rows));
    for (std::size_t k = 0; k < std::size(rows); ++k) {
        EXPECT_EQ(page.rows[k].slot, rows[k].slot);
        EXPECT_FLOAT_EQ(page.rows[k].y, rows[k].y);
        EXPECT_EQ(page.rows[k].quantity, rows[k].quantity);
    }
    // The bag holds scrap alone, so the stolen tab counts as empty although there is something to
    // sell.
    EXPECT_TRUE(ScrapDealerPage::Build(life, true).emptyShown);
}

TEST(ScrapDealerPageTest, NothingToSellHidesTheTotal) {
    const RentalGameState life;
    const ScrapDealerPage scrap = ScrapDealerPage::Build(life, false);
    EXPECT_TRUE(scrap.emptyShown);
    // With nothing to sell on either tab the total is hidden, not shown as zero.
    EXPECT_FALSE(scrap.summaryShown);
    EXPECT_EQ(scrap.emptyMessage, "Tidak ada barang bekas yang bisa dijual.");
    EXPECT_EQ(ScrapDealerPage::Build(life, true).emptyMessage,
              "Tidak ada barang curian yang bisa dijual.");
}

}  // namespace
}  // namespace kv
