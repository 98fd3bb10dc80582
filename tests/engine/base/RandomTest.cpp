#include <gtest/gtest.h>

#include <vector>

#include "engine/base/Random.h"

namespace engine {
namespace {

// Day seeds of the workshop job pool: day x 7919 + 104729.
TEST(SubtractiveRandom, ReproducesTheWorkshopJobDraws) {
    SubtractiveRandom day1(1 * 7919 + 104729);
    EXPECT_EQ(112648, 1 * 7919 + 104729);
    EXPECT_EQ(3, day1.Next(1, 4));
    EXPECT_EQ(83, day1.Next(100));
    EXPECT_EQ(36, day1.Next(100));
    EXPECT_EQ(47, day1.Next(100));

    SubtractiveRandom day3(128486);
    EXPECT_EQ(1, day3.Next(1, 4));
    EXPECT_LT(day3.Next(100), 50);
}

}  // namespace
}  // namespace engine
