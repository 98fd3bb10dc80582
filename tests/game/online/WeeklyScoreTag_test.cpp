/*
 * Writes score tags, reads them back and checks the limits of the format. A tag is "v1_" followed
 * by unpadded base64url of a block: 24 bytes for the three numbers, then the title. Blocks of 24
 * to 45 bytes are accepted, which leaves at most 21 bytes for a title.
 */
#include "game/online/WeeklyScoreTag.h"

#include <gtest/gtest.h>

#include "engine/base/Base64.h"

namespace kv {
namespace {

TEST(WeeklyScoreTag, ALifesBreakdownTravelsAndComesBack) {
    const std::string tag = WeeklyScoreTag::Write(12'000, 0, 0, "Anak Baru di Kota");
    // The title has 17 bytes, so the block has 24 + 17 = 41. Thirteen groups of three bytes give
    // 52 characters and the two bytes left over give 3 more.
    EXPECT_EQ(tag.size(), 58u) << "41 bytes: 3 + 55 characters";
    engine::Bytes block;
    ASSERT_TRUE(engine::TryDecodeBase64Url(tag.substr(3), block));
    EXPECT_EQ(block.size(), 41u);
    const WeeklyScoreTag::Parts back = WeeklyScoreTag::Read(tag);
    EXPECT_EQ(back.title, "Anak Baru di Kota");
    EXPECT_EQ(back.halal, 12'000);
    EXPECT_EQ(back.haram, 0);
    EXPECT_EQ(back.debt, 0);

    // The ends of the 64-bit range and a negative number show that sign and full width survive the
    // trip.
    const WeeklyScoreTag::Parts big =
        WeeklyScoreTag::Read(WeeklyScoreTag::Write(-5, INT64_MAX, INT64_MIN, ""));
    EXPECT_EQ(big.halal, -5);
    EXPECT_EQ(big.haram, INT64_MAX);
    EXPECT_EQ(big.debt, INT64_MIN);
    EXPECT_EQ(big.title, "");
}

TEST(WeeklyScoreTag, TitlesThatDoNotFitAreLeftOutWhole) {
    const std::string fits(21, 'a');
    const std::string over = "Penguasa Lampu Merah \xC3\xA9";  // 23 bytes
    // A title of 21 bytes fills the block to 45 bytes, which makes 60 characters and, with the
    // prefix, the longest tag of 63.
    EXPECT_EQ(WeeklyScoreTag::Read(WeeklyScoreTag::Write(1, 2, 3, fits)).title, fits);
    EXPECT_LE(WeeklyScoreTag::Write(1, 2, 3, fits).size(), 63u);
    const WeeklyScoreTag::Parts dropped =
        WeeklyScoreTag::Read(WeeklyScoreTag::Write(1, 2, 3, over));
    // The title is dropped rather than cut, and the numbers still travel without it.
    EXPECT_EQ(dropped.title, "");
    EXPECT_EQ(dropped.halal, 1);
    EXPECT_EQ(dropped.haram, 2);
    EXPECT_EQ(dropped.debt, 3);
}

TEST(WeeklyScoreTag, TagsOfOtherKindsAndBrokenOnes) {
    const std::string short23 = "v1_" + engine::Base64Url(std::string(23, 'x'));
    const std::string long46 = "v1_" + engine::Base64Url(std::string(46, 'x'));
    struct Case {
        std::string tag;
        std::string title;
        bool numbers;
    } cases[] = {
        {"abc", "abc", false},          // another source: all of it is the title
        {"", "", false},                // no tag
        {"V1_AAAA", "V1_AAAA", false},  // the prefix is compared exactly
        {short23, "", false},           // under 24 bytes: nothing
        {long46, "", false},            // over 45 bytes: a failure
        {"v1_$$$$", "", false},         // not base64url
        {"v1_" + engine::Base64Url(std::string(24, '\0')), "", true},
    };
    for (const Case& c : cases) {
        // The numbers are optional, so a tag without them can be told from a life whose amounts
        // are zero. The three stand or fall together.
        const WeeklyScoreTag::Parts p = WeeklyScoreTag::Read(c.tag);
        EXPECT_EQ(p.title, c.title) << c.tag;
        EXPECT_EQ(p.halal.has_value(), c.numbers) << c.tag;
        EXPECT_EQ(p.haram.has_value(), c.numbers) << c.tag;
        EXPECT_EQ(p.debt.has_value(), c.numbers) << c.tag;
    }
}

}  // namespace
}  // namespace kv
