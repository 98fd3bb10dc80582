/*
 * Exercises the kiosk basket, which has one slot for each of 132 shop indices. Add refuses a unit
 * by returning false when the index is out of range or a limit is reached, while Remove quietly
 * ignores what is not there. Prices, total and summary are then read back from the filled basket.
 */
#include "game/shops/KelontongOrder.h"

#include <gtest/gtest.h>

#include <string>

#include "game/shops/KelontongCatalog.h"
#include "game/shops/KelontongGroceries.h"

#include "tests/game/shops/KioskTestSupport.h"

namespace kv {
namespace {

using namespace kiosk_test;

TEST(KelontongOrderTest, BasketLimits) {
    KelontongOrder order;
    EXPECT_EQ(order.packs.size(), 132u);
    EXPECT_FALSE(order.Add(-1));
    EXPECT_FALSE(order.Add(132));
    for (int i = 0; i < 9; ++i)
        ASSERT_TRUE(order.Add(AirGelas));
    EXPECT_FALSE(order.Add(AirGelas));  // a tenth of one product
    ASSERT_TRUE(order.Add(Gas));
    EXPECT_FALSE(order.Add(Gas));  // a second exchange
    // Nine, one and nine units make 19 without filling the basket. After the 20th, Permen is
    // refused although none of it was added, so it is the whole basket that is full.
    for (int i = 0; i < 9; ++i)
        ASSERT_TRUE(order.Add(Moris));
    EXPECT_EQ(order.Count(), 19);
    EXPECT_TRUE(order.Add(Paint));  // the 20th unit
    EXPECT_FALSE(order.Add(Permen));
    order.Remove(Paint);
    order.Remove(Paint);  // nothing left to remove
    order.Remove(500);
    EXPECT_EQ(order.Count(), 19);
    order.Clear();
    EXPECT_EQ(order.Count(), 0);

    KelontongOrder empty;
    empty.Remove(Gas);
    EXPECT_EQ(empty.Quantity(Gas), 0);
}

TEST(KelontongOrderTest, PricesAtThePlacesPercent) {
    struct Case {
        int percent;
        int index;
        int unitPrice;
    };
    const Case cases[] = {
        {125, Permen, 625},    {125, Moris, 10000}, {150, Aqua600, 6000},
        {100, Paint, 5000},    {150, Permen, 750},  {125, 105 + 4, 2500},  // Yupi 2000
        {133, AirGelas, 1330}, {101, Permen, 505},                         // 505.5 truncates
    };
    for (const Case& c : cases) {
        KelontongOrder order;
        // The list price is scaled by this percentage: Permen at 125 gives 500 * 125 / 100 = 625.
        order.PricePercent = c.percent;
        EXPECT_EQ(order.UnitPrice(c.index), c.unitPrice) << c.index << " at " << c.percent;
    }
    KelontongOrder order = Basket({{Moris, 2}, {AirGelas, 3}});
    order.PricePercent = 125;
    EXPECT_EQ(order.Total(), 2 * 10000 + 3 * 1250);
}

TEST(KelontongOrderTest, SummaryListsEveryEntryWithItsCount) {
    // Units go in as 36, 0, 34 but must be listed as 0, 34, 36, by shop index.
    const KelontongOrder order = Basket({{Aqua600, 1}, {0, 2}, {Paint, 1}});
    EXPECT_EQ(order.Summary(), "POWER BOLD \u00d72\nCat silver \u00d71\nAqua 600 ml \u00d71");
    EXPECT_EQ(KelontongOrder().Summary(), "");
}

}  // namespace
}  // namespace kv
