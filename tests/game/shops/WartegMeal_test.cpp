/*
 * Follows a warteg meal through its stages: Begin moves the plate's totals onto the account,
 * Finish applies them to the body once the eating time has run out, and Resolve settles what is
 * due from the wallet. The account's pending and served flags carry the stage from one call to the
 * next, and a call made out of turn is refused. The refusals are checked too, for what they must
 * leave unchanged.
 */
#include "game/shops/WartegMeal.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "game/core/life/RentalGameState.h"
#include "game/shops/WartegAccount.h"
#include "game/shops/WartegOrder.h"

#include "tests/game/shops/WartegTestSupport.h"

namespace kv {
namespace {

using namespace warteg_test;

// EXPECT is used because a fatal ASSERT contains a bare return, which does not compile in a
// function that returns a value.
WartegOrder Plate(std::initializer_list<int> items) {
    WartegOrder plate;
    for (int index : items)
        EXPECT_TRUE(plate.Add(index));
    return plate;
}

TEST(WartegMealTest, MealFromPlateToBill) {
    PlayerVitals body;
    body.hunger = 90;
    body.energy = 50;
    body.hydration = 80;
    WartegAccount account;
    WartegOrder plate = Plate({Nasi, Nasi, EsTehManis});
    ASSERT_TRUE(WartegMeal::Begin(account, plate, body));
    EXPECT_EQ(plate.Count(), 0);
    // Two Nasi at 3000 and one tea at 4000. The values below add up the same way: hunger 25 + 25 +
    // 2, energy 6 + 6 + 5, and hydration 25 from the tea alone.
    EXPECT_EQ(account.bill, 10000);
    EXPECT_EQ(account.items, "Nasi \u00d72 + Es teh manis");
    EXPECT_EQ(account.hunger, 52);
    EXPECT_EQ(account.energy, 17);
    EXPECT_EQ(account.hydration, 25);
    EXPECT_TRUE(account.hasFood);
    EXPECT_TRUE(account.pending);
    EXPECT_FALSE(account.served);
    EXPECT_EQ(account.remainingSeconds, 5.0);
    EXPECT_TRUE(account.IsValid());

    WartegOrder second = Plate({Air});
    EXPECT_FALSE(WartegMeal::Begin(account, second, body));  // one meal at a time
    EXPECT_FALSE(WartegMeal::Finish(account, body));         // still eating
    account.remainingSeconds = 0.0;
    ASSERT_TRUE(WartegMeal::Finish(account, body));
    // A gain records what the body really took up below the cap of 100: hunger 90 leaves room for
    // 10 of the 52, hydration 80 for 20 of the 25, while all 17 energy fits on top of 50.
    EXPECT_EQ(account.hungerGain, 10.0);
    EXPECT_EQ(account.energyGain, 17.0);
    EXPECT_EQ(account.hydrationGain, 20.0);
    EXPECT_EQ(body.hunger, 100.0);
    EXPECT_EQ(body.energy, 67.0);
    EXPECT_EQ(body.hydration, 100.0);
    EXPECT_FALSE(WartegMeal::Finish(account, body));  // served once
    EXPECT_TRUE(account.IsValid());
}

TEST(WartegMealTest, BeginRefusals) {
    PlayerVitals alive;
    PlayerVitals dead;
    dead.hp = 0;
    WartegAccount full;
    // A bill of 10000 overshoots the limit by one from here. Lowering the debt by one further down
    // makes the total land exactly on it.
    full.debt = std::numeric_limits<std::int32_t>::max() - 9999;
    WartegAccount ok;
    WartegOrder empty;
    WartegOrder meal = Plate({Nasi, Nasi, EsTehManis});  // 10000
    EXPECT_FALSE(WartegMeal::Begin(ok, empty, alive));
    EXPECT_FALSE(WartegMeal::Begin(ok, meal, dead));
    EXPECT_FALSE(WartegMeal::Begin(full, meal, alive));  // the debt would pass the 32-bit limit
    EXPECT_EQ(meal.Count(), 3);
    EXPECT_EQ(ok, WartegAccount{});
    full.debt -= 1;
    EXPECT_TRUE(WartegMeal::Begin(full, meal, alive));
    EXPECT_EQ(full.TotalDue(), std::numeric_limits<std::int32_t>::max());
}

TEST(WartegMealTest, SettlingTheBill) {
    struct Case {
        const char* name;
        WartegAccount account;
        int wallet;
        bool pay;
        int paid;
        int walletAfter;
        int debtAfter;
    };
    // In the first row 15000 is due, 12000 is paid and 3000 stays as debt. A prepaid bill takes
    // nothing from the wallet and adds no debt, whichever choice is made.
    const Case cases[] = {
        {"pay what the wallet allows", Billed(10000, 5000), 12000, true, 12000, 0, 3000},
        {"owe the whole bill", Billed(10000, 5000), 12000, false, 0, 12000, 15000},
        {"pay in full", Billed(10000, 5000), 20000, true, 15000, 5000, 0},
        {"prepaid, pay", Billed(10000, 0, true), 7000, true, 0, 7000, 0},
        {"prepaid, owe", Billed(10000, 0, true), 7000, false, 0, 7000, 0},
        {"old debt reviewed alone", Billed(0, 8000), 5000, true, 5000, 0, 3000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RentalGameState state;
        state.money = c.wallet;
        WartegAccount a = c.account;
        // Starts at a value no case expects, so an expected zero must have been written by
        // Resolve.
        int paid = -1;
        ASSERT_TRUE(WartegMeal::Resolve(a, state, c.pay, paid));
        EXPECT_EQ(paid, c.paid);
        EXPECT_EQ(state.money, c.walletAfter);
        EXPECT_EQ(a.debt, c.debtAfter);
        EXPECT_EQ(a.bill, 0);
        EXPECT_FALSE(a.pending);
        EXPECT_FALSE(a.served);
        EXPECT_FALSE(a.prepaid);
        EXPECT_EQ(a.items, "");
        EXPECT_EQ(a.hungerGain, 0.0);
        EXPECT_TRUE(a.hasFood);  // keeps its last value
        EXPECT_TRUE(a.IsValid());
    }
}

TEST(WartegMealTest, SettlingRequiresAServedMeal) {
    RentalGameState state;
    int paid = -1;
    WartegAccount idle;
    EXPECT_FALSE(WartegMeal::Resolve(idle, state, true, paid));
    EXPECT_EQ(paid, 0);
    WartegAccount eating = Billed(5000, 0);
    eating.served = false;
    eating.remainingSeconds = 2;
    EXPECT_FALSE(WartegMeal::Resolve(eating, state, true, paid));
    // The wallet is not set in this test, so 12000 is what a new state starts with, untouched by
    // both refusals.
    EXPECT_EQ(state.money, 12000);
}

}  // namespace
}  // namespace kv
