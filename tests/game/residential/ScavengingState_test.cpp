/*
 * Checks the record of which spots have been searched, kept as one entry per block: the block id,
 * a bit mask of used spots and the time at which they all return. MarkUsed first lets go of
 * expired entries, then adds the spot's bit to the block's entry or appends a new one, pushing out
 * the oldest when the list is full. IsValid judges a list as it would come from a save, and the
 * JSON layout is fixed because saves depend on it.
 */
#include "game/residential/ScavengingState.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/base/JsonRecord.h"
#include "tests/game/phone/JsonKeys.h"

namespace kv {
namespace {

constexpr double kDay = 86'400.0;

TEST(ScavengingStateTest, SpotsOfABlockComeBackTogether) {
    ScavengingState state;
    const double t = 5'000.0;
    state.MarkUsed(12, 3, t);
    state.MarkUsed(12, 5, t + 10);
    ASSERT_EQ(state.blocks.size(), 1u);
    // Spots 3 and 5 give the mask 8 + 32 = 40. The refresh time stays that of the first use, not
    // ten seconds later.
    EXPECT_EQ(state.blocks[0], (ScavengedBlock{12, 40, t + kDay}));
}

TEST(ScavengingStateTest, ExpiredBlockStartsAFreshDay) {
    ScavengingState state;
    state.MarkUsed(12, 3, 0.0);
    state.MarkUsed(99, 0, 100.0);
    state.MarkUsed(12, 6, kDay);  // at its refresh time the old entry is gone
    ASSERT_EQ(state.blocks.size(), 2u);
    // Block 12 was dropped and appended again, so 99 is now in front. The new mask is 64 for spot
    // 6 alone, without the old bit 8.
    EXPECT_EQ(state.blocks[0], (ScavengedBlock{99, 1, 100.0 + kDay}));
    EXPECT_EQ(state.blocks[1], (ScavengedBlock{12, 64, 2 * kDay}));
}

TEST(ScavengingStateTest, OldestBlockMakesRoomPastTwoHundredFiftySix) {
    ScavengingState state;
    for (int id = 0; id < 256; ++id)
        state.MarkUsed(id, 0, id);
    ASSERT_EQ(state.blocks.size(), 256u);
    // The earliest refresh is at 86,400, so at 300 nothing has expired. Block 0 leaves purely
    // because the list is full.
    state.MarkUsed(1'000, 2, 300.0);
    ASSERT_EQ(state.blocks.size(), 256u);
    EXPECT_EQ(state.blocks.front().id, 1);
    EXPECT_EQ(state.blocks.back(), (ScavengedBlock{1'000, 4, 300.0 + kDay}));
    state.MarkUsed(5, 1, 301.0);  // a known block takes no room
    EXPECT_EQ(state.blocks.size(), 256u);
    EXPECT_EQ(state.blocks.front().id, 1);
    EXPECT_TRUE(state.IsValid());
}

TEST(ScavengingStateTest, SpotNumbersFoldIntoThirtyTwoBits) {
    ScavengingState state;
    state.MarkUsed(-7, 33, 0.0);
    // 33 modulo 32 is 1, so the mask is 1 << 1 = 2. Spot 31 then sets the sign bit, which is why
    // the next check reads the field as unsigned.
    EXPECT_EQ(state.blocks[0].used, 2);
    state.MarkUsed(-7, 31, 0.0);
    EXPECT_EQ(static_cast<std::uint32_t>(state.blocks[0].used), 0x80000002u);
}

TEST(ScavengingStateTest, SaveCheck) {
    const double inf = std::numeric_limits<double>::infinity();
    struct Row {
        const char* what;
        std::vector<ScavengedBlock> blocks;
        bool valid;
    };
    std::vector<ScavengedBlock> full;
    for (int id = 0; id < 257; ++id)
        full.push_back({id, 1, 1.0});
    std::vector<ScavengedBlock> limit(full.begin(), full.end() - 1);
    // A valid mask fits in 0 to 255, which is spots 0 to 7. The refresh time must be finite and
    // not negative, zero included, and a block id may occur once.
    const Row rows[] = {
        {"empty", {}, true},
        {"256 blocks", limit, true},
        {"257 blocks", full, false},
        {"used 255", {{1, 255, 0.0}}, true},
        {"used 256", {{1, 256, 1.0}}, false},
        {"used -1", {{1, -1, 1.0}}, false},
        {"refresh negative", {{1, 1, -1.0}}, false},
        {"refresh infinite", {{1, 1, inf}}, false},
        {"refresh NaN", {{1, 1, std::nan("")}}, false},
        {"block twice", {{1, 1, 1.0}, {1, 2, 1.0}}, false},
    };
    for (const Row& row : rows) {
        ScavengingState state;
        state.blocks = row.blocks;
        EXPECT_EQ(state.IsValid(), row.valid) << row.what;
    }
}

TEST(ScavengingStateTest, JsonLayout) {
    ScavengingState state;
    // The values strain the format: an id beyond 32 bits, and 0.1, which has no exact binary form
    // but must come back equal.
    state.blocks = {{12, 33, 1234567.0}, {-9'000'000'000LL, 1, 0.1}};
    const engine::Json j = state;
    EXPECT_EQ(engine::Json(state.blocks[0]).dump(), R"({"id":12,"used":33,"refreshAt":1234567.0})");
    EXPECT_EQ(test::KeysOf(j), std::vector<std::string>{"blocks"});
    EXPECT_EQ(test::RoundTrip(state), state);
    // A null list is an error and is not read as an empty one.
    EXPECT_THROW(engine::Json::parse(R"({"blocks": null})").get<ScavengingState>(),
                 engine::JsonShapeError);
}

}  // namespace
}  // namespace kv
