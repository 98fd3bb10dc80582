/*
 * Checks the rules of one round of bin carrom: a seed lays out the board, Aim and Shoot set the
 * master disc rolling, and Advance moves both discs in fixed steps until they rest, the master
 * falls or twelve seconds pass. The round is won when the target is pocketed and the master stays
 * out, and Claim then pays the product of that pocket. Outcomes that are hard to reach by aiming
 * are set up through a probe that writes the round's state directly.
 */
#include "game/residential/bins/BinCarromRound.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "game/phone/PlayerInventoryData.h"
#include "game/residential/ScrapCatalog.h"

namespace kv {

// Places the discs of a round mid-roll, for the outcomes a real flick reaches only rarely.
struct BinCarromRoundProbe {
    // Stands in for Shoot: with the shot flag set, Advance will move the discs. The clock is left
    // alone, so a fresh round still starts from zero.
    static void Roll(BinCarromRound& r, engine::Vec2 master, engine::Vec2 masterVelocity,
                     engine::Vec2 target, engine::Vec2 targetVelocity) {
        r.shot_ = true;
        r.master_ = master;
        r.masterVelocity_ = masterVelocity;
        r.target_ = target;
        r.targetVelocity_ = targetVelocity;
    }
    // Moves the clock close to the time limit without simulating the seconds before it.
    static void SetElapsed(BinCarromRound& r, double elapsed) { r.elapsed_ = elapsed; }
};

namespace {

using engine::Vec2;
using Probe = BinCarromRoundProbe;

// The board of one recorded seed: a change of generator or of the order of draws shows here.
TEST(BinCarromRoundTest, RecordedSeedGivesItsBoard) {
    const BinCarromRound round(20261101);
    // Pockets 0 to 2 run along the top edge and 3 to 5 along the bottom. Their x strays from -260,
    // 0 and 260: the first lies at -274, 14 to the left.
    const std::int32_t products[] = {1, 2, 3, 5, 0, 4};
    const float pocketX[] = {-274, 27, 279, -257, 0, 288};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(round.Product(i), products[i]) << i;
        EXPECT_FLOAT_EQ(round.Pocket(i).x, pocketX[i]) << i;
        EXPECT_FLOAT_EQ(round.Pocket(i).y, i < 3 ? 180.0f : -180.0f) << i;
    }
    EXPECT_NEAR(round.Target().x, 104.35974f, 1e-3f);
    EXPECT_NEAR(round.Target().y, 103.41438f, 1e-3f);
    EXPECT_EQ(round.Seed(), 20261101);
}

TEST(BinCarromRoundTest, EverySeedDealsAFairBoard) {
    // Zero, a negative number and one close to the largest 32-bit value are included, because
    // those are the seeds a generator is most likely to mishandle.
    for (const std::int32_t seed : {0, 1, 7, 99, 4096, 2147483646, -5}) {
        const BinCarromRound a(seed);
        const BinCarromRound b(seed);
        // One bit for each product dealt. Six draws can fill all six bits only if no product comes
        // twice.
        int seen = 0;
        for (int i = 0; i < 6; ++i) {
            EXPECT_EQ(a.Product(i), b.Product(i));
            EXPECT_EQ(a.Pocket(i), b.Pocket(i));
            seen |= 1 << a.Product(i);
            // i % 3 gives the column, so pockets 0 and 3 share the centre -260.
            const float centre = -260.0f + 260.0f * static_cast<float>(i % 3);
            EXPECT_LE(std::fabs(a.Pocket(i).x - centre), 32.0f) << seed << " pocket " << i;
        }
        EXPECT_EQ(seen, 0b111111) << "a permutation of the six products, seed " << seed;
        EXPECT_EQ(a.Target(), b.Target());
        // 8100 is 90 squared: the target starts at least 90 units away from the master.
        EXPECT_GE((a.Target() - a.Master()).SqrMagnitude(), 8100.0f) << seed;
        EXPECT_EQ(a.Master(), Vec2(-105.0f, -95.0f));
        EXPECT_FLOAT_EQ(a.Angle(), 48.0f);
        EXPECT_FLOAT_EQ(a.Power(), 0.65f);
        EXPECT_EQ(a.TargetPocket(), -1);
    }
}

TEST(BinCarromRoundTest, AimWrapsTheAngleAndClampsThePower) {
    constexpr float nan = std::numeric_limits<float>::quiet_NaN();
    constexpr float inf = std::numeric_limits<float>::infinity();
    struct Case {
        float angle, power, wantAngle, wantPower;
    } cases[] = {
        {-30, 2, 330, 1},        {725, 0.05f, 5, 0.15f}, {360, 0.5f, 0, 0.5f},
        {nan, 0.5f, 48, 0.65f},  {90, nan, 48, 0.65f},   {inf, 0.3f, 48, 0.65f},
        {-720, 0.15f, 0, 0.15f},
    };
    for (const Case& c : cases) {
        BinCarromRound round(3);
        round.Aim(c.angle, c.power);
        EXPECT_FLOAT_EQ(round.Angle(), c.wantAngle) << c.angle << ", " << c.power;
        EXPECT_FLOAT_EQ(round.Power(), c.wantPower) << c.angle << ", " << c.power;
    }
}

TEST(BinCarromRoundTest, OneShotOnlyAndAimFrozenAfterIt) {
    BinCarromRound round(3);
    round.Aim(90, 1);
    ASSERT_TRUE(round.Shoot());
    // The cosine of 90 degrees is not exactly zero in floats, hence the tolerance on x. Full power
    // starts the master at 820 units a second.
    EXPECT_NEAR(round.MasterVelocity().x, 0.0f, 1e-3f);
    EXPECT_FLOAT_EQ(round.MasterVelocity().y, 820.0f);
    EXPECT_FALSE(round.Shoot());
    round.Aim(10, 0.2f);
    EXPECT_FLOAT_EQ(round.Angle(), 90.0f);
    EXPECT_FLOAT_EQ(round.Power(), 1.0f);
}

TEST(BinCarromRoundTest, FrictionAloneStopsAFullShotAfter1035Steps) {
    // A slanted start of length 820, as 0.6 and 0.8 form a unit vector, so friction has to act
    // along the motion and not on each axis separately.
    Vec2 v{820.0f * 0.6f, 820.0f * 0.8f};
    int steps = 0;
    // The cap on the steps turns a friction that never stops the disc into a failed test instead
    // of an endless loop.
    while (v.SqrMagnitude() >= 1.0f && steps < 5000) {
        v = BinCarromRound::Slowed(v);
        ++steps;
    }
    // At 120 steps a second this is about 8.6 seconds, so friction ends a full shot well before
    // the twelve second limit.
    EXPECT_EQ(steps, 1035);
    EXPECT_EQ(BinCarromRound::Slowed({0.5f, 0.0f}), Vec2()) << "a crawl stops dead, no reversal";
}

TEST(BinCarromRoundTest, NothingRollsBeforeTheShotOrOnBadTime) {
    BinCarromRound round(11);
    round.Advance(5.0);
    EXPECT_EQ(round.Elapsed(), 0.0);
    ASSERT_TRUE(round.Shoot());
    // A single NaN or infinity added to the clock would spoil it for good, so such times must be
    // dropped before they are summed.
    for (const double bad : {0.0, -1.0, std::nan(""), std::numeric_limits<double>::infinity()})
        round.Advance(bad);
    EXPECT_EQ(round.Elapsed(), 0.0);
    // Ten and a half steps of 1/120 second: ten are played and the half waits for the next call.
    round.Advance(1.0 / 120 * 10.5);
    EXPECT_NEAR(round.Elapsed(), 10.0 / 120, 1e-6) << "whole steps only, the rest banked";
}

TEST(BinCarromRoundTest, AFullShotEndsWithinTwelveSeconds) {
    BinCarromRound round(11);
    round.Aim(10, 1);
    ASSERT_TRUE(round.Shoot());
    round.Advance(1000.0);  // at most 30 s are taken, and the board is still long before that
    EXPECT_TRUE(round.Complete());
    EXPECT_LE(round.Elapsed(), 12.0 + 1e-6);
}

TEST(BinCarromRoundTest, TargetInThenMasterInIsAScratch) {
    BinCarromRound round(20261101);
    const Vec2 pocket0 = round.Pocket(0);
    const Vec2 pocket3 = round.Pocket(3);
    // The target drops at once; the master reaches the bottom pocket a little later.
    Probe::Roll(round, pocket3 + Vec2{0.0f, 60.0f}, {0.0f, -300.0f}, pocket0 - Vec2{0.0f, 20.0f},
                {0.0f, 400.0f});
    round.Advance(1.0);
    // The target's pocket stays recorded, yet the master's later fall takes the win and the reward
    // away.
    ASSERT_TRUE(round.Complete());
    EXPECT_TRUE(round.Scratched());
    EXPECT_EQ(round.TargetPocket(), 0);
    EXPECT_FALSE(round.Won());
    EXPECT_EQ(round.RewardProduct(), -1);
    PlayerInventoryData bag;
    EXPECT_FALSE(round.Claim(bag));
}

TEST(BinCarromRoundTest, BothFallingOnOneStepIsAScratch) {
    BinCarromRound round(20261101);
    const Vec2 p0 = round.Pocket(0);
    const Vec2 p3 = round.Pocket(3);
    // Both discs start 33 units from their pockets and cover about 2 in one step, so they come
    // within reach together.
    Probe::Roll(round, p3 + Vec2{0.0f, 33.0f}, {0.0f, -240.0f}, p0 - Vec2{0.0f, 33.0f},
                {0.0f, 240.0f});
    round.Advance(BinCarromRound::Step);
    EXPECT_TRUE(round.Scratched());
    EXPECT_EQ(round.TargetPocket(), -1) << "the master's fall is judged first";
}

TEST(BinCarromRoundTest, StillMovingAtTwelveSecondsEnds) {
    struct Case {
        bool targetIn;
        // With the target pocketed, running out of time is still a win; with the target on the
        // board it is a loss.
        bool won;
    } cases[] = {{true, true}, {false, false}};
    for (const Case& c : cases) {
        BinCarromRound round(20261101);
        const Vec2 pocket = round.Pocket(1);
        Probe::Roll(round, {0.0f, 0.0f}, {600.0f, 0.0f},
                    c.targetIn ? pocket - Vec2{0.0f, 10.0f} : Vec2{-200.0f, -100.0f},
                    {0.0f, c.targetIn ? 300.0f : 0.0f});
        // Two and a half steps before the limit: two steps leave the round open and the third
        // crosses it. The half step keeps rounding from deciding which step ends the round.
        Probe::SetElapsed(round, 12.0 - 2.5 * BinCarromRound::Step);
        round.Advance(2.0 * BinCarromRound::Step);
        EXPECT_FALSE(round.Complete());
        round.Advance(BinCarromRound::Step);
        ASSERT_TRUE(round.Complete());
        EXPECT_GT(round.MasterVelocity().SqrMagnitude(), 1.0f) << "ended by the clock";
        EXPECT_EQ(round.Won(), c.won);
        EXPECT_EQ(round.RewardProduct(), c.won ? round.Product(1) : -1);
    }
}

TEST(BinCarromRoundTest, ClaimTakesWhatTheBagAcceptsOnce) {
    for (const bool full : {false, true}) {
        BinCarromRound round(20261101);
        const Vec2 pocket = round.Pocket(2);
        // The master rests away from the pockets, so the round ends as a win once the target has
        // dropped.
        Probe::Roll(round, {0.0f, -100.0f}, {}, pocket - Vec2{0.0f, 10.0f}, {0.0f, 100.0f});
        round.Advance(1.0);
        ASSERT_TRUE(round.Won());
        const auto& product = ScrapCatalog::Products()[static_cast<std::size_t>(round.Product(2))];
        PlayerInventoryData bag;
        // Distinct ids fill every place in the bag; equal ones would pile into one stack and the
        // loop would never end.
        while (full && bag.items.size() < PlayerInventoryData::MaxItems)
            ASSERT_TRUE(bag.Add("kelontong/item-" + std::to_string(bag.items.size()), "Barang",
                                "Kelontong", 1, ""));
        // Claim reports whether the bag took the item, so a won round can still return false.
        EXPECT_EQ(round.Claim(bag), !full);
        EXPECT_EQ(bag.Quantity(product.Id), full ? 0 : 1);
        EXPECT_FALSE(round.Claim(bag)) << "the second claim";
        EXPECT_EQ(bag.Quantity(product.Id), full ? 0 : 1);
    }
}

TEST(BinCarromRoundTest, CancelOnlyBeforeTheEnd) {
    BinCarromRound early(5);
    // Cancelling also completes the round, which is why a later Shoot is refused.
    early.Cancel();
    EXPECT_TRUE(early.Complete());
    EXPECT_TRUE(early.Cancelled());
    EXPECT_FALSE(early.Shoot());

    BinCarromRound done(20261101);
    Probe::Roll(done, {0.0f, -100.0f}, {}, done.Pocket(2) - Vec2{0.0f, 10.0f}, {0.0f, 100.0f});
    done.Advance(1.0);
    ASSERT_TRUE(done.Won());
    // A finished round keeps its outcome: a late Cancel must not turn a win into a cancelled
    // round.
    done.Cancel();
    EXPECT_FALSE(done.Cancelled());
    EXPECT_TRUE(done.Won());
}

}  // namespace
}  // namespace kv
