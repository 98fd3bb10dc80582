/*
 * Checks what a car's impact costs a body. ImpactDamage turns speed and stamina into damage by
 * bands, and ApplyImpact takes that damage from the vitals, tires the body and records the cause
 * when health reaches zero.
 */
#include "game/street_jobs/uturn/TopDownWorkBalance.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace kv {
namespace {

TEST(TopDownWorkBalance, ImpactDamageFollowsTheSpeedBands) {
    struct Case {
        double speed, stamina, damage;
    };
    // The next double above each edge shows which band owns the edge: 5 gives 10 but just above
    // gives 15, and 12 gives 25 but just above gives 30.
    const double justAbove5 = std::nextafter(5.0, 10.0);
    const double justAbove12 = std::nextafter(12.0, 20.0);
    // Speed 15.75 gives 30 + 10 x 3.75 / 7.5 = 35. At speed 12, stamina 40 raises 25 by half to
    // 37.5, while stamina 50 still gives 25. Negative and non-finite speeds give 0.
    const Case cases[] = {
        {0.05, 100, 0},
        {3, 100, 8},
        {5, 100, 10},
        {justAbove5, 100, 15},
        {8.5, 100, 20},
        {12, 100, 25},
        {justAbove12, 100, 30},
        {15.75, 100, 35},
        {25, 100, 40},
        {12, 40, 37.5},
        {12, 50, 25},
        {-3, 100, 0},
        {std::numeric_limits<double>::quiet_NaN(), 10, 0},
        {std::numeric_limits<double>::infinity(), 100, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.speed << " at stamina " << c.stamina);
        EXPECT_NEAR(TopDownWorkBalance::ImpactDamage(c.speed, c.stamina), c.damage, 1e-6);
    }
}

TEST(TopDownWorkBalance, AKillingImpactNamesTheCarAndStillTiresTheBody) {
    PlayerVitals vitals;
    vitals.hp = 20;
    vitals.energy = 3;
    vitals.stamina = 60;
    // 30 + 10 x 1.875 / 7.5 is more than the 20 left.
    const double damage = TopDownWorkBalance::ApplyImpact(&vitals, 13.875);
    // The full damage is returned, not the 20 health it could take.
    EXPECT_NEAR(damage, 32.5, 1e-9);
    EXPECT_EQ(vitals.hp, 0.0);
    EXPECT_EQ(vitals.deathCause, "Tertabrak kendaraan");
    // An impact costs 5 energy, so 3 stops at zero instead of going to -2.
    EXPECT_EQ(vitals.energy, 0.0);
    EXPECT_EQ(vitals.stamina, 50.0);
}

TEST(TopDownWorkBalance, ATwentyFivePointHitOnTwentyHealthEndsTheLife) {
    PlayerVitals vitals;
    vitals.hp = 20;
    EXPECT_EQ(TopDownWorkBalance::ApplyImpact(&vitals, 12.0), 25.0);
    EXPECT_EQ(vitals.hp, 0.0);
    EXPECT_EQ(vitals.deathCause, "Tertabrak kendaraan");
    EXPECT_EQ(vitals.energy, 95.0);
    EXPECT_EQ(vitals.stamina, 90.0);
}

TEST(TopDownWorkBalance, NoBodyAGrazeOrADeadBodyTakeNothing) {
    EXPECT_EQ(TopDownWorkBalance::ApplyImpact(nullptr, 10.0), 0.0);
    PlayerVitals graze;
    EXPECT_EQ(TopDownWorkBalance::ApplyImpact(&graze, 0.05), 0.0);
    // Comparing the whole struct catches a change to any field it compares, not just health.
    EXPECT_EQ(graze, PlayerVitals{});
    PlayerVitals dead;
    dead.hp = 0;
    dead.deathCause = "Kelaparan";
    EXPECT_EQ(TopDownWorkBalance::ApplyImpact(&dead, 10.0), 0.0);
    // A later impact must not replace the cause already recorded.
    EXPECT_EQ(dead.deathCause, "Kelaparan");
    EXPECT_EQ(dead.energy, 100.0);
}

}  // namespace
}  // namespace kv
