/*
 * Checks the arithmetic that lays out an endless street: which block a position falls in, how far
 * to shift the world back, which storefronts a block shows, when they are shut, and how a saved
 * position is restored. Positions are floats near the origin, while absolute blocks are 64-bit
 * numbers that wrap at both ends, so the extremes are tested beside ordinary values. The same
 * block number must give the same fronts each time, since nothing else identifies them.
 */
#include "game/motorbike_work/derode/DerodeStreetLayout.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <set>

namespace kv {
namespace {

using Kinds = std::array<std::int32_t, 3>;
constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();

TEST(DerodeStreetLayoutTest, BlockEdgesBelongToTheBlockOnTheRight) {
    struct Row {
        float x;
        std::int32_t block;
    };
    // A block includes its left edge and excludes its right one: floor((x + 12) / 24) puts 12 in
    // block 1 and -12 in block 0.
    const Row rows[] = {{11.99f, 0}, {12.0f, 1}, {-12.0f, 0}, {-12.01f, -1}, {36.0f, 2}};
    for (const Row& row : rows)
        EXPECT_EQ(DerodeStreetLayout::BlockAt(row.x), row.block) << row.x;
    const float inf = std::numeric_limits<float>::infinity();
    // Converting a non-finite float to an integer is undefined in C++, so the result for these
    // inputs is pinned to one value.
    EXPECT_EQ(DerodeStreetLayout::BlockAt(inf), std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(DerodeStreetLayout::BlockAt(-inf), std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(DerodeStreetLayout::BlockAt(std::nanf("")), std::numeric_limits<std::int32_t>::min());
}

TEST(DerodeStreetLayoutTest, RecentresOnlyBeyond150UnitsByWholeBlocksHalvesToEven) {
    struct Row {
        float x;
        std::int64_t blocks;
        float landsAt;
    };
    // Exact halves go to the even count: 180 / 24 = 7.5 becomes 8 and -156 / 24 = -6.5 becomes -6,
    // so both land at -12.
    const Row rows[] = {{150.0f, 0, 150.0f},
                        {-150.0f, 0, -150.0f},
                        {150.1f, 6, 6.1f},
                        {-156.0f, -6, -12.0f},
                        {180.0f, 8, -12.0f}};
    for (const Row& row : rows) {
        const auto shift = DerodeStreetLayout::RecentreFor(row.x);
        EXPECT_EQ(shift.blocks, row.blocks) << row.x;
        EXPECT_NEAR(row.x + shift.delta, row.landsAt, 1e-4f) << row.x;
        // The player stays in the same absolute block across the shift.
        EXPECT_EQ(DerodeStreetLayout::BlockAt(row.x),
                  shift.blocks + DerodeStreetLayout::BlockAt(row.x + shift.delta))
            << row.x;
    }
    EXPECT_EQ(DerodeStreetLayout::RecentreFor(std::nanf("")).blocks, 0);
}

TEST(DerodeStreetLayoutTest, ShuffleIsFixedPerPairOfBlocks) {
    struct Row {
        std::int64_t block;
        Kinds kinds;
    };
    // A pair starts at an even block, below zero too: -2 and -1 share one shuffle of the six
    // kinds, each showing three of them.
    const Row rows[] = {{0, {0, 1, 2}}, {1, {3, 4, 5}}, {2, {2, 4, 5}},  {3, {1, 0, 3}},
                        {4, {2, 1, 0}}, {5, {4, 3, 5}}, {-1, {4, 3, 1}}, {-2, {5, 0, 2}}};
    for (const Row& row : rows)
        EXPECT_EQ(DerodeStreetLayout::StorefrontKinds(row.block), row.kinds) << row.block;
    EXPECT_EQ(DerodeStreetLayout::PairSeed(2), 73214);
    EXPECT_EQ(DerodeStreetLayout::PairSeed(5), 73611);
    EXPECT_EQ(DerodeStreetLayout::PairSeed(-1), 72817);
}

TEST(DerodeStreetLayoutTest, EveryPairShowsAllSixKindsEvenAtTheEndsOfTheRange) {
    // kMax is odd, so kMax - 1 is the last even block and even + 1 does not overflow.
    const std::int64_t evens[] = {-4, 6, 1'000'000, kMin, kMax - 1, std::int64_t{1} << 40};
    for (std::int64_t even : evens) {
        std::multiset<std::int32_t> seen;
        for (std::int64_t block : {even, even + 1})
            for (std::int32_t kind : DerodeStreetLayout::StorefrontKinds(block))
                seen.insert(kind);
        EXPECT_EQ(seen, (std::multiset<std::int32_t>{0, 1, 2, 3, 4, 5})) << even;
    }
}

TEST(DerodeStreetLayoutTest, BlockArithmeticWrapsInsteadOfOverflowing) {
    EXPECT_EQ(DerodeStreetLayout::AbsoluteBlock(kMax, 1), kMin);
    EXPECT_EQ(DerodeStreetLayout::AbsoluteBlock(kMin, -6), kMax - 5);
    EXPECT_EQ(DerodeStreetLayout::AbsoluteBlock(-3, 5), 2);
    // The % operator gives a negative remainder here, -1, so 7 is added to reach slot 6. Block -1
    // ends in the same slot.
    EXPECT_EQ(DerodeStreetLayout::SlotOf(kMin), static_cast<int>((kMin % 7) + 7));
    EXPECT_EQ(DerodeStreetLayout::SlotOf(-1), 6);
    EXPECT_EQ(DerodeStreetLayout::SlotOf(10), 3);
}

TEST(DerodeStreetLayoutTest, ShutFrom22To0559) {
    // The closed span crosses midnight, so its two halves are joined with "or": 22 and 5 are
    // closed, 6 and 21 are open.
    for (int hour = 0; hour < 24; ++hour)
        EXPECT_EQ(DerodeStreetLayout::ShopsAreClosed(hour), hour < 6 || hour >= 22) << hour;
}

TEST(DerodeStreetLayoutTest, KioskOnEveryOtherPairAndItsLowerFront) {
    EXPECT_TRUE(DerodeStreetLayout::IsFuelKiosk(4, 0));
    EXPECT_FALSE(DerodeStreetLayout::IsFuelKiosk(3, 0));
    EXPECT_FALSE(DerodeStreetLayout::IsFuelKiosk(4, 1));
    EXPECT_FLOAT_EQ(DerodeStreetLayout::StorefrontHeight(0, true), 3.75f);
    EXPECT_FLOAT_EQ(DerodeStreetLayout::StorefrontHeight(0, false), 5.6f);
    EXPECT_FLOAT_EQ(DerodeStreetLayout::StorefrontHeight(4, false), 4.2f);
}

TEST(DerodeStreetLayoutTest, SavedPositionIgnoredUnlessFiniteAndClampedIntoTheRoad) {
    DerodeRoadRect road;
    road.left = -100.0f;
    road.width = 200.0f;
    road.bottom = -4.5f;
    road.height = 2.5f;
    const float inf = std::numeric_limits<float>::infinity();
    EXPECT_FALSE(DerodeStreetLayout::RestoredPosition(false, {1.0f, -3.0f}, road));
    EXPECT_FALSE(DerodeStreetLayout::RestoredPosition(true, {std::nanf(""), -3.0f}, road));
    EXPECT_FALSE(DerodeStreetLayout::RestoredPosition(true, {1.0f, inf}, road));
    // The road's top edge is -4.5 + 2.5 = -2, so y = 0 is pulled down to it, while x = 5 lies
    // within -100 to 100 and is kept.
    const auto kept = DerodeStreetLayout::RestoredPosition(true, {5.0f, 0.0f}, road);
    ASSERT_TRUE(kept);
    EXPECT_FLOAT_EQ(kept->x, 5.0f);
    EXPECT_FLOAT_EQ(kept->y, -2.0f);
}

}  // namespace
}  // namespace kv
