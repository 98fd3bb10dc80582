#include "game/shops/EateryCatalog.h"

#include <gtest/gtest.h>

#include <string>

#include "game/core/life/RentalGameState.h"
#include "game/shops/ShowroomPurchase.h"
#include "game/shops/warteg/WartegCounter.h"

namespace kv {
namespace {

constexpr char kPayOffEveryDebt[] = "Lunasi dulu semua utang untuk bisa kredit motor baru.";

// Every eatery's tab is seen by each reader of debts: the life's total, the eatery window and
// the motorbike credit. A reader that kept its own list of eateries would miss a new row here.
TEST(EateryCatalogTest, EveryTabCountsWhereverDebtsAreRead) {
    for (const Eatery& eatery : EateryCatalog::All()) {
        SCOPED_TRACE(std::string(eatery.locationId));
        if (eatery.cashOnly)
            continue;
        RentalGameState s;
        eatery.AccountIn(s).debt = 4500;
        EXPECT_EQ(s.TotalOutstandingDebt(), 4500);
        EXPECT_EQ(s.DiningAccount(eatery.locationId), &eatery.AccountIn(s));
        EXPECT_TRUE(WartegCounter(std::string(eatery.locationId), false).DebtEnabled(s));
        EXPECT_EQ(ShowroomPurchase::CreditBlockReason(s, ShowroomMotor::Matic), kPayOffEveryDebt);
    }
}

// A cash-only stall takes the money when the meal is ordered. Its bill stays on the account
// until the meal is settled, but the money is gone: nothing is owed while he eats.
TEST(EateryCatalogTest, AMealPaidBeforeEatingIsOwedToNoOne) {
    for (const Eatery& eatery : EateryCatalog::All()) {
        SCOPED_TRACE(std::string(eatery.locationId));
        RentalGameState s;
        s.money = 50000;
        WartegCounter counter(std::string(eatery.locationId), true);
        ASSERT_TRUE(counter.Plate().Add(0));
        const std::int32_t price = counter.Plate().Total();
        ASSERT_EQ(counter.Checkout(s), WartegCounter::CheckoutResult::Started);
        ASSERT_TRUE(eatery.AccountIn(s).prepaid);
        EXPECT_EQ(s.money, 50000 - price);
        EXPECT_EQ(s.TotalOutstandingDebt(), 0);
        EXPECT_EQ(eatery.Owed(s), 0);
    }
}

TEST(EateryCatalogTest, AMealOnTheTabIsOwedFromTheFirstBite) {
    const Eatery* warteg = EateryCatalog::Find("Warteg");
    ASSERT_NE(warteg, nullptr);
    RentalGameState s;
    s.warteg.debt = 1000;
    WartegCounter counter("Warteg", false);
    ASSERT_TRUE(counter.Plate().Add(0));
    ASSERT_EQ(counter.Checkout(s), WartegCounter::CheckoutResult::Started);
    EXPECT_EQ(warteg->Owed(s), 1000 + counter.Plate().UnitPrice(warteg->Items()[0]));
    EXPECT_EQ(s.TotalOutstandingDebt(), warteg->Owed(s));
}

// The roadside stall prices at half again and takes cash; a town eatery set up as cash only
// keeps its own prices.
TEST(EateryCatalogTest, EachPlaceOrdersFromItsOwnMenuAtItsOwnPrice) {
    struct Case {
        const char* id;
        bool cashOnlySetUp;
        std::int32_t ricePrice;
        bool cashOnly;
    };
    const Case cases[] = {
        {"Warteg", false, 3000, false},          {"Warteg", true, 3000, true},
        {"NasiPadang", false, 10000, false},     {"WartegHighway", false, 3000, false},
        {"WartegPerumahan", false, 3000, false}, {"WartegDerode", false, 4500, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        WartegCounter counter(c.id, c.cashOnlySetUp);
        ASSERT_TRUE(counter.Plate().Add(0));
        EXPECT_EQ(counter.Plate().Total(), c.ricePrice);
        EXPECT_EQ(counter.CashOnly(), c.cashOnly);
    }
    EXPECT_EQ(EateryCatalog::Find("KonterHP"), nullptr);
}

}  // namespace
}  // namespace kv
