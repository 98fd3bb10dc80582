/*
 * Checks loading assets by path below a root folder: text, JSON, records and a custom type that
 * yields several assets per file. The fixture writes a fresh tree, points the root at it and
 * registers the custom loader. Tests then load, change files on disk and load again, so that the
 * returned text or pointer shows whether the cache, a provided asset or the file answered. Root
 * and provided assets are global state, which TearDown resets.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/resources/ResourceRecord.h"
#include "engine/resources/Resources.h"

using namespace engine;
namespace fs = std::filesystem;

namespace audiotest {
// A record whose defaults differ from zero, so that a test can tell a key left out of the file
// from one read as zero.
struct AudioSettings {
    float effects = 1.0f;
    int voices = 12;
    std::string music;
};
// Found by argument-dependent lookup, which is why it sits in the same namespace as its type.
inline void from_json(const Json& j, AudioSettings& s) {
    ReadKey(j, "effects", s.effects);
    ReadKey(j, "voices", s.voices);
    ReadKey(j, "music", s.music);
}
}  // namespace audiotest

namespace {

// A stand-in for a backend's sprite type: a ".sheet" file holds one sprite per line.
struct FakeSprite {
    std::string name;
};

class ResourcesTest : public ::testing::Test {
protected:
    // Builds a tree named after the test, with sound files beside faulty ones. Some files begin
    // with the UTF-8 byte order mark, which loaders must drop before parsing or returning text.
    void SetUp() override {
        root =
            fs::temp_directory_path() /
            ("kv_resources_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
             "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root);
        Write("SleepUIStyle.json",
              "\xEF\xBB\xBF{\"effects\": 0.5, \"music\": \"Calm\", \"extra\": 1}");
        // Ends in the middle of an object, so parsing itself fails.
        Write("Broken.json", "{\"effects\": ");
        // Valid JSON with a string where a number belongs, so parsing succeeds and the conversion
        // to the record fails.
        Write("WrongShape.json", "{\"voices\": \"twelve\"}");
        Write("StealthLayouts/Level01.txt", "\xEF\xBB\xBFrow one\nrow two");
        Write("Derode/PakBowo/Idle.sheet", "Idle_0\nIdle_1");
        Write("Derode/PakBowo/Walk.sheet", "Walk_0");
        Write("Derode/PakBowo/Deeper/Zed.sheet", "Zed_0");
        Write("Derode/PakBowo/notes.txt", "not a sprite");
        Resources::SetRoot(root);
        // Turns each line of a file into one asset, in file order; tests rely on that order for
        // the first and last sprite.
        Resources::RegisterMultiLoader<FakeSprite>({"sheet"}, [](const ResourceFile& f) {
            std::vector<std::shared_ptr<FakeSprite>> out;
            std::string line;
            std::istringstream in(f.bytes);
            while (std::getline(in, line))
                out.push_back(std::make_shared<FakeSprite>(FakeSprite{line}));
            return out;
        });
    }
    void TearDown() override {
        Resources::ResetRoot();
        // Provided assets survive ClearCache, so they need a removal of their own or they would
        // reach the next test.
        Resources::ClearProvided();
        fs::remove_all(root);
    }
    void Write(const std::string& rel, const std::string& content) {
        fs::create_directories((root / rel).parent_path());
        std::ofstream(root / rel, std::ios::binary) << content;
    }
    fs::path root;
};

TEST_F(ResourcesTest, MissingOrEscapingPathsGiveNothingQuietly) {
    LogCapture log;
    // The path through A/.. would name an existing file once simplified, yet it is refused like
    // the others that climb. The last entry is a folder, not a file.
    const char* paths[] = {"GameplaySfx/Missing", "",      "/etc/passwd", "../outside",
                           "A/../SleepUIStyle",   "Derode"};
    for (const char* p : paths) {
        SCOPED_TRACE(p);
        EXPECT_EQ(Resources::Load<TextAsset>(p), nullptr);
        EXPECT_EQ(Resources::Load<JsonAsset>(p), nullptr);
        EXPECT_FALSE(Resources::LoadRecord<audiotest::AudioSettings>(p).has_value());
    }
    EXPECT_TRUE(Resources::LoadAll<FakeSprite>("Nowhere").empty());
    // Absent files are an ordinary answer, so nothing is logged for them.
    EXPECT_EQ(log.Count(LogLevel::Warning), 0u);
}

struct Unregistered {};

TEST_F(ResourcesTest, TypeWithoutLoaderGivesNothing) {
    EXPECT_FALSE(Resources::HasLoader<Unregistered>());
    EXPECT_EQ(Resources::Load<Unregistered>("SleepUIStyle"), nullptr);
}

TEST_F(ResourcesTest, TextAndRecordsDropTheByteOrderMark) {
    auto text = Resources::Load<TextAsset>("StealthLayouts/Level01");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text, "row one\nrow two");
    EXPECT_EQ(text->name, "Level01");
    // Path with and without extension lead to the same cached object.
    EXPECT_EQ(Resources::Load<TextAsset>("StealthLayouts/Level01.txt"), text);

    auto record = Resources::LoadRecord<audiotest::AudioSettings>("SleepUIStyle");
    ASSERT_TRUE(record.has_value());
    EXPECT_FLOAT_EQ(record->effects, 0.5f);
    EXPECT_EQ(record->voices, 12) << "a missing key keeps the default";
    EXPECT_EQ(record->music, "Calm");
}

TEST_F(ResourcesTest, BadJsonGivesNothingWithAWarning) {
    LogCapture log;
    EXPECT_EQ(Resources::Load<JsonAsset>("Broken"), nullptr);
    EXPECT_FALSE(Resources::LoadRecord<audiotest::AudioSettings>("WrongShape").has_value());
    // One warning for the text that does not parse and one for the record that does not convert.
    EXPECT_EQ(log.Count(LogLevel::Warning), 2u);
    EXPECT_NE(Resources::Load<TextAsset>("Broken"), nullptr) << "still readable as text";
}

TEST_F(ResourcesTest, CachedUntilClearedAndMissesAreRetried) {
    auto first = Resources::Load<TextAsset>("StealthLayouts/Level01");
    Write("StealthLayouts/Level01.txt", "changed");
    // The same pointer proves that the changed file was not read.
    EXPECT_EQ(Resources::Load<TextAsset>("StealthLayouts/Level01"), first);
    Resources::ClearCache();
    EXPECT_EQ(Resources::Load<TextAsset>("StealthLayouts/Level01")->text, "changed");

    EXPECT_EQ(Resources::Load<TextAsset>("StealthLayouts/Level02"), nullptr);
    // The miss above must not be remembered, or this new file would stay hidden until the cache is
    // cleared.
    Write("StealthLayouts/Level02.txt", "late");
    ASSERT_NE(Resources::Load<TextAsset>("StealthLayouts/Level02"), nullptr);
}

// A scene left behind lets go of what only the cache still held; what a live object holds, or
// one sprite of a file's several, keeps its whole file cached.
TEST_F(ResourcesTest, ReleaseUnusedDropsOnlyWhatNothingHolds) {
    Resources::ClearCache();
    auto held = Resources::Load<TextAsset>("StealthLayouts/Level01");
    // The result is dropped at once, leaving the cache as its only owner.
    Resources::Load<FakeSprite>("Derode/PakBowo/Walk");
    auto idle = Resources::LoadAll<FakeSprite>("Derode/PakBowo/Idle");
    const std::shared_ptr<FakeSprite> secondIdle = idle.back();
    // Releases the first sprite but not the second, whose remaining owner must keep the whole
    // sheet cached.
    idle.clear();
    Resources::Load<FakeSprite>("Derode/PakBowo/Deeper/Zed");

    EXPECT_EQ(Resources::ReleaseUnused<FakeSprite>(), 2u) << "Walk and Zed are held by nobody";
    EXPECT_EQ(Resources::ReleaseUnused<FakeSprite>(), 0u);
    // The files change on disk so that the loads below can tell a kept asset, with its old
    // pointer, from one read anew.
    Write("StealthLayouts/Level01.txt", "changed");
    Write("Derode/PakBowo/Idle.sheet", "Changed_0\nChanged_1");
    Write("Derode/PakBowo/Walk.sheet", "Changed_0");
    EXPECT_EQ(Resources::ReleaseUnused<TextAsset>(), 0u);
    EXPECT_EQ(Resources::Load<TextAsset>("StealthLayouts/Level01"), held);
    EXPECT_EQ(Resources::LoadAll<FakeSprite>("Derode/PakBowo/Idle").back(), secondIdle);
    EXPECT_EQ(Resources::Load<FakeSprite>("Derode/PakBowo/Walk")->name, "Changed_0")
        << "a released file is read again";

    auto made = std::make_shared<FakeSprite>(FakeSprite{"code"});
    Resources::Provide<FakeSprite>("Derode/Made", made);
    // Leaves the provided table as the only owner; that must not count as unused.
    made.reset();
    Resources::ReleaseUnused<FakeSprite>();
    EXPECT_NE(Resources::Load<FakeSprite>("Derode/Made"), nullptr) << "provided assets stay";
    Resources::ClearCache();
}

TEST_F(ResourcesTest, LoadAllWalksTheFolderInPathOrderAndSplitsSheets) {
    std::vector<std::string> names;
    for (auto& s : Resources::LoadAll<FakeSprite>("Derode/PakBowo"))
        names.push_back(s->name);
    // Deeper/Zed sorts before Idle and Walk, so the subfolder comes first. The text file is passed
    // over because the sprite loader does not read its extension.
    EXPECT_EQ(names, (std::vector<std::string>{"Zed_0", "Idle_0", "Idle_1", "Walk_0"}));
    // A file path: every asset of that file; Load takes the first.
    EXPECT_EQ(Resources::LoadAll<FakeSprite>("Derode/PakBowo/Idle").size(), 2u);
    EXPECT_EQ(Resources::Load<FakeSprite>("Derode/PakBowo/Idle")->name, "Idle_0");
}

TEST_F(ResourcesTest, ProvidedAssetsComeFirstAndSurviveClearCache) {
    auto made = std::make_shared<TextAsset>();
    made->text = "built in code";
    // Shadows the file of the same path until the entry is removed.
    Resources::Provide<TextAsset>("StealthLayouts/Level01", made);
    Resources::ClearCache();
    EXPECT_EQ(Resources::Load<TextAsset>("StealthLayouts/Level01"), made);
    // No file exists at this path, yet a folder load must include it, here ahead of Zed_0.
    Resources::Provide<FakeSprite>("Derode/PakBowo/Aa",
                                   std::make_shared<FakeSprite>(FakeSprite{"code"}));
    EXPECT_EQ(Resources::LoadAll<FakeSprite>("Derode/PakBowo").front()->name, "code");
    // Providing null removes the entry, and the file on disk answers again.
    Resources::Provide<TextAsset>("StealthLayouts/Level01", nullptr);
    EXPECT_EQ(Resources::Load<TextAsset>("StealthLayouts/Level01")->text, "row one\nrow two");
}

TEST_F(ResourcesTest, RootComesFromTheEnvironment) {
    // Drops the root set by the fixture; otherwise it would be used instead of the variable.
    Resources::ResetRoot();
    const char* old = std::getenv("KV_ASSETS");
    // Copied because a later setenv may invalidate the text that getenv returned.
    const std::string saved = old ? old : "";
    ::setenv("KV_ASSETS", root.c_str(), 1);
    EXPECT_EQ(Resources::Root(), root);
    EXPECT_NE(Resources::Load<TextAsset>("StealthLayouts/Level01"), nullptr);
    // A variable that was absent is removed again rather than left set to an empty string.
    if (old) {
        ::setenv("KV_ASSETS", saved.c_str(), 1);
    } else {
        ::unsetenv("KV_ASSETS");
    }
}

}  // namespace
