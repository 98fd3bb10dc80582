/*
 * Checks that a 64-bit integer is stored as eight bytes, lowest first, and can be read back from
 * an offset.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/base/Bytes.h"

namespace engine {
namespace {

TEST(Int64LE, LayoutAndRoundTrip) {
    const struct {
        std::int64_t value;
        Bytes bytes;
    } cases[] = {
        {0, {0, 0, 0, 0, 0, 0, 0, 0}},
        {1, {1, 0, 0, 0, 0, 0, 0, 0}},
        {-1, {255, 255, 255, 255, 255, 255, 255, 255}},
        {0x0102030405060708, {8, 7, 6, 5, 4, 3, 2, 1}},
        {std::numeric_limits<std::int64_t>::min(), {0, 0, 0, 0, 0, 0, 0, 0x80}},
    };
    for (const auto& c : cases) {
        // The byte already present shows that the value is appended, and makes the read start at
        // offset 1.
        Bytes out{0xAA};
        AppendInt64LE(out, c.value);
        EXPECT_EQ(c.bytes, Bytes(out.begin() + 1, out.end())) << c.value;
        std::int64_t back = 0;
        ASSERT_TRUE(ReadInt64LE(out, 1, back));
        EXPECT_EQ(c.value, back);
    }
    const Bytes seven(7, 0);
    std::int64_t v = 42;
    EXPECT_FALSE(ReadInt64LE(seven, 0, v));
    // Eight bytes from offset 1 leave only seven. Each refused read must leave v at 42.
    EXPECT_FALSE(ReadInt64LE(Bytes(8, 0), 1, v));
    EXPECT_FALSE(ReadInt64LE(Bytes(8, 0), 100, v));
    EXPECT_EQ(42, v);
}

}  // namespace
}  // namespace engine
