/*
 * Drives purchases at the kiosk from a filled basket to the changed game state. On success Buy
 * charges either cash or the kasbon debt, sends goods to the bag, sticks to the cigarette store or
 * gas to the carried cylinder, and empties the basket. On a refusal it returns the reason and must
 * leave both the order and the state as they were. The tests start from a default or Tenant state
 * and bend the few fields a case needs.
 */
#include "game/shops/KelontongPurchase.h"

#include <gtest/gtest.h>

#include <string>

#include "game/core/life/RentalGameState.h"
#include "game/shops/KelontongCatalog.h"
#include "game/shops/KelontongGroceries.h"
#include "game/shops/KelontongOrder.h"

#include "tests/game/shops/KioskTestSupport.h"

namespace kv {
namespace {

using Result = KelontongPurchaseResult;

using namespace kiosk_test;

// A living player with a room whose door is open and the cylinder attached.
RentalGameState Tenant() {
    RentalGameState s;
    s.phase = RentalPhase::SettledUntilNextBill;
    return s;
}

TEST(KelontongPurchaseTest, RestrictionsAndTheirMessages) {
    RentalGameState homeless;  // Unrented: no door to store raw food behind
    EXPECT_EQ(KelontongPurchase::ProductRestriction(homeless, Gula), Result::NoResidence);
    // Gas is refused for want of a carried cylinder, not for want of a room, so the two
    // restrictions are told apart even when both could apply. Drinks, cigarettes and paint need
    // neither.
    EXPECT_EQ(KelontongPurchase::ProductRestriction(homeless, Gas), Result::NoCylinder);
    EXPECT_EQ(KelontongPurchase::ProductRestriction(homeless, AirGelas), std::nullopt);
    EXPECT_EQ(KelontongPurchase::ProductRestriction(homeless, Moris), std::nullopt);
    EXPECT_EQ(KelontongPurchase::ProductRestriction(homeless, Paint), std::nullopt);
    RentalGameState tenant = Tenant();
    tenant.kitchen.cylinderCarried = true;
    // A single percent of gas left is enough to block the exchange; the cylinder has to be at 0.
    tenant.kitchen.gasPercent = 1;
    EXPECT_EQ(KelontongPurchase::ProductRestriction(tenant, Gula), std::nullopt);
    EXPECT_EQ(KelontongPurchase::ProductRestriction(tenant, Gas), Result::CylinderNotEmpty);

    EXPECT_EQ(KelontongOrder::RestrictionMessage(Result::NoCylinder),
              "Bawa tabung gas 3 kg yang kosong dari dapur kontrakan untuk ditukar.");
    EXPECT_EQ(KelontongOrder::RestrictionMessage(Result::NoResidence),
              "Kamu harus punya tempat tinggal yang bisa diakses untuk menyimpan bahan mentah. "
              "Buka kontrakan dulu.");
    EXPECT_EQ(KelontongOrder::RestrictionMessage(Result::CylinderNotEmpty),
              "Tabung gas masih berisi. Bawa tabung kosong untuk ditukar.");
    // A result that does not come from a product restriction has no message here, and neither does
    // the absence of a restriction.
    EXPECT_EQ(KelontongOrder::RestrictionMessage(Result::CreditLimit), std::nullopt);
    EXPECT_EQ(KelontongOrder::RestrictionMessage(std::nullopt), std::nullopt);
}

// Each row is built so that a wrong order of checks or a limit off by one would give another
// result.
TEST(KelontongPurchaseTest, RefusalsComeInOrderAndChangeNothing) {
    struct Case {
        const char* name;
        RentalGameState state;
        KelontongOrder order;
        bool onCredit;
        Result result;
    };
    RentalGameState dead = Tenant();
    dead.vitals.hp = 0;
    RentalGameState homeless;
    RentalGameState indebted = Tenant();
    // The basket for this row costs 1000 + 500, so the debt would be 50500, past the limit of
    // 50000.
    indebted.kelontong.debt = 49000;
    RentalGameState poor = Tenant();
    poor.money = 3999;
    RentalGameState smoker = Tenant();
    // A pack holds 12 sticks, so one more pack of this brand would pass the largest 32-bit value
    // by exactly one.
    smoker.cigarettes.sticks[Moris] = 2'147'483'647 - 11;
    RentalGameState chainSmoker = Tenant();
    // The two brands sum to 2147483640. Twelve sticks of a third brand fit that brand's own count
    // but push the total 5 past the 32-bit maximum, so the total needs its own check.
    chainSmoker.cigarettes.sticks[0] = 2'000'000'000;
    chainSmoker.cigarettes.sticks[1] = 147'483'640;
    RentalGameState fullBag = Tenant();
    // The loop watches the size of the bag and not i, because a new state already carries four
    // worn items. Each id is different, so every Add takes a new entry until there are 1000.
    for (int i = 0; fullBag.inventory.items.size() < 1000; ++i) {
        ASSERT_TRUE(fullBag.inventory.Add("stolen/item" + std::to_string(i), "Barang", "Barang", 1,
                                          std::string_view("")));
    }
    RentalGameState fullStack = Tenant();
    // Here the bag still has free entries; it is the quantity of one existing item that cannot
    // grow by another unit.
    ASSERT_TRUE(fullStack.inventory.Add("kelontong/air-gelas", "Air mineral gelas",
                                        "Minuman kemasan", 2'147'483'647, std::string_view("")));

    // The homeless row also lacks a cylinder and the 43000 in cash, yet the residence is what must
    // be reported. Death comes before even the empty basket.
    const Case cases[] = {
        {"dead, even with an empty basket", dead, KelontongOrder(), false, Result::Dead},
        {"dead with goods", dead, Basket({{AirGelas, 1}}), true, Result::Dead},
        {"empty basket", Tenant(), KelontongOrder(), false, Result::Empty},
        {"raw food before the gas exchange", homeless, Basket({{Gas, 1}, {Gula, 1}}), false,
         Result::NoResidence},
        {"over the kasbon limit", indebted, Basket({{AirGelas, 1}, {Permen, 1}}), true,
         Result::CreditLimit},
        {"cash short by one rupiah", poor, Basket({{Aqua600, 1}}), false,
         Result::InsufficientFunds},
        {"sticks of one brand would overflow", smoker, Basket({{Moris, 1}}), false,
         Result::InventoryFull},
        {"all sticks together would overflow", chainSmoker, Basket({{2, 1}}), false,
         Result::InventoryFull},
        {"bag has no room for a new item", fullBag, Basket({{AirGelas, 1}}), false,
         Result::InventoryFull},
        {"bag has no room for paint", fullBag, Basket({{Paint, 1}}), false, Result::InventoryFull},
        {"stack would overflow", fullStack, Basket({{AirGelas, 1}}), false, Result::InventoryFull},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RentalGameState state = c.state;
        KelontongOrder order = c.order;
        EXPECT_EQ(KelontongPurchase::Buy(order, state, c.onCredit), c.result);
        // Buy worked on copies, so comparing with the row shows that neither money, debt, bag nor
        // basket was touched halfway.
        EXPECT_EQ(state, c.state);
        EXPECT_EQ(order.packs, c.order.packs);
    }
}

TEST(KelontongPurchaseTest, CreditMayReachTheLimitExactly) {
    RentalGameState state = Tenant();
    state.kelontong.debt = 49000;
    KelontongOrder order = Basket({{AirGelas, 1}});
    ASSERT_EQ(KelontongPurchase::Buy(order, state, true), Result::Purchased);
    // 49000 + 1000 lands on the limit itself, which is still allowed. Cash stays at the starting
    // 12000 because the whole price goes on the debt.
    EXPECT_EQ(state.kelontong.debt, 50000);
    EXPECT_EQ(state.money, 12000);
    // Buying on credit marks bit 4 in this mask; the cash purchase in the next test leaves the
    // mask at 0.
    EXPECT_EQ(state.titleCreditLocations, 1 << 4);
    EXPECT_EQ(order.Count(), 0);
    EXPECT_EQ(state.inventory.Quantity("kelontong/air-gelas"), 1);
}

TEST(KelontongPurchaseTest, CashPurchaseFillsTheBagAndTheCigarettes) {
    RentalGameState state = Tenant();
    state.money = 50000;
    const RentalGameState before = state;
    KelontongOrder order = Basket({{Moris, 2}, {Paint, 1}, {Aqua600, 2}, {Gula, 1}});
    ASSERT_EQ(KelontongPurchase::Buy(order, state, false), Result::Purchased);
    // 50000 - 16000 - 5000 - 8000 - 18000 leaves 3000.
    EXPECT_EQ(state.money, 50000 - 2 * 8000 - 5000 - 2 * 4000 - 18000);
    EXPECT_EQ(state.cigarettes.sticks[Moris], 24);
    EXPECT_EQ(state.cigarettes.Total(), 24);
    EXPECT_EQ(state.kelontong.debt, 0);
    EXPECT_EQ(state.titleCreditLocations, 0);
    // The four worn items stay first, then the purchase in shop-index order.
    ASSERT_EQ(state.inventory.items.size(), before.inventory.items.size() + 3);
    const OwnedItem& paint = state.inventory.items[4];
    EXPECT_EQ(paint.id, "silver-paint");
    const OwnedItem& aqua = state.inventory.items[5];
    EXPECT_EQ(aqua.id, "kelontong/aqua-600");
    EXPECT_EQ(aqua.name, "Aqua 600 ml");
    EXPECT_EQ(aqua.category, "Minuman kemasan");
    EXPECT_EQ(aqua.quantity, 2);
    EXPECT_EQ(aqua.description,
              "Minuman kemasan. Dehidrasi +50 per satuan. Pilih Minum untuk mengonsumsi.");
    EXPECT_EQ(state.inventory.items[6].id, "kelontong/gula-dapur");
    EXPECT_EQ(state.inventory.items[6].category, "Bahan makanan mentah");
    EXPECT_TRUE(state.inventory.IsValid());
    EXPECT_EQ(order.Count(), 0);
}

TEST(KelontongPurchaseTest, GasExchangeRefillsTheCarriedCylinderOnly) {
    RentalGameState state = Tenant();
    state.kitchen.cylinderCarried = true;
    state.kitchen.gasPercent = 0;
    // Exactly the price of the exchange, so the purse may drop to 0.
    state.money = 25000;
    const auto bagBefore = state.inventory.items;
    KelontongOrder order = Basket({{Gas, 1}});
    ASSERT_EQ(KelontongPurchase::Buy(order, state, false), Result::Purchased);
    EXPECT_EQ(state.kitchen.gasPercent, 100);
    EXPECT_TRUE(state.kitchen.cylinderCarried);
    EXPECT_EQ(state.inventory.items, bagBefore);
    EXPECT_EQ(state.money, 0);
}

TEST(KelontongPurchaseTest, TwoPacksAddTwentyFourSticksAndNothingToTheBag) {
    RentalGameState state = Tenant();
    const auto bagBefore = state.inventory.items;
    KelontongOrder order = Basket({{0, 1}, {3, 1}});
    // Bought on credit because the two packs cost 21000 and a new state holds 12000.
    ASSERT_EQ(KelontongPurchase::Buy(order, state, true), Result::Purchased);
    EXPECT_EQ(state.cigarettes.sticks[0], 12);
    EXPECT_EQ(state.cigarettes.sticks[3], 12);
    EXPECT_EQ(state.inventory.items, bagBefore);
    EXPECT_EQ(state.kelontong.debt, 10000 + 11000);
}

}  // namespace
}  // namespace kv
