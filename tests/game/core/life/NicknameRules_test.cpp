/*
 * Pins how nicknames are cleaned on their two ways in. Names read from a save lose control
 * characters and are cut to 24 UTF-16 units, but keep their outer spaces; typed names are trimmed
 * and cut as well. Both ways put Udin in place of a name with nothing left, while CutFromSave lets
 * it stay empty.
 */
#include "game/core/life/NicknameRules.h"

#include <gtest/gtest.h>

#include <string>

namespace kv {
namespace {

TEST(NicknameRules, NamesFromASaveLoseControlsAndAreCutLikeTypedOnes) {
    const std::string grin = "\xF0\x9F\x98\x80";  // two UTF-16 units
    struct Case {
        std::string stored;
        std::string read;
    } cases[] = {
        {"Sari", "Sari"},
        {" Budi ", " Budi "},
        {"Bu\ndi\t", "Budi"},
        {"\x1B[31mMerah", "[31mMerah"},
        {"Bu\xC2\x85"
         "di",
         "Budi"},  // C1 control NEL
        {"\t\n", "Udin"},
        {"", "Udin"},
        {std::string(24, 'a'), std::string(24, 'a')},
        {std::string(25, 'a'), std::string(24, 'a')},
        {std::string(64000, 'x'), std::string(24, 'x')},
        {std::string(23, 'a') + grin, std::string(23, 'a')},  // never half an emoji
        {std::string(22, 'a') + grin + "b", std::string(22, 'a') + grin},
        {std::string(1000, '\n') + "Ani", "Ani"},
    };
    // Controls go before the cut, so 1000 newlines do not use up the 24 units ahead of Ani.
    for (const Case& c : cases)
        EXPECT_EQ(NicknameRules::FromSave(c.stored), c.read) << c.stored.substr(0, 40);
    // A death record keeps what it recorded, even a blank name.
    EXPECT_EQ(NicknameRules::CutFromSave("\t"), "");
    EXPECT_EQ(NicknameRules::CutFromSave(std::string(30, 'z')), std::string(24, 'z'));
}

TEST(NicknameRules, TypedNamesAreTrimmedCutAndNeverBlank) {
    EXPECT_EQ(NicknameRules::Stored("  Joko  "), "Joko");
    EXPECT_EQ(NicknameRules::Stored(" \t "), "Udin");
    EXPECT_EQ(NicknameRules::Stored(std::string(30, 'k')), std::string(24, 'k'));
}

}  // namespace
}  // namespace kv
