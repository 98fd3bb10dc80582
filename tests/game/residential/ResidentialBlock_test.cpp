/*
 * Checks what a block number produces: the loose pickups, the bins, the places and the doors.
 * Build takes nothing but that number, so a block can be dropped and built again later with the
 * same scrap. The parity of the number decides mirroring, which flips the door offsets and settles
 * whether the block has places at all. Seed brings the 64-bit number down to 32 bits, and HouseId
 * makes the text that names one door of one block.
 */
#include "game/residential/ResidentialBlock.h"

#include <gtest/gtest.h>

namespace kv {
namespace {

int CountKind(const std::vector<ResidentialSpot>& spots, ScavengeNodeKind kind) {
    int count = 0;
    for (const ResidentialSpot& spot : spots)
        count += spot.kind == kind ? 1 : 0;
    return count;
}

TEST(ResidentialBlockTest, RebuiltBlockHasTheSameScrapWhereItLay) {
    const auto first = ResidentialBlock::Build(7);
    (void)ResidentialBlock::Build(8);  // another block in between must not disturb block 7
    const auto again = ResidentialBlock::Build(7);
    ASSERT_EQ(first.size(), again.size());
    // Pickups come first in the list, so index i is pickup i in both builds. Later entries are not
    // compared.
    for (std::size_t i = 0; i < ResidentialBlock::Pickups; ++i) {
        EXPECT_EQ(first[i].product, again[i].product) << i;
        EXPECT_EQ(first[i].local.y, again[i].local.y) << i;
    }
}

TEST(ResidentialBlockTest, PickupsLieOnTheirLineWithEitherEasyProduct) {
    bool differs = false;
    const auto seven = ResidentialBlock::Build(7);
    // The numbers cover negative, zero and one beyond 32 bits. Block 7 is compared with itself and
    // adds nothing to differs, so the other three must supply the difference.
    for (std::int64_t block : {-5LL, 0LL, 7LL, 1LL << 40}) {
        const auto spots = ResidentialBlock::Build(block);
        for (int i = 0; i < ResidentialBlock::Pickups; ++i) {
            const ResidentialSpot& spot = spots[static_cast<std::size_t>(i)];
            EXPECT_EQ(spot.kind, ScavengeNodeKind::Pickup);
            EXPECT_EQ(spot.index, i);
            // The line is the same for mirrored blocks: pickup 2 lies at 5.8 * 2 - 12 = -0.4 in
            // block 7 as in block 0.
            EXPECT_FLOAT_EQ(spot.local.x, 5.8f * static_cast<float>(i) - 12.0f);
            EXPECT_LE(spot.local.y, -3.45f);
            EXPECT_GT(spot.local.y, -4.25f);
            EXPECT_TRUE(spot.product == 0 || spot.product == 1);
            differs = differs || spot.local.y != seven[static_cast<std::size_t>(i)].local.y;
        }
    }
    EXPECT_TRUE(differs) << "every block drew the same street";
}

// Mirroring negates an offset but keeps the door's number, so door 0 moves from -12.7 to 12.7. The
// case -1 matters because -1 % 2 is -1 in C++, and a parity test against 1 would miss it.
TEST(ResidentialBlockTest, OddBlocksAreMirroredAndHaveNoPlaces) {
    struct Case {
        std::int64_t block;
        bool mirrored;
        std::array<float, 5> doors;
    };
    const Case cases[] = {
        {-1, true, {12.7f, 7.3f, -0.55f, -7.2f, -13.5f}},
        {-2, false, {-12.7f, -7.3f, 0.55f, 7.2f, 13.5f}},
        {7, true, {12.7f, 7.3f, -0.55f, -7.2f, -13.5f}},
        {0, false, {-12.7f, -7.3f, 0.55f, 7.2f, 13.5f}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ResidentialBlock::IsMirrored(c.block), c.mirrored) << c.block;
        for (int j = 0; j < ResidentialBlock::Doors; ++j)
            EXPECT_FLOAT_EQ(ResidentialBlock::DoorOffset(c.block, j), c.doors[j]) << c.block;
        const auto spots = ResidentialBlock::Build(c.block);
        const int places = c.mirrored ? 0 : 1;
        EXPECT_EQ(CountKind(spots, ScavengeNodeKind::Bin), 2) << c.block;
        EXPECT_EQ(CountKind(spots, ScavengeNodeKind::Shop), places) << c.block;
        EXPECT_EQ(CountKind(spots, ScavengeNodeKind::Food), places) << c.block;
        EXPECT_EQ(CountKind(spots, ScavengeNodeKind::Ojek), places) << c.block;
    }
}

TEST(ResidentialBlockTest, SeedWrapsInsteadOfOverflowing) {
    EXPECT_EQ(ResidentialBlock::Seed(0), 72817);
    EXPECT_EQ(ResidentialBlock::Seed(1), 397 + 72817);
    // -1 folds to h = 0 (all ones XOR all ones).
    EXPECT_EQ(ResidentialBlock::Seed(-1), 72817);
    // 0x7fffffff * 397 passes the 32-bit range and wraps.
    const std::int64_t big = 0x7fffffff;
    // Here h is 0x7fffffff. Modulo 2^32 the product is 2^31 - 397, and adding 72817 gives 2^31 +
    // 72420, which reads as -2147411228 in 32 signed bits. The expectation is computed unsigned
    // because signed overflow is undefined.
    EXPECT_EQ(ResidentialBlock::Seed(big), static_cast<std::int32_t>(0x7fffffffu * 397u + 72817u));
}

TEST(ResidentialBlockTest, HouseIdJoinsBlockAndDoor) {
    EXPECT_EQ(ResidentialBlock::HouseId(-3, 4), "-3/4");
    EXPECT_EQ(ResidentialBlock::HouseId(12, 0), "12/0");
}

}  // namespace
}  // namespace kv
