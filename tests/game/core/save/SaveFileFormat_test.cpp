// The bytes of the save file, checked with zlib itself rather than with the game's reader.
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdio>
#include <string>

#include "engine/base/Json.h"
#include "engine/base/JsonRecord.h"
#include "engine/files/RealFileSystem.h"
#include "game/core/save/LifeSaveStore.h"
#include "game/core/save/SavePayload.h"
#include "tests/game/core/save/SaveTestSupport.h"

namespace kv {
namespace {

using save_test::ScratchDir;

// Inflates a gzip member with plain zlib (windowBits 16 + 15 selects the gzip wrapper).
std::string InflateWithZlib(const engine::Bytes& member) {
    // Value-initialising leaves the allocator pointers null, which tells zlib to use its own
    // allocator. inflateInit2 reads those fields, so they must be set before the call.
    z_stream z{};
    if (inflateInit2(&z, 16 + MAX_WBITS) != Z_OK)
        return "<init>";
    z.next_in = const_cast<Bytef*>(member.data());
    z.avail_in = static_cast<uInt>(member.size());
    std::string out;
    char buf[4096];
    int rc = Z_OK;
    // Runs for as long as inflate reports progress. The end of the member gives Z_STREAM_END,
    // while a truncated or damaged one gives an error code, so bad input ends the loop instead of
    // spinning in it.
    while (rc == Z_OK) {
        z.next_out = reinterpret_cast<Bytef*>(buf);
        z.avail_out = sizeof buf;
        rc = inflate(&z, Z_NO_FLUSH);
        // avail_out counts the unused tail of the buffer, so the difference is what this round
        // produced.
        out.append(buf, sizeof buf - z.avail_out);
    }
    // Z_STREAM_END comes after zlib has checked the trailer's checksum and length. Requiring
    // avail_in to be 0 also rejects bytes that trail the member.
    const bool wholeMember = rc == Z_STREAM_END && z.avail_in == 0;
    inflateEnd(&z);
    return wholeMember ? out : "<broken>";
}

// The revisions lie far above 2^53, where neighbouring doubles are 128 apart. A writer or reader
// that passed them through a double would lose the final 5 of progressRevision, and the
// comparisons with this profile would fail.
LifeSaveProfile SampleProfile() {
    LifeSaveProfile p;
    p.owner = "player-1";
    p.lifeRevision = 638'700'000'000'000'000;
    p.progressRevision = 638'700'000'000'000'005;
    p.historyRevision = 638'600'000'000'000'000;
    p.preferencesRevision = 1;
    p.life = R"({"version":1,"nickname":"Sari"})";
    p.history.entries.push_back({"ab", "Sari", "02/11/2026 10:15", "Dehidrasi", "Pusat Kota", 0});
    p.pendingId = "r1";
    p.pendingAmount = 100000;
    p.offlineAidDueUtcTicks = 638'700'000'000'000'100;
    p.preferences.music = 0.3f;
    return p;
}

TEST(SaveFileFormat, IsTheMagicThenOneGzipMemberOfBomAndJson) {
    ScratchDir dir;
    engine::RealFileSystem disk;
    LifeSaveStore store(dir.path(), disk);
    const LifeSaveProfile profile = SampleProfile();
    store.WriteProfile(profile);

    const engine::Bytes bytes = save_test::ReadFile(dir / "kalvanor-life-v1.dat");
    // A gzip member has a 10-byte header and an 8-byte trailer around its data. Stopping here on a
    // shorter file also keeps the indexing below in range.
    ASSERT_GT(bytes.size(), 4u + 18u);
    EXPECT_EQ(engine::ToString(engine::ByteView(bytes).first(4)), "KVN2");
    // gzip header: ID1 ID2, deflate.
    EXPECT_EQ(bytes[4], 0x1f);
    EXPECT_EQ(bytes[5], 0x8b);
    EXPECT_EQ(bytes[6], 8);

    const std::string text = InflateWithZlib(engine::Bytes(bytes.begin() + 4, bytes.end()));
    // The three bytes are the UTF-8 byte order mark, which is cut off before parsing. On failure
    // the message shows the start of the text, including the helper's "<init>" or "<broken>".
    ASSERT_TRUE(text.starts_with("\xEF\xBB\xBF")) << text.substr(0, 16);
    const engine::Json j = engine::Json::parse(text.substr(3));
    EXPECT_EQ(j, engine::Json(profile));
    EXPECT_TRUE(j["life"].is_string());
    EXPECT_EQ(j["life"].get<std::string>(), profile.life);
    // 0.3f widened to a double would print as 0.30000001192092896, so this pins the short decimal
    // form.
    EXPECT_EQ(j["preferences"]["music"].dump(), "0.3");
}

TEST(SaveFileFormat, MagicValuesAreLittleEndianLetters) {
    // The first letter sits in the lowest byte: K, V, N, 1 are 4B, 56, 4E, 31, giving 0x314E564B,
    // which reads "KVN1" when stored low byte first.
    EXPECT_EQ(LifeSaveStore::Magic, 'K' | 'V' << 8 | 'N' << 16 | static_cast<unsigned>('1') << 24);
    EXPECT_EQ(LifeSaveStore::ProfileMagic,
              'K' | 'V' << 8 | 'N' << 16 | static_cast<unsigned>('2') << 24);
}

TEST(SaveFileFormat, TheCommandLineGzipReadsIt) {
    if (std::system("command -v gzip >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "no gzip tool";
    ScratchDir dir;
    engine::RealFileSystem disk;
    LifeSaveStore store(dir.path(), disk);
    const LifeSaveProfile profile = SampleProfile();
    store.WriteProfile(profile);
    const engine::Bytes bytes = save_test::ReadFile(dir / "kalvanor-life-v1.dat");
    save_test::WriteFile(dir / "member.gz", engine::Bytes(bytes.begin() + 4, bytes.end()));
    const std::string cmd = "gzip -dc '" + (dir / "member.gz") + "'";
    FILE* pipe = ::popen(cmd.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string text;
    char buf[4096];
    for (size_t n; (n = std::fread(buf, 1, sizeof buf, pipe)) > 0;)
        text.append(buf, n);
    // pclose hands back gzip's exit status, so 0 means the tool accepted the whole member,
    // checksum included. It is called after the read loop has drained the pipe.
    ASSERT_EQ(::pclose(pipe), 0);
    ASSERT_TRUE(text.starts_with("\xEF\xBB\xBF"));
    EXPECT_EQ(engine::Json::parse(text.substr(3)), engine::Json(profile));
}

TEST(SaveFileFormat, ReadsAnyValidMemberWithOrWithoutBom) {
    const std::string json = engine::Json(SampleProfile()).dump();
    for (const std::string& text : {json, "\xEF\xBB\xBF" + json}) {
        // Level 0 stores the data uncompressed, while 1 and 9 compress it quickly and tightly. All
        // are valid gzip, so the decoder may not depend on the level the game writes with.
        for (int level : {0, 1, 9}) {
            engine::Bytes bytes = engine::ToBytes("KVN2");
            const engine::Bytes packed = engine::GzipCompress(text, level);
            bytes.insert(bytes.end(), packed.begin(), packed.end());
            const SavePayload::Decoded d = SavePayload::Decode(bytes);
            EXPECT_EQ(d.magic, LifeSaveStore::ProfileMagic);
            // The expected text is the bare JSON for both inputs, so Decode has to strip a leading
            // byte order mark.
            EXPECT_EQ(d.text, json) << "level " << level;
        }
    }
}

}  // namespace
}  // namespace kv
