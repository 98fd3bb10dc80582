/*
 * Checks the holes and bumps that repeat along the street every eight blocks, at three levels: the
 * shape a block holds, the road height at a point, and the speed at which traffic may approach.
 * Blocks are 24 units wide and centred on multiples of 24, so an expected x is a block centre plus
 * the row's offset. Height queries take local positions, which the origin block turns into
 * absolute blocks.
 */
#include "game/motorbike_work/derode/DerodeObstaclePattern.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "tests/game/motorbike_work/derode/DerodeTestRoad.h"

namespace kv {
namespace {

TEST(DerodeObstaclePatternTest, EightBlockPattern) {
    const DerodeObstaclePattern pattern(testing::DerodeTestRoad());
    struct Row {
        std::int64_t block;
        float centerX, centerY, height;
    };
    // The choice repeats modulo 8 with negatives wrapped upward: -3 becomes 5, and the lowest
    // 64-bit value becomes 0. Block 0 itself is the exception and has no obstacle, although 8 and
    // -8 have one.
    const Row rows[] = {
        {8, -2.0f, -2.24f, -0.34f},
        {-8, -2.0f, -2.24f, -0.34f},
        {-3, 2.0f, -3.25f, 0.3f},
        {1, 2.0f, -3.25f, 0.3f},
        {2, -3.0f, -3.3f, -0.34f},
        {7, 4.0f, -3.87f, -0.32f},
        {4, 3.0f, -4.26f, -0.34f},
        {std::numeric_limits<std::int64_t>::min(), -2.0f, -2.24f, -0.34f},
    };
    for (const Row& row : rows) {
        const auto s = pattern.SurfaceFor(row.block);
        EXPECT_FLOAT_EQ(s.Center.x, row.centerX) << row.block;
        EXPECT_FLOAT_EQ(s.Center.y, row.centerY) << row.block;
        EXPECT_FLOAT_EQ(s.Height, row.height) << row.block;
    }
    EXPECT_EQ(pattern.SurfaceFor(0).Height, 0.0f);
    // 0.94 of this depth equals the road's 2.5 units, so the bump is still raised near both road
    // edges.
    EXPECT_FLOAT_EQ(pattern.SurfaceFor(5).Size.y, 2.5f / 0.94f);
}

TEST(DerodeObstaclePatternTest, PotholeIsADishFlatBeyond084OfItsHalfSize) {
    DerodeObstaclePattern pattern(testing::DerodeTestRoad());
    // Local block 2 with the origin at 0 is absolute block 2: the hole at (-3 + 48, -3.3).
    const engine::Vec2 centre{45.0f, -3.3f};
    EXPECT_FLOAT_EQ(pattern.HeightAt(centre), -0.34f);
    EXPECT_NEAR(pattern.HeightAt({45.0f + 0.84f * 0.95f, -3.3f}), 0.0f, 1e-5f);
    EXPECT_LT(pattern.HeightAt({45.0f + 0.4f * 0.95f, -3.3f}), 0.0f);
    // Moving the origin moves the pattern: local block 2 is now absolute block 8.
    pattern.SetOriginBlock(6);
    // Absolute block 8 has its hole at offset -2, so it now lies at 48 - 2 = 46 and the old centre
    // at 45 is level.
    EXPECT_FLOAT_EQ(pattern.HeightAt(centre), 0.0f);
    EXPECT_FLOAT_EQ(pattern.HeightAt({46.0f, -2.24f}), -0.34f);
}

TEST(DerodeObstaclePatternTest, BlockZeroIsSmoothAndABumpRisesAcrossTheRoad) {
    const DerodeObstaclePattern pattern(testing::DerodeTestRoad());
    for (float x = -12.0f; x < 12.0f; x += 0.25f)
        EXPECT_EQ(pattern.HeightAt({x, -3.25f}), 0.0f) << x;
    // Block -3 (mod 8 = 5): the bump at x = -72 + 2.
    EXPECT_FLOAT_EQ(pattern.HeightAt({-70.0f, -3.25f}), 0.3f);
    EXPECT_GT(pattern.HeightAt({-70.0f, -2.1f}), 0.0f);
    EXPECT_EQ(pattern.HeightAt({-71.0f, -3.25f}), 0.0f);
}

TEST(DerodeObstaclePatternTest, TrafficBrakesToCrossAt14) {
    const DerodeObstaclePattern pattern(testing::DerodeTestRoad());
    // Block 2's hole (left edge 44.05) on the vehicle's line.
    EXPECT_FLOAT_EQ(pattern.TrafficSpeedLimit({43.0f, -3.3f}, 1.0f, 8.0f), 1.4f);
    const float far = pattern.TrafficSpeedLimit({30.0f, -3.3f}, 1.0f, 20.0f);
    // This is v² = 1.4² + 2 · 5 · d. The front is at 30 + 1 = 31, so d = 44.05 - 31 - 0.7 = 12.35
    // and the limit is about 11.2, below the cruise speed of 20.
    EXPECT_NEAR(far, std::sqrt(10.0f * (44.05f - 31.0f - 0.7f) + 1.96f), 1e-4f);
    // Past the hole, or beside it, the cruise speed stands.
    EXPECT_FLOAT_EQ(pattern.TrafficSpeedLimit({47.8f, -3.3f}, 1.0f, 8.0f), 8.0f);
    EXPECT_FLOAT_EQ(pattern.TrafficSpeedLimit({43.0f, -2.1f}, 1.0f, 8.0f), 8.0f);
}

}  // namespace
}  // namespace kv
