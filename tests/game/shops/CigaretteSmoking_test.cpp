/*
 * Checks that Consume burns the lit stick and pays out energy at the moment it burns out, up to a
 * level of 100, and does nothing for a dead player.
 */
#include "game/shops/CigaretteSmoking.h"

#include <gtest/gtest.h>

#include "game/core/life/PlayerVitals.h"
#include "game/shops/CigaretteInventory.h"

namespace kv {
namespace {

TEST(CigaretteSmokingTest, AFinishedStickGivesEnergyUpToFull) {
    struct Case {
        double energy;
        double gain;
    };
    for (const Case& k : {Case{95, 5}, Case{100, 0}, Case{40, 10}}) {
        SCOPED_TRACE(k.energy);
        CigaretteInventory c;
        c.sticks[1] = 1;
        ASSERT_TRUE(c.TryLight());
        PlayerVitals body;
        body.energy = k.energy;
        // Starts at -1, so the 0 expected below must have been written by Consume.
        double gain = -1;
        EXPECT_FALSE(CigaretteSmoking::Consume(c, 20.0, body, gain));
        EXPECT_EQ(gain, 0.0);
        EXPECT_EQ(body.energy, k.energy);
        // 20 + 10 uses up the 30 seconds. From 95, just 5 of the 10 points fit below 100.
        EXPECT_TRUE(CigaretteSmoking::Consume(c, 10.0, body, gain));
        EXPECT_EQ(gain, k.gain);
        EXPECT_EQ(body.energy, k.energy + k.gain);
    }
    CigaretteInventory c;
    c.sticks[1] = 1;
    ASSERT_TRUE(c.TryLight());
    PlayerVitals dead;
    dead.hp = 0;
    double gain = -1;
    // 40 seconds would have burned the whole stick.
    EXPECT_FALSE(CigaretteSmoking::Consume(c, 40.0, dead, gain));
    EXPECT_EQ(gain, 0.0);
    EXPECT_EQ(c.remainingSeconds, 30.0);  // a dead player does not smoke on
}

}  // namespace
}  // namespace kv
