/*
 * Checks the bath and the prepaid electricity that fills it. A bath uses half a tub; filling tops
 * the tub up to 100 percent and moves one hundredth of a kWh per percent from the token to the
 * pump's running total. Each action runs its save callback, and a refusal or a failed save must
 * leave the whole state as it was. An empty callback counts as a save that worked.
 */
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "game/core/life/RentalGameState.h"

namespace kv {
namespace {

TEST(BathTest, BathingUsesHalfATub) {
    struct Case {
        std::int32_t water;
        bool ok;
        std::int32_t after;
    };
    for (Case c :
         std::vector<Case>{{49, false, 49}, {50, true, 0}, {100, true, 50}, {0, false, 0}}) {
        SCOPED_TRACE(c.water);
        RentalGameState s;
        s.gameSeconds = 5000;
        s.bathWaterPercent = c.water;
        // Counts the saves: a refused bath must not write one, and a successful bath writes
        // exactly one.
        int saves = 0;
        EXPECT_EQ(s.TryUseBath(true, [&] { return ++saves > 0; }), c.ok);
        EXPECT_EQ(saves, c.ok ? 1 : 0);
        EXPECT_EQ(s.bathWaterPercent, c.after);
        EXPECT_EQ(s.lastBathGameSeconds, c.ok ? 5000.0 : 0.0);
        // The last bath time starts at 0, so without a bath the whole 5000 seconds since the start
        // count.
        EXPECT_EQ(s.SecondsSinceBath(), c.ok ? 0.0 : 5000.0);
        EXPECT_EQ(s.electricityTokenHundredths, 0);
    }
}

TEST(BathTest, FillingCostsOneHundredthOfAKwhPerPercent) {
    struct Case {
        std::int32_t water;
        std::int64_t token;
        bool ok;
    };
    for (Case c : std::vector<Case>{
             {30, 69, false}, {30, 70, true}, {0, 100, true}, {100, 500, false}, {99, 0, false}}) {
        SCOPED_TRACE(c.water * 1000 + c.token);
        RentalGameState s;
        s.bathWaterPercent = c.water;
        s.electricityTokenHundredths = c.token;
        // Starts above zero to show that the fill is added to the pump's total and does not
        // replace it.
        s.bathElectricityHundredths = 12;
        // CanFillBath compares only the token with the percentage still needed, so it says yes for
        // a full tub, where the need is 0. TryUseBath still refuses that tub.
        EXPECT_EQ(s.CanFillBath(), c.token >= 100 - c.water);
        RentalGameState before = s;
        EXPECT_EQ(s.TryUseBath(false, {}), c.ok);
        if (!c.ok) {
            EXPECT_EQ(s, before);
            continue;
        }
        EXPECT_EQ(s.bathWaterPercent, 100);
        EXPECT_EQ(s.electricityTokenHundredths, c.token - (100 - c.water));
        EXPECT_EQ(s.bathElectricityHundredths, 12 + (100 - c.water));
    }
}

TEST(BathTest, RefusedWhenDeadOnOverflowAndRolledBackOnAFailedSave) {
    RentalGameState dead;
    dead.vitals.hp = 0;
    EXPECT_FALSE(dead.TryUseBath(true, {}));

    RentalGameState full;
    full.bathWaterPercent = 10;
    full.electricityTokenHundredths = 1000;
    // Filling from 10 percent adds 90, one more than the total can hold. The refusal has to come
    // before the token is charged.
    full.bathElectricityHundredths = std::numeric_limits<std::int64_t>::max() - 89;
    RentalGameState before = full;
    EXPECT_FALSE(full.TryUseBath(false, {}));
    EXPECT_EQ(full, before);

    for (bool bathing : {true, false}) {
        RentalGameState s;
        s.gameSeconds = 900;
        s.bathWaterPercent = 60;
        s.electricityTokenHundredths = 1000;
        RentalGameState start = s;
        EXPECT_FALSE(s.TryUseBath(bathing, [] { return false; }));
        EXPECT_EQ(s, start);
    }
}

// A kWh costs Rp550 and the smallest purchase is 10. For 3,904,515 kWh the price of 2,147,483,250
// still fits in 32 bits; one kWh more costs 2,147,483,800, above the largest value, and must be
// refused rather than wrap round to a cheap price.
TEST(BathTest, ElectricityTokenPurchase) {
    struct Case {
        std::int32_t kwh;
        std::int32_t money;
        bool ok;
        std::int32_t price;
    };
    const std::vector<Case> cases = {
        {9, 1000000, false, 0},
        {10, 5500, true, 5500},
        {10, 5499, false, 0},
        {3904515, 2147483647, true, 2147483250},
        {3904516, 2147483647, false, 0},
        {0, 1000000, false, 0},
        {-10, 1000000, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kwh);
        RentalGameState s;
        s.money = c.money;
        RentalGameState before = s;
        EXPECT_EQ(s.TryBuyElectricityToken(c.kwh, {}), c.ok);
        if (!c.ok) {
            EXPECT_EQ(s, before);
            continue;
        }
        EXPECT_EQ(s.money, c.money - c.price);
        EXPECT_EQ(s.electricityTokenHundredths, std::int64_t{c.kwh} * 100);
    }
}

TEST(BathTest, TokenPurchaseRefusals) {
    RentalGameState dead;
    dead.vitals.hp = 0;
    EXPECT_FALSE(dead.TryBuyElectricityToken(10, {}));

    RentalGameState nearlyFull;
    // Ten kWh are 1000 hundredths, and there is room for only 999.
    nearlyFull.electricityTokenHundredths = std::numeric_limits<std::int64_t>::max() - 999;
    EXPECT_FALSE(nearlyFull.TryBuyElectricityToken(10, {}));

    RentalGameState s;
    RentalGameState before = s;
    EXPECT_FALSE(s.TryBuyElectricityToken(10, [] { return false; }));
    EXPECT_EQ(s, before);
}

TEST(BathTest, BathStateValidity) {
    struct Case {
        const char* name;
        std::int32_t water;
        std::int64_t pump, token;
        double lastBath;
        bool valid;
    };
    const std::vector<Case> cases = {
        {"new", 100, 0, 0, 0, true},
        {"empty tub, bathed now", 0, 5, 7, 100, true},
        {"overfull", 101, 0, 0, 0, false},
        {"negative water", -1, 0, 0, 0, false},
        {"negative pump", 50, -1, 0, 0, false},
        {"negative token", 50, 0, -1, 0, false},
        {"bath in the future", 50, 0, 0, 100.5, false},
        {"bath before the start", 50, 0, 0, -1, false},
        {"bath time not finite", 50, 0, 0, std::numeric_limits<double>::quiet_NaN(), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RentalGameState s;
        // The clock stands at 100, so a bath at 100 happened just now and is valid, while 100.5
        // lies in the future.
        s.gameSeconds = 100;
        s.bathWaterPercent = c.water;
        s.bathElectricityHundredths = c.pump;
        s.electricityTokenHundredths = c.token;
        s.lastBathGameSeconds = c.lastBath;
        EXPECT_EQ(s.BathStateIsValid(), c.valid);
    }
}

}  // namespace
}  // namespace kv
