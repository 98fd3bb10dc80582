/*
 * Checks the bookkeeping of an endless street made of blocks 30 units wide. Positions are relative
 * to an origin block, which ShiftBlocks and Shift move along when the player gets far from it.
 * CentreFor turns a position into a block number, and MoveWindow keeps the blocks around that
 * number loaded, reporting what to drop and what to build. Used spots live in a ScavengingState;
 * LootDue tells when to copy them into the loaded blocks, RefreshLoot copies them, and
 * NoteLootTime records when that was done.
 */
#include "game/residential/ResidentialStreet.h"

#include <gtest/gtest.h>

namespace kv {
namespace {

// The shift is x / 30 rounded to a whole block once x is beyond 150 on either side: 151 / 30 =
// 5.03 gives 5, while exactly 150 gives 0.
TEST(ResidentialStreetTest, OriginFollowsByWholeBlocksOnlyWhenIdle) {
    struct Case {
        float x;
        bool busy;
        std::int64_t blocks;
    };
    const Case cases[] = {
        {151.0f, false, 5},   {151.0f, true, 0},  {150.0f, false, 0},
        {-151.0f, false, -5}, {165.0f, false, 6},  // 5.5 goes to the even 6
        {195.0f, false, 6},                        // 6.5 goes to the even 6 too
    };
    for (const Case& c : cases)
        EXPECT_EQ(ResidentialStreet::ShiftBlocks(c.x, c.busy), c.blocks) << c.x;

    ResidentialStreet street;
    const float dx = street.Shift(ResidentialStreet::ShiftBlocks(151.0f, false));
    // Shift returns the distance to add to positions, here -5 * 30 = -150. The block under the
    // player stays 5, since the origin moved by as much as he did.
    EXPECT_FLOAT_EQ(151.0f + dx, 1.0f);
    EXPECT_EQ(street.OriginBlock(), 5);
    EXPECT_EQ(street.CentreFor(1.0f), 5);
}

TEST(ResidentialStreetTest, WindowKeepsSevenBlocksAndBuildsInOrder) {
    ResidentialStreet street;
    std::vector<std::int64_t> dropped, built;
    ASSERT_TRUE(street.MoveWindow(street.CentreFor(0.0f), dropped, built));
    EXPECT_TRUE(dropped.empty());
    EXPECT_EQ(built, (std::vector<std::int64_t>{-3, -2, -1, 0, 1, 2, 3}));
    // An unchanged centre returns false, so the caller has nothing to drop or build.
    EXPECT_FALSE(street.MoveWindow(street.CentreFor(14.0f), dropped, built));

    // Position 15 is the edge between blocks 0 and 1 and counts as block 1. ShiftBlocks would
    // round the same half to the even 0, so the two roundings are not interchangeable.
    ASSERT_TRUE(street.MoveWindow(street.CentreFor(15.0f), dropped, built));
    EXPECT_EQ(dropped, (std::vector<std::int64_t>{-3}));
    EXPECT_EQ(built, (std::vector<std::int64_t>{4}));

    // A jump drops everything and rebuilds the far window.
    ASSERT_TRUE(street.MoveWindow(100, dropped, built));
    EXPECT_EQ(dropped.size(), 7u);
    EXPECT_EQ(built, (std::vector<std::int64_t>{97, 98, 99, 100, 101, 102, 103}));
    EXPECT_EQ(street.Loaded().size(), ResidentialStreet::MaxLoaded);
}

TEST(ResidentialStreetTest, UsedSpotsOfABlockReturnTogetherADayAfterTheFirst) {
    ResidentialStreet street;
    std::vector<std::int64_t> dropped, built;
    street.MoveWindow(0, dropped, built);
    ScavengingState state;
    const double t = 1'000.0;
    state.MarkUsed(2, 1, t);
    // The second use does not extend the wait: both spots return at 1,000 + 86,400 = 87,400.
    state.MarkUsed(2, 5, t + 40'000.0);

    double now = t + 40'000.0;
    ASSERT_TRUE(street.LootDue(state, now, false, false));
    street.RefreshLoot(state, now);
    street.NoteLootTime(now);
    EXPECT_TRUE(street.IsUsed(2, 1));
    EXPECT_TRUE(street.IsUsed(2, 5));
    EXPECT_FALSE(street.IsUsed(2, 0));

    // Standing still: nothing to redraw until the block's day is over.
    now = t + 86'399.0;
    EXPECT_FALSE(street.LootDue(state, now, false, false));
    now = t + 86'400.0;
    ASSERT_TRUE(street.LootDue(state, now, false, false));
    street.RefreshLoot(state, now);
    EXPECT_FALSE(street.IsUsed(2, 1));
    EXPECT_FALSE(street.IsUsed(2, 5));
}

TEST(ResidentialStreetTest, RedrawsWhenTheStateIsReplacedOrTheClockGoesBack) {
    ResidentialStreet street;
    std::vector<std::int64_t> dropped, built;
    street.MoveWindow(0, dropped, built);
    ScavengingState state;
    state.MarkUsed(0, 3, 10.0);
    street.RefreshLoot(state, 20.0);
    street.NoteLootTime(20.0);
    // The baseline: same state, clock one second on, no flag set. Each check below changes one
    // thing against it, with no refresh in between, and either flag alone forces a redraw.
    EXPECT_FALSE(street.LootDue(state, 21.0, false, false));

    ScavengingState reloaded;  // a record read back with nothing used
    EXPECT_TRUE(street.LootDue(reloaded, 21.0, false, false));
    EXPECT_TRUE(street.LootDue(state, 19.0, false, false));
    EXPECT_TRUE(street.LootDue(state, 21.0, true, false));
    EXPECT_TRUE(street.LootDue(state, 21.0, false, true));
}

TEST(ResidentialStreetTest, EntriesOfUnloadedBlocksWaitUntilTheBlockIsBuilt) {
    ResidentialStreet street;
    std::vector<std::int64_t> dropped, built;
    street.MoveWindow(0, dropped, built);
    ScavengingState state;
    state.MarkUsed(9, 0, 0.0);
    street.RefreshLoot(state, 1.0);
    EXPECT_FALSE(street.IsUsed(9, 0));
    // The window is now 5 to 11 and includes block 9. Its entry stayed in the state all along, and
    // the refresh after the move brings it into the street.
    street.MoveWindow(8, dropped, built);
    street.RefreshLoot(state, 1.0);
    EXPECT_TRUE(street.IsUsed(9, 0));
}

}  // namespace
}  // namespace kv
