/*
 * Runs a table of wallets and debts through ShopCreditPayment::Pay and checks that the sum it
 * returns is taken from both the wallet and the debt.
 */
#include "game/shops/ShopCreditPayment.h"

#include <gtest/gtest.h>

#include "game/core/life/RentalGameState.h"
#include "game/shops/ShopCreditAccount.h"

namespace kv {
namespace {

TEST(ShopCreditPaymentTest, PayingFromTheWallet) {
    struct Case {
        const char* name;
        int wallet;
        int debt;
        bool dead;
        int paid;
    };
    const Case cases[] = {
        {"part of the debt", 3000, 10000, false, 3000},
        {"the whole debt", 15000, 10000, false, 10000},
        {"an empty wallet", 0, 10000, false, 0},
        {"nothing owed", 5000, 0, false, 0},
        {"a dead player", 15000, 10000, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RentalGameState state;
        state.money = c.wallet;
        // Zero hp makes the player dead here; with 15000 against 10000 this row could pay in full,
        // so death alone explains the 0.
        if (c.dead)
            state.vitals.hp = 0;
        ShopCreditAccount account{c.debt};
        EXPECT_EQ(ShopCreditPayment::Pay(state, account), c.paid);
        EXPECT_EQ(state.money, c.wallet - c.paid);
        EXPECT_EQ(account.debt, c.debt - c.paid);
    }
}

}  // namespace
}  // namespace kv
