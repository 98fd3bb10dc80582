/*
 * Checks the kiosk's credit account, a single debt figure with a borrowing limit of 50000.
 * Borrowing is tested at its edges, then the remaining credit, and last the rules for saving the
 * debt and reading it back as JSON.
 */
#include "game/shops/ShopCreditAccount.h"

#include <gtest/gtest.h>

#include <limits>

#include "engine/base/JsonRecord.h"
#include "game/core/life/RentalGameState.h"

namespace kv {
namespace {

TEST(ShopCreditAccountTest, BorrowingUpToTheLimit) {
    struct Case {
        int debt;
        int amount;
        bool allowed;
    };
    // The resulting debt must stay from 0 to 50000, so 10 - 10 passes and 10 - 11 does not. A debt
    // that is already negative blocks even an amount of 0. The largest 32-bit amounts must be
    // refused rather than wrap round to a small sum.
    const Case cases[] = {
        {49000, 1000, true},
        {49000, 1001, false},
        {0, 50000, true},
        {0, 50001, false},
        {0, 0, true},
        {-1, 0, false},
        {10, -10, true},
        {10, -11, false},
        {0, std::numeric_limits<std::int32_t>::max(), false},
        {50000, std::numeric_limits<std::int32_t>::max(), false},
    };
    for (const Case& c : cases) {
        ShopCreditAccount account{c.debt};
        EXPECT_EQ(account.CanBorrow(c.amount), c.allowed) << c.debt << " + " << c.amount;
    }
}

TEST(ShopCreditAccountTest, AvailableNeverGoesNegative) {
    EXPECT_EQ((ShopCreditAccount{0}).Available(), 50000);
    EXPECT_EQ((ShopCreditAccount{49000}).Available(), 1000);
    EXPECT_EQ((ShopCreditAccount{50000}).Available(), 0);
    // 50000 - 60000 is reported as 0, not -10000.
    EXPECT_EQ((ShopCreditAccount{60000}).Available(), 0);
}

TEST(ShopCreditAccountTest, SaveCheckAndJson) {
    EXPECT_TRUE((ShopCreditAccount{0}).IsValid());
    EXPECT_TRUE((ShopCreditAccount{70000}).IsValid());  // the kiosk limit is not a save rule
    EXPECT_FALSE((ShopCreditAccount{-1}).IsValid());
    const engine::Json j = ShopCreditAccount{12345};
    EXPECT_EQ(j.dump(), R"({"debt":12345})");
    EXPECT_EQ(j.get<ShopCreditAccount>(), ShopCreditAccount{12345});
    // A JSON array in place of an object raises an exception instead of giving an account with no
    // debt.
    EXPECT_THROW(engine::Json::parse("[1]").get<ShopCreditAccount>(), engine::JsonShapeError);
}

}  // namespace
}  // namespace kv
