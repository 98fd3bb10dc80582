// Reading the profile file: every kind of content the store may find, and what Exists,
// ReadPreferences and ReadProfile make of it.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "engine/base/Json.h"
#include "engine/base/JsonRecord.h"
#include "engine/files/FaultyFileSystem.h"
#include "engine/files/RealFileSystem.h"
#include "game/core/save/LifeSaveStore.h"
#include "game/core/save/SaveError.h"
#include "tests/game/core/save/SaveTestSupport.h"

namespace kv {
namespace {

using engine::Bytes;
using engine::Json;
using save_test::Payload;
using save_test::ScratchDir;

// The UTF-8 byte order mark. A profile that starts with it must read like one without.
const std::string kBom = "\xEF\xBB\xBF";

// Builds the JSON of a profile that can be told from a default one: music is 0.25 where the
// default is 0.65. The edit runs last and may override that. Turning the profile into JSON checks
// no rules, so an edit can also produce text the store must reject.
std::string ProfileJson(const std::function<void(LifeSaveProfile&)>& edit = {}) {
    LifeSaveProfile p;
    p.preferences.music = 0.25f;
    // Calling an empty std::function throws, so the default argument has to be skipped.
    if (edit)
        edit(p);
    return Json(p).dump();
}

std::string WithLife() {
    return ProfileJson([](LifeSaveProfile& p) {
        // An empty object is enough for HasLife. ReadProfile reports the life as present without
        // needing any field inside it.
        p.life = "{}";
        p.lifeRevision = p.progressRevision = 7;
    });
}

Bytes GzipBomb() {
    // Just past the inflate cap: well under a megabyte that unpacks to 64 MiB of spaces.
    static const Bytes bomb = [] {
        // Two braces around MaxTextBytes spaces make MaxTextBytes + 2 characters of valid JSON, so
        // the size is the one reason to refuse it.
        const std::string text = "{" + std::string(SavePayload::MaxTextBytes, ' ') + "}";
        Bytes out = engine::ToBytes("KVN2");
        const Bytes packed = engine::GzipCompress(text, 1);
        out.insert(out.end(), packed.begin(), packed.end());
        return out;
    }();
    return bomb;
}

struct ReadCase {
    const char* name;
    // A function and not the bytes themselves, so a payload is built when its case runs. The large
    // one is then not made while the table is being set up.
    std::function<Bytes()> content;
    std::optional<SaveErrorKind> error;  // nullopt: reads
    const char* message;                 // expected message of the error, or nullptr
    // Compared only for cases that read; rows that expect an error leave it false.
    bool hasLife;
};

class ReadingTheFile : public testing::TestWithParam<ReadCase> {};

TEST_P(ReadingTheFile, GivesTheProfileOrTheRightFailure) {
    const ReadCase& c = GetParam();
    ScratchDir dir;
    engine::RealFileSystem disk;
    LifeSaveStore store(dir.path(), disk);
    // Kept for the comparison at the end, so the file is checked against exactly what was written.
    const Bytes content = c.content();
    save_test::WriteFile(store.SavePath(), content);

    // Tests whether an error is expected at all, not which one, so it holds for every kind, even
    // one whose value is zero.
    if (c.error) {
        try {
            store.ReadProfile();
            ADD_FAILURE() << "read";
        } catch (const SaveError& e) {
            EXPECT_EQ(e.Kind(), *c.error) << e.what();
            if (c.message != nullptr) {
                EXPECT_STREQ(e.what(), c.message);
            }
        }
        // Unreadable content exists: callers must ask before overwriting it.
        EXPECT_TRUE(store.Exists());
        // ReadPreferences does not pass the failure on. It falls back to the defaults, so settings
        // can be shown even while the life is unreadable.
        EXPECT_EQ(store.ReadPreferences(), LifeSavePreferences{});
    } else {
        const LifeSaveProfile p = store.ReadProfile();
        EXPECT_EQ(p.HasLife(), c.hasLife);
        // For a file that reads, Exists means HasLife: a profile without a life counts as nothing
        // to lose.
        EXPECT_EQ(store.Exists(), c.hasLife);
    }
    // No read ever changes the file.
    EXPECT_EQ(save_test::ReadFile(store.SavePath()), content);
}

// The rows follow the order of reading: magic, gzip, JSON, then rules. Fewer than four bytes is
// EndOfStream, while the bare magic gets past that and fails as InvalidData for want of a gzip
// body. Text that cannot be parsed or has the wrong shape is Argument, but a JSON null and a
// broken rule are InvalidData. An old-format body gives no life, yet its gzip must still be sound.
INSTANTIATE_TEST_SUITE_P(
    Table, ReadingTheFile,
    testing::Values(
        ReadCase{"Empty", [] { return Bytes{}; }, SaveErrorKind::EndOfStream, nullptr, false},
        ReadCase{"ThreeBytes", [] { return engine::ToBytes("KVN"); }, SaveErrorKind::EndOfStream,
                 nullptr, false},
        ReadCase{"OtherLetters", [] { return Payload("ABCD", WithLife()); },
                 SaveErrorKind::InvalidData, "Format save tidak dikenal.", false},
        ReadCase{"LowercaseMagic", [] { return Payload("kvn2", WithLife()); },
                 SaveErrorKind::InvalidData, "Format save tidak dikenal.", false},
        ReadCase{"MagicOnly", [] { return engine::ToBytes("KVN2"); }, SaveErrorKind::InvalidData,
                 nullptr, false},
        ReadCase{"NotGzip", [] { return engine::ToBytes("KVN2{\"format\":3}"); },
                 SaveErrorKind::InvalidData, nullptr, false},
        ReadCase{"TruncatedGzip",
                 [] {
                     Bytes b = Payload("KVN2", WithLife());
                     // A gzip member ends in eight bytes, the CRC and then the length. Cutting six
                     // leaves the packed data whole, so the damage shows only if the trailer is
                     // checked too.
                     b.resize(b.size() - 6);
                     return b;
                 },
                 SaveErrorKind::InvalidData, nullptr, false},
        ReadCase{"CorruptedCrc",
                 [] {
                     Bytes b = Payload("KVN2", WithLife());
                     // The CRC fills the eighth to the fifth byte from the end, so this hits its
                     // third byte. XOR with 0xff flips every bit, which makes the checksum wrong
                     // whatever it was.
                     b[b.size() - 6] ^= 0xff;
                     return b;
                 },
                 SaveErrorKind::InvalidData, nullptr, false},
        ReadCase{"BytesAfterTheMember",
                 [] {
                     Bytes b = Payload("KVN2", WithLife());
                     // Even a single zero byte after the member is refused, though some gzip
                     // readers skip such padding.
                     b.push_back(0);
                     return b;
                 },
                 SaveErrorKind::InvalidData, nullptr, false},
        ReadCase{"TwoMembers",
                 [] {
                     Bytes b = Payload("KVN2", WithLife());
                     // Gzip allows several members in a row, and a trailing space would leave the
                     // joined text valid JSON. The case therefore fails only because the store
                     // accepts exactly one member.
                     const Bytes more = engine::GzipCompress(std::string(" "));
                     b.insert(b.end(), more.begin(), more.end());
                     return b;
                 },
                 SaveErrorKind::InvalidData, nullptr, false},
        ReadCase{"GzipBomb", GzipBomb, SaveErrorKind::InvalidData, nullptr, false},
        ReadCase{"NotJson", [] { return Payload("KVN2", "not json"); }, SaveErrorKind::Argument,
                 nullptr, false},
        ReadCase{"CutJson", [] { return Payload("KVN2", WithLife().substr(0, 40)); },
                 SaveErrorKind::Argument, nullptr, false},
        ReadCase{"JsonArray", [] { return Payload("KVN2", "[1,2]"); }, SaveErrorKind::Argument,
                 nullptr, false},
        ReadCase{"JsonNull", [] { return Payload("KVN2", "null"); }, SaveErrorKind::InvalidData,
                 "Profil save tidak valid.", false},
        ReadCase{"WrongShape", [] { return Payload("KVN2", R"({"lifeRevision":"7"})"); },
                 SaveErrorKind::Argument, nullptr, false},
        ReadCase{"BrokenRule",
                 [] {
                     return Payload("KVN2", ProfileJson([](LifeSaveProfile& p) {
                                        // Above the top volume of 1. A stored profile with such a
                                        // value is rejected, whereas the legacy keys are clamped
                                        // into range.
                                        p.preferences.music = 1.5f;
                                    }));
                 },
                 SaveErrorKind::InvalidData, "Profil save tidak valid.", false},
        ReadCase{
            "FutureFormat",
            [] { return Payload("KVN2", ProfileJson([](LifeSaveProfile& p) { p.format = 4; })); },
            SaveErrorKind::InvalidData, "Profil save tidak valid.", false},
        ReadCase{"InvalidUtf8", [] { return Payload("KVN2", "{\"owner\":\"\xff\"}"); },
                 SaveErrorKind::Argument, nullptr, false},
        ReadCase{"WithoutLife", [] { return Payload("KVN2", ProfileJson()); }, std::nullopt,
                 nullptr, false},
        ReadCase{"WithLife", [] { return Payload("KVN2", WithLife()); }, std::nullopt, nullptr,
                 true},
        ReadCase{"WithLifeAndBom", [] { return Payload("KVN2", kBom + WithLife()); }, std::nullopt,
                 nullptr, true},
        ReadCase{"OlderLifeFormat", [] { return Payload("KVN1", R"({"money":5})"); }, std::nullopt,
                 nullptr, false},
        ReadCase{"OlderLifeFormatBrokenGzip", [] { return engine::ToBytes("KVN1xxxxxxxx"); },
                 SaveErrorKind::InvalidData, nullptr, false}),
    [](const testing::TestParamInfo<ReadCase>& i) { return i.param.name; });

TEST(ReadingTheProfile, WithoutAFileGivesANewProfile) {
    ScratchDir dir;
    engine::RealFileSystem disk;
    LifeSaveStore store(dir.path(), disk);
    const LifeSaveProfile p = store.ReadProfile();
    // Comparing the JSON covers the stored fields at once, including ones added later.
    EXPECT_EQ(Json(p), Json(LifeSaveProfile{}));
    EXPECT_FALSE(p.ProgressReset);
    EXPECT_FALSE(store.Exists());
    // The order is effects, music, then the three flags. The extra parentheses keep the
    // preprocessor from splitting the braces at their commas.
    EXPECT_EQ(store.ReadPreferences(), (LifeSavePreferences{1.0f, 0.65f, false, false, false}));
}

TEST(ReadingTheProfile, AnOlderLifeFormatGivesAFreshProfileMarkedForRewriting) {
    ScratchDir dir;
    engine::RealFileSystem disk;
    LifeSaveStore store(dir.path(), disk);
    save_test::WriteFile(store.SavePath(), Payload("KVN1", R"({"money":99999})"));
    // An old-format file holds no preferences to keep, so the legacy keys are consulted as if
    // there were no profile. The one key found sets effects to 0.5 and the revision to 1.
    save_test::WriteFile(dir / "legacy-preferences.json", R"({"KVN.Audio.Effects":0.5})");
    const LifeSaveProfile p = store.ReadProfile();
    EXPECT_TRUE(p.ProgressReset);
    EXPECT_FALSE(p.HasLife());
    EXPECT_FLOAT_EQ(p.preferences.effects, 0.5f);
    EXPECT_EQ(p.preferencesRevision, 1);
}

TEST(ReadingTheProfile, AFormat2ProfileKeepsOnlyOwnerAndPreferences) {
    ScratchDir dir;
    engine::RealFileSystem disk;
    LifeSaveStore store(dir.path(), disk);
    // Same magic as a current file; only the format number inside tells them apart. The progress
    // fields are filled with values other than the defaults, so each one that is dropped can be
    // seen to fall back.
    const std::string old = R"({"format":2,"owner":"g7","lifeRevision":50,"progressRevision":60,)"
                            R"("historyRevision":40,"preferencesRevision":30,"life":"{}",)"
                            R"("history":{"entries":[{"runId":"a"}]},"pendingId":"p",)"
                            R"("pendingAmount":100,"offlineAidDueUtcTicks":9,)"
                            R"("preferences":{"effects":0.4,"music":0.2,"hideFight":true}})";
    save_test::WriteFile(store.SavePath(), Payload("KVN2", old));
    const LifeSaveProfile p = store.ReadProfile();
    // The profile comes back already in the current format. ProgressReset is what records that
    // progress was discarded on the way.
    EXPECT_EQ(p.format, 3);
    EXPECT_TRUE(p.ProgressReset);
    EXPECT_EQ(p.owner, "g7");
    EXPECT_FALSE(p.HasLife());
    EXPECT_TRUE(p.history.entries.empty());
    EXPECT_FALSE(p.Pending().has_value());
    EXPECT_EQ(p.offlineAidDueUtcTicks, 0);
    EXPECT_EQ(p.lifeRevision, 0);
    EXPECT_EQ(p.progressRevision, 0);
    EXPECT_EQ(p.historyRevision, 0);
    // The one revision that survives, since it belongs to the preferences, which are kept. The
    // others go back to 0 with the data they counted.
    EXPECT_EQ(p.preferencesRevision, 30);
    EXPECT_EQ(p.preferences, (LifeSavePreferences{0.4f, 0.2f, true, false, false}));
    EXPECT_FALSE(store.Exists());
}

TEST(ReadingTheProfile, DeviceFailuresPassOnAndTheFileStillCountsAsExisting) {
    ScratchDir dir;
    engine::RealFileSystem disk;
    engine::FaultyFileSystem faulty(disk);
    LifeSaveStore store(dir.path(), faulty);
    save_test::WriteFile(store.SavePath(), Payload("KVN2", WithLife()));
    for (auto [error, kind] : {std::pair{engine::FileError::Io, SaveErrorKind::Io},
                               std::pair{engine::FileError::Access, SaveErrorKind::Access}}) {
        // Every read fails until Heal, not just the first, because the three calls below may each
        // go to the file again.
        faulty.FailAlways(engine::FileOp::ReadAll, error);
        try {
            store.ReadProfile();
            ADD_FAILURE() << "read";
        } catch (const SaveError& e) {
            EXPECT_EQ(e.Kind(), kind);
        }
        // A file that cannot be read might hold a life, so the answer is true and a caller will
        // not take the slot for empty.
        EXPECT_TRUE(store.Exists());
        EXPECT_EQ(store.ReadPreferences(), LifeSavePreferences{});
        faulty.Heal();
    }
    // With the device working again the stored 0.25 appears, so the defaults given during the
    // failure were not remembered.
    EXPECT_FLOAT_EQ(store.ReadPreferences().music, 0.25f);
}

TEST(ReadingTheProfile, AStaleTemporaryFileIsNeverRead) {
    ScratchDir dir;
    engine::RealFileSystem disk;
    LifeSaveStore store(dir.path(), disk);
    save_test::WriteFile(store.SavePath() + ".tmp", "half a save");
    // If the leftover were read, its text would be unreadable content and Exists would answer
    // true.
    EXPECT_FALSE(store.Exists());
    save_test::WriteFile(store.SavePath(), Payload("KVN2", WithLife()));
    EXPECT_TRUE(store.ReadProfile().HasLife());
}

// ---- the legacy preference keys

struct LegacyCase {
    const char* name;
    const char* keysFile;  // nullptr: no file
    LifeSavePreferences expected;
    // 1 when at least one known key is present, even with a value that cannot be used; 0 when
    // there is none.
    std::int64_t revision;
};

class LegacyKeys : public testing::TestWithParam<LegacyCase> {};

TEST_P(LegacyKeys, FillANewProfile) {
    const LegacyCase& c = GetParam();
    ScratchDir dir;
    engine::RealFileSystem disk;
    LifeSaveStore store(dir.path(), disk);
    if (c.keysFile != nullptr)
        save_test::WriteFile(dir / "legacy-preferences.json", c.keysFile);
    // No profile file has been written, and that is what makes the store turn to the keys.
    const LifeSaveProfile p = store.ReadProfile();
    EXPECT_EQ(p.preferences, c.expected);
    EXPECT_EQ(p.preferencesRevision, c.revision);
}

// A missing key keeps its default. Volumes are clamped to 0 to 1, so 2.5 becomes 1.0 and -1
// becomes 0.0. A flag is set only by the integer 1: 2, 0 and even 1.0 leave it false. The text
// "loud" leaves music at 0.65 but still gives revision 1, while a broken file or an array counts
// as no keys at all and gives 0.
INSTANTIATE_TEST_SUITE_P(
    Table, LegacyKeys,
    testing::Values(
        LegacyCase{"NoFile", nullptr, {1.0f, 0.65f, false, false, false}, 0},
        LegacyCase{"EmptyObject", "{}", {1.0f, 0.65f, false, false, false}, 0},
        LegacyCase{"OtherKeysOnly", R"({"KVN.Other":1})", {1.0f, 0.65f, false, false, false}, 0},
        LegacyCase{"MusicOnly", R"({"KVN.Audio.Music":0.3})", {1.0f, 0.3f, false, false, false}, 1},
        LegacyCase{"VolumesClamped",
                   R"({"KVN.Audio.Effects":2.5,"KVN.Audio.Music":-1})",
                   {1.0f, 0.0f, false, false, false},
                   1},
        LegacyCase{
            "IntegerVolume", R"({"KVN.Audio.Effects":0})", {0.0f, 0.65f, false, false, false}, 1},
        LegacyCase{"FlagsAtOne",
                   R"({"KVN.Pedestrian.HideFightConfirmation":1,)"
                   R"("KVN.Pocong.HideFightConfirmation":1,"KVN.PakOgah.HideTutorial":1})",
                   {1.0f, 0.65f, true, true, true},
                   1},
        LegacyCase{"FlagsNotOne",
                   R"({"KVN.Pedestrian.HideFightConfirmation":2,)"
                   R"("KVN.Pocong.HideFightConfirmation":0,"KVN.PakOgah.HideTutorial":1.0})",
                   {1.0f, 0.65f, false, false, false},
                   1},
        LegacyCase{"WrongTypesStillCountAsPresent",
                   R"({"KVN.Audio.Music":"loud"})",
                   {1.0f, 0.65f, false, false, false},
                   1},
        LegacyCase{
            "BrokenFile", R"({"KVN.Audio.Music":0.3)", {1.0f, 0.65f, false, false, false}, 0},
        LegacyCase{"NotAnObject", R"([0.3])", {1.0f, 0.65f, false, false, false}, 0}),
    [](const testing::TestParamInfo<LegacyCase>& i) { return i.param.name; });

TEST(LegacyKeysAndProfiles, AProfileFileHidesTheLegacyKeys) {
    ScratchDir dir;
    engine::RealFileSystem disk;
    LifeSaveStore store(dir.path(), disk);
    save_test::WriteFile(dir / "legacy-preferences.json", R"({"KVN.Audio.Music":0.9})");
    // The stored preferences revision is 0, the same as when nothing was ever set. That must not
    // invite an import: music stays 0.25 and does not become the 0.9 of the keys.
    save_test::WriteFile(store.SavePath(), Payload("KVN2", ProfileJson()));
    const LifeSaveProfile p = store.ReadProfile();
    EXPECT_FLOAT_EQ(p.preferences.music, 0.25f);
    EXPECT_EQ(p.preferencesRevision, 0);
}

}  // namespace
}  // namespace kv
