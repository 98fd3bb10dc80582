/*
 * Plays the snakes-and-ladders dice round without a window, feeding it seeds and time steps and
 * reading back its state. A seed fixes both the board and the dice, so the tests search for a seed
 * with the throw they need, build a new round from it and roll again. Roll() must come first.
 * After that Advance() carries the round through shaking, one hop per pip and a possible ladder or
 * snake, until Complete() holds and Claim() can pay out. Cancel() stops the round part-way.
 */
#include "game/residential/bins/BinSnakesRound.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "game/phone/PlayerInventoryData.h"
#include "game/residential/ScrapCatalog.h"

namespace kv {
namespace {

using engine::Vec2;

// The first seed whose throw sums to `total` and whose final square passes `accept`.
template <class Accept>
std::int32_t SeedFor(int total, Accept accept) {
    // The probe round is thrown away and only the seed is returned, which works because the
    // caller's own round repeats the same board and dice. Accept runs after the throw, so it may
    // read the final square. If no seed fits, the test is marked failed but goes on with seed 0.
    for (std::int32_t seed = 1; seed < 100000; ++seed) {
        BinSnakesRound round(seed);
        round.Roll();
        if (round.Total() == total && accept(round))
            return seed;
    }
    ADD_FAILURE() << "no seed throws " << total;
    return 0;
}
std::int32_t SeedFor(int total) {
    return SeedFor(total, [](const BinSnakesRound&) { return true; });
}

// Runs the round in frames of `dt` until `seconds` have passed since the throw.
void Play(BinSnakesRound& round, double seconds, double dt = 0.005) {
    // The small margin absorbs the rounding error that builds up in t. Without it 2.05 s in steps
    // of 0.005 could run 411 frames instead of 410, and the checks close to a phase change would
    // shift.
    for (double t = 0; t + 1e-9 < seconds; t += dt)
        round.Advance(dt);
}

// One recorded seed: a change of generator or of the order of draws shows here.
TEST(BinSnakesRoundTest, RecordedSeedGivesItsBoardAndDice) {
    BinSnakesRound round(20261101);
    const std::array<std::int32_t, 24> items{1, 0, 0, 0, -1, 4, 1, -1, 5, 4,  5,  1,
                                             5, 2, 3, 4, 3,  0, 1, 3,  2, -1, -1, 2};
    for (int s = 1; s <= 24; ++s)
        EXPECT_EQ(round.Product(s), items[static_cast<std::size_t>(s - 1)]) << "square " << s;
    ASSERT_TRUE(round.Roll());
    EXPECT_EQ(round.DieOne(), 2);
    EXPECT_EQ(round.DieTwo(), 3);
}

TEST(BinSnakesRoundTest, EveryBoardHoldsFourZonksAndTwentyProducts) {
    for (const std::int32_t seed : {0, 1, 42, 65535, 2147483646, -77}) {
        const BinSnakesRound a(seed);
        const BinSnakesRound b(seed);
        std::array<int, 7> count{};  // zonk first, then products 0..5
        for (int s = 1; s <= 24; ++s) {
            EXPECT_EQ(a.Product(s), b.Product(s));
            ++count[static_cast<std::size_t>(a.Product(s) + 1)];
        }
        // Four zonks, four each of products 0 and 1, and three each of products 2 to 5 make 4 + 8
        // + 12 = 24 squares.
        EXPECT_EQ(count, (std::array<int, 7>{4, 4, 4, 3, 3, 3, 3})) << "seed " << seed;
        // Squares outside 1 to 24 read as -1, the same value as a zonk, so the start square holds
        // no product.
        EXPECT_EQ(a.Product(0), -1);
        EXPECT_EQ(a.Product(25), -1);
    }
}

TEST(BinSnakesRoundTest, TheSameSeedThrowsTheSameDice) {
    for (const std::int32_t seed : {3, 300, 30000}) {
        BinSnakesRound a(seed);
        BinSnakesRound b(seed);
        ASSERT_TRUE(a.Roll());
        ASSERT_TRUE(b.Roll());
        EXPECT_EQ(a.DieOne(), b.DieOne());
        EXPECT_EQ(a.DieTwo(), b.DieTwo());
        EXPECT_GE(a.DieOne(), 1);
        EXPECT_LE(a.DieTwo(), 6);
        EXPECT_FALSE(a.Roll()) << "one throw only";
    }
}

TEST(BinSnakesRoundTest, BoardGeometryAndLinks) {
    struct Case {
        int square;
        Vec2 centre;
        int destination;
    } cases[] = {
        {0, {-427, -150}, 0},  {1, {-325, -150}, 1}, {3, {-65, -150}, 18}, {6, {325, -150}, 21},
        {7, {325, -50}, 7},    {8, {195, -50}, 2},   {9, {65, -50}, 23},   {11, {-195, -50}, 4},
        {12, {-325, -50}, 12}, {13, {-325, 50}, 13}, {16, {65, 50}, 7},    {24, {-325, 150}, 24},
    };
    // Rows of six run in alternating directions, 130 apart across and 100 apart upward. Square 6
    // is at x 325 and square 7 directly above it, while square 16 is the fourth of the third row:
    // -325 + 3 * 130 = 65. A square without a link is its own destination.
    for (const Case& c : cases) {
        EXPECT_EQ(BinSnakesRound::Position(c.square), c.centre) << c.square;
        EXPECT_EQ(BinSnakesRound::Destination(c.square), c.destination) << c.square;
    }
    EXPECT_EQ(BinSnakesRound::Position(-3), BinSnakesRound::Position(0));
}

TEST(BinSnakesRoundTest, AThrowOfThreeClimbsToEighteenAt301Seconds) {
    BinSnakesRound round(SeedFor(3));
    ASSERT_TRUE(round.Roll());
    EXPECT_EQ(round.LandingSquare(), 3);
    EXPECT_EQ(round.FinalSquare(), 18);
    // Shaking takes 0.8 s and each of the three steps 0.42 s, so the climb begins at 0.8 + 1.26 =
    // 2.06 s. The checks at 2.05 and 2.07 s stand on either side of that moment.
    Play(round, 2.05);
    EXPECT_FALSE(round.Jumping());
    Play(round, 0.02);
    EXPECT_TRUE(round.Jumping());
    EXPECT_TRUE(round.TransportStarted());
    Play(round, 0.92);  // 2.99 s
    EXPECT_FALSE(round.Complete());
    EXPECT_TRUE(round.Jumping());
    Play(round, 0.03);
    EXPECT_TRUE(round.Complete());
    EXPECT_FALSE(round.Jumping());
    EXPECT_EQ(round.TokenPosition(), BinSnakesRound::Position(18));
    EXPECT_EQ(round.VisibleSquare(), 18);
}

TEST(BinSnakesRoundTest, HopsTouchDownOneEvery042Seconds) {
    BinSnakesRound round(SeedFor(5));
    EXPECT_EQ(round.LandedSteps(), 0);
    ASSERT_TRUE(round.Roll());
    struct Case {
        double at;
        int landed;
    } cases[] = {{0.5, 0},  {0.99, 0}, {1.01, 1}, {1.41, 1}, {1.43, 2},
                 {2.67, 4}, {2.69, 5}, {3.5, 5},  {3.9, 5}};
    double now = 0;
    for (const Case& c : cases) {
        // Advance takes a difference, so each row's absolute time is reached from the one before
        // and the rows must stay in rising order. A hop lasts 0.2 s of its 0.42 s step: the first
        // lands at 0.8 + 0.2 = 1.0 s, the second at 1.42 s and the fifth at 2.68 s.
        round.Advance(c.at - now);
        now = c.at;
        EXPECT_EQ(round.LandedSteps(), c.landed) << "at " << c.at;
    }
}

TEST(BinSnakesRoundTest, TheTokenHopsBetweenSquares) {
    BinSnakesRound round(SeedFor(4));
    EXPECT_EQ(round.TokenPosition(), BinSnakesRound::Position(0));
    ASSERT_TRUE(round.Roll());
    round.Advance(0.5);
    EXPECT_EQ(round.TokenPosition(), BinSnakesRound::Position(0)) << "still shaking";
    EXPECT_TRUE(round.Shaking());
    round.Advance(0.3 + 0.42 + 0.1);  // half-way through the hop from square 1 to square 2
    const Vec2 mid = (BinSnakesRound::Position(1) + BinSnakesRound::Position(2)) * 0.5f;
    EXPECT_NEAR(round.TokenPosition().x, mid.x, 0.5f);
    // The hop is an arc whose peak, 26 above the straight line between the squares, comes at its
    // middle. Here that is 1.32 s, since the second hop runs from 1.22 to 1.42 s.
    EXPECT_NEAR(round.TokenPosition().y, mid.y + 26.0f, 0.5f);
    round.Advance(0.2);  // resting on square 2 for the rest of the step
    EXPECT_EQ(round.TokenPosition(), BinSnakesRound::Position(2));
}

TEST(BinSnakesRoundTest, DiceShakeThenShowTheThrow) {
    BinSnakesRound round(SeedFor(7));
    EXPECT_EQ(round.DisplayDie(0), 0);
    ASSERT_TRUE(round.Roll());
    round.Advance(0.06);  // floor(18 * 0.06) = 1
    EXPECT_EQ(round.DisplayDie(0), 2);
    EXPECT_EQ(round.DisplayDie(1), 5);
    // The total is now 0.86 s, past the 0.8 s of shaking, so the faces must be the thrown ones.
    round.Advance(0.8);
    EXPECT_EQ(round.DisplayDie(0), round.DieOne());
    EXPECT_EQ(round.DisplayDie(1), round.DieTwo());
}

TEST(BinSnakesRoundTest, AZonkOnTheFinalSquareIsNotWon) {
    const std::int32_t seed =
        SeedFor(5, [](const BinSnakesRound& r) { return r.Product(r.FinalSquare()) < 0; });
    BinSnakesRound round(seed);
    ASSERT_TRUE(round.Roll());
    // One large step has to pass through all the phases and still end in a complete round.
    round.Advance(30);
    ASSERT_TRUE(round.Complete());
    EXPECT_FALSE(round.Won());
    EXPECT_EQ(round.RewardProduct(), -1);
    PlayerInventoryData bag;
    EXPECT_FALSE(round.Claim(bag));
}

TEST(BinSnakesRoundTest, AProductIsClaimedOnce) {
    // The product is looked up on the final square, after any link, because that is where the
    // reward is taken from.
    const std::int32_t seed =
        SeedFor(7, [](const BinSnakesRound& r) { return r.Product(r.FinalSquare()) >= 0; });
    BinSnakesRound round(seed);
    ASSERT_TRUE(round.Roll());
    round.Advance(100);
    ASSERT_TRUE(round.Won());
    const std::int32_t product = round.RewardProduct();
    ASSERT_GE(product, 0);
    PlayerInventoryData bag;
    EXPECT_TRUE(round.Claim(bag));
    EXPECT_FALSE(round.Claim(bag));
    EXPECT_EQ(bag.Quantity(ScrapCatalog::Products()[static_cast<std::size_t>(product)].Id), 1);
    round.Cancel();
    EXPECT_FALSE(round.Cancelled()) << "a finished game stays finished";
}

TEST(BinSnakesRoundTest, ACancelledThrowFreezesWhereItWas) {
    BinSnakesRound round(SeedFor(3));
    ASSERT_TRUE(round.Roll());
    round.Advance(1.2);  // square 1 reached, the next hop not begun
    round.Cancel();
    EXPECT_TRUE(round.Complete());
    EXPECT_FALSE(round.Won());
    EXPECT_EQ(round.VisibleSquare(), 1);
    EXPECT_EQ(round.TokenPosition(), BinSnakesRound::Position(1));
    // Time after a cancel must not count. Without the freeze the second hop, due to begin at 1.22
    // s, would land and raise the step count to 2.
    round.Advance(5);
    EXPECT_EQ(round.LandedSteps(), 1);
    EXPECT_FALSE(round.TransportStarted());
}

}  // namespace
}  // namespace kv
