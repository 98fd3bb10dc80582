/*
 * Checks over a small table that RoundHalfEven sends exact halves to the even integer and other
 * values to the nearest.
 */
#include <gtest/gtest.h>

#include "engine/base/Math.h"

namespace engine {
namespace {

TEST(RoundHalfEven, HalvesGoToTheEvenNeighbour) {
    const struct { double in, out; } cases[] = {
        {0.5, 0}, {1.5, 2}, {2.5, 2}, {-0.5, -0}, {-1.5, -2}, {-2.5, -2}, {2.4999, 2}, {2.5001, 3},
    };
    for (const auto& c : cases) EXPECT_EQ(c.out, RoundHalfEven(c.in)) << c.in;
}

}  // namespace
}  // namespace engine
