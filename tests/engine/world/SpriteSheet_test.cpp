/*
 * Checks how a JSON side file and its picture become a sheet of named sprites, and what happens
 * when either is missing or malformed. The first tests hand parsed JSON and a texture straight to
 * FromJson, which reports trouble through an error string. The rest go through Load with real
 * files in a temporary resource root and textures registered in memory; there, trouble shows up as
 * a null result and one logged warning. The fixture has to restore the global Resources state
 * after each test.
 */
#include "engine/world/SpriteSheet.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "WorldTestScene.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using worldtest::WorldScene;

Json Parse(const char* text) {
    return Json::parse(text);
}

TEST(SpriteSheet, RectsAreReadFromTheTopLeftAndScaledToThePicture) {
    // Measured on a 200 x 100 drawing, rasterised at twice that size.
    auto texture = WorldScene::Solid(400, 200, {255, 255, 255, 255});
    std::string error;
    auto sheet = SpriteSheet::FromJson(Parse(R"({"width": 200, "height": 100, "pixelsPerUnit": 50,
        "sprites": [{"name": "lamp", "rect": [10, 0, 20, 60], "pivot": [0.5, 0]},
                    {"name": "walker/idle", "rect": [100, 50, 40, 50], "pixelsPerUnit": 25}]})"),
                                       texture, "Street", error);
    ASSERT_NE(sheet, nullptr) << error;
    EXPECT_EQ(sheet->names(), (std::vector<std::string>{"lamp", "walker/idle"}));
    const SpritePtr lamp = sheet->Find("lamp");
    ASSERT_NE(lamp, nullptr);
    // The picture is 400 wide for a declared 200, so the scale is 2: x, width and height become
    // 20, 40 and 120. The y axis turns over, so the bottom edge is 200 - (0 + 60) * 2 = 80.
    EXPECT_EQ(lamp->TextureRect(), (Rect{20, 80, 40, 120}));  // the top strip, y counted up
    EXPECT_EQ(lamp->Pivot(), (Vec2{0.5f, 0}));
    // Taken from the sheet, since the lamp has no value of its own; the walker's 25 overrides it.
    // Neither number is multiplied by the picture's scale.
    EXPECT_FLOAT_EQ(lamp->PixelsPerUnit(), 50);
    const SpritePtr walker = sheet->Find("walker/idle");
    EXPECT_EQ(walker->TextureRect(), (Rect{200, 0, 80, 100}));
    EXPECT_FLOAT_EQ(walker->PixelsPerUnit(), 25);
    EXPECT_EQ(walker->GetTexture(), texture);  // one texture: one batch
}

TEST(SpriteSheet, MalformedSideFilesAreRefusedNamingTheField) {
    auto texture = WorldScene::Solid(100, 100, {255, 255, 255, 255});
    struct Case {
        const char* json;
        const char* named;
    } cases[] = {
        {R"({"sprites": 3})", "\"sprites\""},
        {R"({"sprites": [{"rect": [0, 0, 1, 1]}]})", "sprites[0]: \"name\""},
        {R"({"sprites": [{"name": "a", "rect": [0, 0, 1]}]})", "(a): \"rect\""},
        {R"({"sprites": [{"name": "a", "rect": [90, 0, 20, 10]}]})", "outside the picture"},
        {R"({"sprites": [{"name": "a", "rect": [0, 0, 1, 1], "pivot": "low"}]})", "\"pivot\""},
        {R"({"sprites": [{"name": "a", "rect": [0, 0, 1, 1]}, {"name": "a", "rect": [0, 0, 1, 1]}]})",
         "listed twice"},
        {R"({"width": 0, "sprites": []})", "\"width\""},
    };
    // The message has to lead to the culprit: an entry without a name is given by index, one with
    // a name by that name. The rect starting at 90 with width 20 ends at 110, past the 100 pixel
    // picture.
    for (const Case& c : cases) {
        std::string error;
        EXPECT_EQ(SpriteSheet::FromJson(Parse(c.json), texture, "Bad", error), nullptr) << c.json;
        EXPECT_NE(error.find(c.named), std::string::npos) << c.json << " gave: " << error;
    }
}

class SpriteSheetFiles : public ::testing::Test {
protected:
    void SetUp() override {
        // A folder named after the running test keeps the side files of one test out of another's
        // lookups.
        root = fs::path(testing::TempDir()) / "kv-sheet" /
               testing::UnitTest::GetInstance()->current_test_info()->name();
        fs::create_directories(root / "world");
        Resources::SetRoot(root);
    }
    void TearDown() override {
        // Cache, provided textures and root are static state that outlives the fixture, so without
        // these calls the next test would see this one's resources.
        Resources::ClearCache();
        Resources::ClearProvided();
        Resources::ResetRoot();
    }
    fs::path root;
};

TEST_F(SpriteSheetFiles, LoadsTheSideFileWithItsPicture) {
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before Load reads it.
    std::ofstream(root / "world" / "Street.json")
        << R"({"sprites": [{"name": "house", "rect": [0, 0, 4, 4]}]})";
    // Registered under the side file's path without its extension, which is where Load looks for
    // the picture when the JSON has no "texture" field.
    Resources::Provide<Texture>("world/Street", WorldScene::Solid(8, 8, {1, 2, 3, 255}));
    auto sheet = SpriteSheet::Load("world/Street");
    ASSERT_NE(sheet, nullptr);
    EXPECT_NE(sheet->Find("house"), nullptr);
}

TEST_F(SpriteSheetFiles, MissingFilesAndNamesLogOneLineAndGiveNothing) {
    WorldScene w;
    w.camera->clearFlags = CameraClear::Nothing;
    std::ofstream(root / "world" / "NoPicture.json") << R"({"sprites": []})";
    std::ofstream(root / "world" / "Street.json")
        << R"({"sprites": [{"name": "house", "rect": [0, 0, 4, 4]}]})";
    Resources::Provide<Texture>("world/Street", WorldScene::Solid(8, 8, {1, 2, 3, 255}));
    struct Case {
        const char* what;
        // The lambdas capture nothing, so they convert to plain function pointers. Those that load
        // a sheet return a real sprite if loading unexpectedly succeeds, which makes the null
        // check below fail.
        SpritePtr (*load)();
        const char* named;
    } cases[] = {
        {"no side file",
         [] { return SpriteSheet::Load("world/Gone") ? WorldScene::Square() : SpritePtr(); },
         "world/Gone.json"},
        {"no picture",
         [] { return SpriteSheet::Load("world/NoPicture") ? WorldScene::Square() : SpritePtr(); },
         "world/NoPicture"},
        {"no such sprite", [] { return SpriteSheet::Load("world/Street")->Find("garage"); },
         "\"garage\" not in sprite sheet world/Street"},
        {"no sprite file", [] { return LoadSprite("world/Lamp"); }, "world/Lamp"},
    };
    for (const Case& c : cases) {
        // A new capture for each case, so the count of one covers this load alone.
        LogCapture log;
        SpritePtr sprite = c.load();
        EXPECT_EQ(sprite, nullptr) << c.what;
        EXPECT_EQ(log.Count(LogLevel::Warning), 1u) << c.what;
        EXPECT_TRUE(log.Contains(LogLevel::Warning, c.named)) << c.what;
        // A renderer handed what came back draws nothing and does not fail.
        w.MakeSprite("s", sprite, {});
        // Renderers from earlier cases are still in the scene, so the zero holds for them as well.
        EXPECT_EQ(w.Draw().Vertices().size(), 0u) << c.what;
    }
}

// Side files of the wrong shape: each gives no sheet and exactly one warning naming the file,
// never a throw into the scene that asked for it.
TEST_F(SpriteSheetFiles, WrongTypedFieldsGiveNoSheetAndOneWarning) {
    Resources::Provide<Texture>("world/Street", WorldScene::Solid(8, 8, {1, 2, 3, 255}));
    // All of these parse as JSON; only the types or the overall shape are wrong. The texture they
    // refer to exists, so a missing picture is not what makes the later ones fail.
    const char* cases[] = {
        R"({"texture": null, "sprites": []})",
        R"({"texture": ["world/Street"], "sprites": []})",
        R"({"texture": 7, "sprites": []})",
        R"({"texture": "world/Street", "width": [8], "sprites": []})",
        R"({"texture": "world/Street", "pixelsPerUnit": "many", "sprites": []})",
        R"({"texture": "world/Street", "sprites": {"house": [0, 0, 4, 4]}})",
        R"({"texture": "world/Street", "sprites": [7]})",
        R"({"texture": "world/Street", "sprites": [{"name": "a", "rect": [0, 0, 4, 4],
            "pixelsPerUnit": null}]})",
        R"({"texture": "world/Street", "sprites": [{"name": "a", "rect": [0, 0, "4", 4]}]})",
        R"([1, 2, 3])",
    };
    int index = 0;
    for (const char* json : cases) {
        // A separate name for each case keeps a result for one file from answering for the next,
        // and lets the warning be matched to its own file.
        const std::string name = "world/Broken" + std::to_string(index++);
        std::ofstream(root / (name + ".json")) << json;
        LogCapture log;
        SpriteSheetPtr sheet;
        // The macro catches a throw and records a failure, so the remaining cases still run. The
        // sheet is declared outside because the statement runs in a scope of its own.
        EXPECT_NO_THROW(sheet = SpriteSheet::Load(name)) << json;
        EXPECT_EQ(sheet, nullptr) << json;
        EXPECT_EQ(log.Count(LogLevel::Warning), 1u) << json;
        EXPECT_TRUE(log.Contains(LogLevel::Warning, name)) << json;
    }
}

}  // namespace
}  // namespace engine
