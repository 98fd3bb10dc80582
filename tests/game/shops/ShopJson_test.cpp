#include "game/shops/ShopJson.h"

#include <gtest/gtest.h>

namespace kv {
namespace {

// Positions in a save read as a person would write them and come back as the same floats.
TEST(ShopJsonTest, PositionsAreWrittenShortAndReadBackExactly) {
    const engine::Vec2 where{0.1f, -2.675f};
    const engine::Json j = Vec2ToJson(where);
    EXPECT_EQ(j.dump(), R"({"x":0.1,"y":-2.675})");
    engine::Vec2 back{9.0f, 9.0f};
    ReadVec2Key(engine::Json{{"p", j}}, "p", back);
    EXPECT_EQ(back.x, where.x);
    EXPECT_EQ(back.y, where.y);
}

}  // namespace
}  // namespace kv
