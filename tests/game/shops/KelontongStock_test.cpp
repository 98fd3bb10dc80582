/*
 * Checks how many units of a shop entry the player already owns. One lookup by shop index reads
 * from different places: the cigarette counts, the bag or the carried cylinder.
 */
#include "game/shops/KelontongStock.h"

#include <gtest/gtest.h>

#include <string_view>

#include "game/core/life/RentalGameState.h"

namespace kv {
namespace {

TEST(KelontongStockTest, StockOfEachKindOfEntry) {
    RentalGameState state;
    // Cigarettes are counted in sticks, not packs: 17 is one pack of 12 and five loose ones, and
    // the lookup returns 17.
    state.cigarettes.sticks[8] = 17;
    ASSERT_TRUE(KelontongStock::AddPaint(state, 2));
    ASSERT_TRUE(state.inventory.Add("kelontong/aqua-600", "Aqua 600 ml", "Minuman kemasan", 3,
                                    std::string_view("")));
    EXPECT_EQ(KelontongStock::Of(state, 8), 17);
    EXPECT_EQ(KelontongStock::Of(state, 0), 0);
    EXPECT_EQ(KelontongStock::Of(state, 34), 2);
    EXPECT_EQ(KelontongStock::PaintQuantity(state), 2);
    EXPECT_EQ(KelontongStock::Of(state, 36), 3);
    EXPECT_EQ(KelontongStock::Of(state, 37), 0);
    // No cylinder is carried yet, so the gas entry counts as 0.
    EXPECT_EQ(KelontongStock::Of(state, 131), 0);
    state.kitchen.cylinderCarried = true;
    state.kitchen.gasPercent = 60;
    EXPECT_EQ(KelontongStock::Of(state, 131), 1);  // whatever its gas level
    // AddPaint was given just a count, so it has to supply the id, name, category and description
    // itself.
    const OwnedItem* paint = state.inventory.Find("silver-paint");
    ASSERT_NE(paint, nullptr);
    EXPECT_EQ(paint->name, "Cat silver");
    EXPECT_EQ(paint->category, "Perlengkapan");
    EXPECT_EQ(
        paint->description,
        "Cat silver untuk menjadi manusia silver. Wajib dibawa untuk pergi ke HighwaySilver.");
}

}  // namespace
}  // namespace kv
