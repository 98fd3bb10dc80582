#include <gtest/gtest.h>

#include "engine/base/Base64.h"

namespace engine {
namespace {

TEST(Base64, KnownVectors) {
    // RFC 4648 section 10, plus bytes that hit the two alphabet-specific digits.
    const struct {
        std::string in;
        const char* standard;
        const char* url;
    } cases[] = {
        {"", "", ""},
        {"f", "Zg==", "Zg"},
        {"fo", "Zm8=", "Zm8"},
        {"foo", "Zm9v", "Zm9v"},
        {"foob", "Zm9vYg==", "Zm9vYg"},
        {"fooba", "Zm9vYmE=", "Zm9vYmE"},
        {"foobar", "Zm9vYmFy", "Zm9vYmFy"},
        {std::string("\xfb\xff\xbf", 3), "+/+/", "-_-_"},
        {std::string("\0\0", 2), "AAA=", "AAA"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.standard, Base64(c.in)) << c.in;
        EXPECT_EQ(c.url, Base64Url(c.in)) << c.in;
        Bytes back;
        ASSERT_TRUE(TryDecodeBase64(c.standard, back)) << c.standard;
        EXPECT_EQ(c.in, BytesToString(back));
        ASSERT_TRUE(TryDecodeBase64Url(c.url, back)) << c.url;
        EXPECT_EQ(c.in, BytesToString(back));
    }
}

TEST(Base64, RejectsMalformedText) {
    const struct {
        const char* text;
        bool url;
    } cases[] = {
        {"Zg", false},      // padding missing
        {"Zg=", false},     // padding short
        {"Z===", false},    // too much padding
        {"Zm9v\n", false},  // whitespace
        {"Zm-v", false},    // url digit in the standard alphabet
        {"Zm+v", true},     // standard digit in the url alphabet
        {"Zm9vY", true},    // a lone trailing digit cannot hold a byte
        {"Zg=a", false},    // padding in the middle
    };
    for (const auto& c : cases) {
        Bytes out{1, 2, 3};
        EXPECT_FALSE(c.url ? TryDecodeBase64Url(c.text, out) : TryDecodeBase64(c.text, out))
            << c.text;
        EXPECT_EQ((Bytes{1, 2, 3}), out);
    }
    Bytes out;
    EXPECT_TRUE(TryDecodeBase64Url("Zg==", out));  // padding tolerated in url form
    EXPECT_EQ("f", BytesToString(out));
}

}  // namespace
}  // namespace engine
