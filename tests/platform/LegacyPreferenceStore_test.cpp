/*
 * Checks reading of the old JSON preference file. The store hands out numbers by key and falls
 * back to the caller's default when a value does not fit the type asked for, and a file that is
 * missing, malformed or unreadable acts as one without keys. A file system wrapper injects read
 * failures and counts calls, to show that reading changes nothing on disk.
 */
#include "platform/LegacyPreferenceStore.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/files/FaultyFileSystem.h"
#include "engine/files/RealFileSystem.h"
#include "tests/support/ScratchDir.h"

namespace kv {
namespace {

// A scratch folder holding the legacy preference file.
class ScratchDir : public kv_test::ScratchDir {
public:
    // Binary mode keeps the bytes exactly as given, with no newline translation.
    void Write(const std::string& text) const {
        std::ofstream(path() + "/legacy-preferences.json", std::ios::binary) << text;
    }
};

TEST(LegacyPreferenceStore, ReadsNumbersByKey) {
    ScratchDir dir;
    dir.Write(R"({"KVN.Audio.Music":0.3,"Whole":1,"Negative":-2,"Text":"1","Flag":true,)"
              R"("Huge":4294967296,"Fraction":1.5,"Tiny":1e-50,"Big":1e300})");
    engine::RealFileSystem disk;
    const LegacyPreferenceStore store(dir.path(), disk);

    struct Case {
        const char* key;
        bool has;
        float asFloat;  // with default -9
        int asInt;      // with default -9
    };
    // HasKey is true even where both getters return the default, as for text and booleans. Huge is
    // 2^32, exact as a float but too large for a 32-bit int. Tiny is below the smallest float and
    // reads as 0, while Big is beyond the largest and gives the default. The last row shows that
    // keys are case-sensitive.
    for (const Case& c : {Case{"KVN.Audio.Music", true, 0.3f, -9}, Case{"Whole", true, 1.0f, 1},
                          Case{"Negative", true, -2.0f, -2}, Case{"Text", true, -9.0f, -9},
                          Case{"Flag", true, -9.0f, -9}, Case{"Huge", true, 4294967296.0f, -9},
                          Case{"Fraction", true, 1.5f, -9}, Case{"Tiny", true, 0.0f, -9},
                          Case{"Big", true, -9.0f, -9}, Case{"Absent", false, -9.0f, -9},
                          Case{"kvn.audio.music", false, -9.0f, -9}}) {
        EXPECT_EQ(store.HasKey(c.key), c.has) << c.key;
        EXPECT_FLOAT_EQ(store.GetFloat(c.key, -9.0f), c.asFloat) << c.key;
        EXPECT_EQ(store.GetInt(c.key, -9), c.asInt) << c.key;
    }
}

TEST(LegacyPreferenceStore, AMissingOrUnreadableFileHoldsNoKeys) {
    engine::RealFileSystem disk;
    // The cast gives all entries one type, which the list needs to compile; null means that no
    // file is written. The texts cover an empty file, cut-off JSON, valid JSON that is not an
    // object, and an object with text after it.
    for (const char* text :
         {static_cast<const char*>(nullptr), "", "{", "[1]", "\"x\"", "{\"a\":1} trailing"}) {
        ScratchDir dir;
        if (text != nullptr)
            dir.Write(text);
        const LegacyPreferenceStore store(dir.path(), disk);
        EXPECT_FALSE(store.HasKey("a")) << (text ? text : "no file");
        EXPECT_EQ(store.GetInt("a", 4), 4);
    }
    ScratchDir dir;
    dir.Write(R"({"a":1})");
    // The file itself is valid here, so the missing key can only come from the refused read.
    engine::FaultyFileSystem faulty(disk);
    faulty.FailAlways(engine::FileOp::ReadAll, engine::FileError::Access);
    EXPECT_FALSE(LegacyPreferenceStore(dir.path(), faulty).HasKey("a"));
}

TEST(LegacyPreferenceStore, AcceptsAByteOrderMarkAndNeverWrites) {
    ScratchDir dir;
    dir.Write("\xEF\xBB\xBF{\"a\":2}");
    engine::RealFileSystem disk;
    // No failure is set, so this wrapper only counts the calls that pass through.
    engine::FaultyFileSystem faulty(disk);
    const LegacyPreferenceStore store(dir.path(), faulty);
    EXPECT_EQ(store.GetInt("a", 0), 2);
    EXPECT_EQ(faulty.Calls(engine::FileOp::WriteAll), 0);
    EXPECT_EQ(faulty.Calls(engine::FileOp::Delete), 0);
}

}  // namespace
}  // namespace kv
