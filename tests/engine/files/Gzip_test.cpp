/*
 * Checks that compressed data comes back unchanged at each accepted level, and that the
 * decompressor refuses damaged, extended or oversized input. The broken samples are made from one
 * good stream by cutting, appending or flipping bytes. A refusal must give InvalidData with a
 * message and leave the caller's buffer alone.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "engine/files/Gzip.h"

namespace engine {
namespace {

std::string SampleJson() {
    std::string s = "[";
    for (int i = 0; i < 2000; ++i)
        s += "{\"day\":" + std::to_string(i) + ",\"cash\":12000},";
    // The empty object follows the last comma and keeps the array valid JSON.
    s += "{}]";
    return s;
}

TEST(Gzip, RoundTripsAtEveryLevel) {
    const std::string inputs[] = {"", "a", SampleJson(), std::string(300000, '\0')};
    for (int level = -1; level <= 9; ++level) {
        for (const std::string& in : inputs) {
            const Bytes packed = GzipCompress(in, level);
            // A gzip member has a 10-byte header and an 8-byte trailer. The assertion also guards
            // the two index reads below.
            ASSERT_GE(packed.size(), 18u);
            EXPECT_EQ(0x1f, packed[0]);
            EXPECT_EQ(0x8b, packed[1]);
            const GzipResult r = GzipDecompress(packed, in.size());
            ASSERT_TRUE(r.Ok()) << r.message << " level " << level;
            EXPECT_EQ(in, BytesToString(r.data));
        }
    }
    EXPECT_THROW(GzipCompress("x", 10), std::invalid_argument);
    EXPECT_THROW(GzipCompress("x", -2), std::invalid_argument);
}

TEST(Gzip, RefusesBrokenOrOversizedInput) {
    const std::string json = SampleJson();
    const Bytes good = GzipCompress(json, 6);
    // Cuts into the trailer, leaving three of its eight bytes; the compressed data itself is
    // whole.
    Bytes truncated(good.begin(), good.end() - 5);
    Bytes headerOnly(good.begin(), good.begin() + 10);
    Bytes trailing = good;
    trailing.push_back(0);
    Bytes twoMembers = good;
    // The gzip format allows members to follow one another, but this decoder accepts just one.
    twoMembers.insert(twoMembers.end(), good.begin(), good.end());
    Bytes badCrc = good;
    badCrc[badCrc.size() - 6] ^= 0x01;  // inside the CRC-32 of the trailer
    Bytes badLength = good;
    // The last four bytes hold the uncompressed length, low byte first, so this changes its top
    // byte.
    badLength[badLength.size() - 1] ^= 0x01;
    Bytes badMagic = good;
    badMagic[0] = 0x78;
    // 8 MiB of one letter packs very small, so only the 1 MiB output cap can stop it.
    const Bytes bomb = GzipCompress(std::string(8 * 1024 * 1024, 'A'), 9);

    const struct {
        const char* name;
        const Bytes& in;
        std::size_t cap;
    } cases[] = {
        {"empty", Bytes{}, 1 << 20},
        {"truncated", truncated, 1 << 20},
        {"header only", headerOnly, 1 << 20},
        {"trailing garbage", trailing, 1 << 20},
        {"second member", twoMembers, 1 << 20},
        {"bad crc", badCrc, 1 << 20},
        {"bad length", badLength, 1 << 20},
        {"not gzip", badMagic, 1 << 20},
        {"one byte over the cap", good, json.size() - 1},
        {"bomb", bomb, 1 << 20},
    };
    for (const auto& c : cases) {
        Bytes out{42};
        const FileResult r = GzipDecompress(c.in, c.cap, out);
        EXPECT_EQ(FileError::InvalidData, r.error) << c.name;
        EXPECT_FALSE(r.message.empty()) << c.name;
        EXPECT_EQ(Bytes{42}, out) << c.name;
    }
    EXPECT_TRUE(GzipDecompress(good, json.size()).Ok());  // exactly at the cap
}

}  // namespace
}  // namespace engine
