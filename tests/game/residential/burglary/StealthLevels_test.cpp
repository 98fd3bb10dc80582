/*
 * Checks the level plans along the whole path from JSON text to finished layout. Parse turns text
 * into an edit, Validate returns the first message that applies or nothing, and Get turns an edit
 * into wall boxes, patrols and loot spots. Load reads a replacement plan from the resource folder
 * and falls back to the built-in one when that is missing or unusable. The load tests point the
 * process-wide resource root at a scratch folder, so the cache must be cleared whenever a file
 * changes.
 */
#include "game/residential/burglary/StealthLevels.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <limits>
#include <stdexcept>

#include "engine/base/BuildPaths.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "tests/support/ScratchDir.h"

namespace kv {
namespace {

using engine::Vec2;
using engine::Vec3;
using Edit = StealthLevels::LayoutEdit;

// These texts are compared word for word, so a change of wording in the validator has to be made
// here too.
constexpr const char* kBounds = "Titik awal atau perabot berada di luar batas.";
constexpr const char* kLoot = "Sediakan 1 sampai 5 titik barang di dalam rumah.";
constexpr const char* kRoutes =
    "Sediakan 1 sampai 3 NPC dengan minimal dua titik patroli di dalam rumah.";
constexpr const char* kWalls = "Ujung sekat harus berada di dalam batas denah.";
// Ordinary comparisons with NaN are false, so a check that only asks whether a value is past its
// limit would let it through. The NaN rows below guard against that.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// Compares each axis by itself, so a failure shows which one is off. The tolerance allows for the
// rounding of converting between wall ends and boxes.
void ExpectNear(Vec3 actual, Vec3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-5f);
    EXPECT_NEAR(actual.y, expected.y, 1e-5f);
    EXPECT_NEAR(actual.z, expected.z, 1e-5f);
}

TEST(StealthLevelsTest, EveryBuiltInPlanPassesItsOwnChecks) {
    for (int level = 1; level <= StealthLevels::LevelCount; ++level)
        EXPECT_EQ(StealthLevels::Validate(StealthLevels::Defaults(level)), std::nullopt) << level;
}

// Each row bends one value of level 1 and names the message that must come back (none: valid).
TEST(StealthLevelsTest, ValidateHoldsEachBoundAndRefusesEveryNonFiniteNumber) {
    struct Row {
        const char* what;
        // A plain function pointer is enough because the lambdas in the table capture nothing.
        void (*bend)(Edit&);
        const char* message;
    };
    const Row rows[] = {
        {"tvX at its bound", [](Edit& e) { e.tvX = 6.6f; }, nullptr},
        {"tvX past it", [](Edit& e) { e.tvX = 6.61f; }, kBounds},
        {"start x past 7.15", [](Edit& e) { e.start.x = -7.16f; }, kBounds},
        {"start z past 5.5", [](Edit& e) { e.start.y = 5.51f; }, kBounds},
        {"bed x past 5.8", [](Edit& e) { e.bed.x = 5.81f; }, kBounds},
        {"bed below the south wall, with bad loot too",
         [](Edit& e) {
             // Two faults at once show the order of the checks: the bounds message comes back, not
             // the one about loot.
             e.bed.y = -5.2f;
             e.loot.clear();
         },
         kBounds},
        {"NaN start", [](Edit& e) { e.start.y = kNaN; }, kBounds},
        {"infinite tvX", [](Edit& e) { e.tvX = std::numeric_limits<float>::infinity(); }, kBounds},
        {"no loot", [](Edit& e) { e.loot.clear(); }, kLoot},
        {"six loot spots",
         [](Edit& e) {
             e.loot.assign(6, Vec2{0, 0});
         },
         kLoot},
        {"loot at x 7.41", [](Edit& e) { e.loot[0].x = 7.41f; }, kLoot},
        {"NaN loot spot", [](Edit& e) { e.loot[0].y = kNaN; }, kLoot},
        {"one-point route", [](Edit& e) { e.patrols[0].points.resize(1); }, kRoutes},
        {"four routes", [](Edit& e) { e.patrols.resize(4, e.patrols[0]); }, kRoutes},
        {"route point at z 5.51", [](Edit& e) { e.patrols[0].points[1].y = 5.51f; }, kRoutes},
        {"NaN route point", [](Edit& e) { e.patrols[0].points[2].x = kNaN; }, kRoutes},
        {"wall end at the corner",
         [](Edit& e) {
             // Partitions may reach the outer walls, whose corner is at 8 by 6. Loot and route
             // points have tighter limits: x 7.41 and z 5.51 are already refused.
             e.walls[0].to = {8, 6};
         },
         nullptr},
        {"wall end past the east wall",
         [](Edit& e) {
             e.walls[0].to = {8.01f, 0};
         },
         kWalls},
        {"NaN wall end", [](Edit& e) { e.walls[4].from.x = kNaN; }, kWalls},
        {"no partitions at all", [](Edit& e) { e.walls.clear(); }, nullptr},
        {"a part left out", [](Edit& e) { e.complete = false; }, "Data denah belum lengkap."},
    };
    for (const Row& row : rows) {
        // Each row starts from a fresh plan, so one row's change cannot carry over into the next.
        Edit edit = StealthLevels::Defaults(1);
        row.bend(edit);
        const std::optional<std::string> found = StealthLevels::Validate(edit);
        EXPECT_EQ(found.value_or("(valid)"), row.message ? row.message : "(valid)") << row.what;
    }
}

TEST(StealthLevelsTest, PartitionsBecomeBoxesAtLeastAWallThick) {
    const StealthLevels::Layout layout = StealthLevels::Get(StealthLevels::Defaults(1));
    ASSERT_EQ(layout.Walls.size(), 5u);
    ExpectNear(layout.Walls[3].Center, {-2.5f, 0.82f, -1.25f});
    // The partition from x -8 to 3 is 11 long and centred at (-8 + 3) / 2 = -2.5. Across its run
    // it has no width of its own and gets the minimum of 0.28. It stands on the floor, so its
    // centre is at half of 1.64, which is 0.82.
    ExpectNear(layout.Walls[3].Size, {11.0f, 1.64f, 0.28f});
    ExpectNear(layout.Walls[4].Center, {3.0f, 0.82f, -2.5f});
    ExpectNear(layout.Walls[4].Size, {0.28f, 1.64f, 2.5f});
    ExpectNear(layout.Entrance, {-6.0f, 0.0f, 4.0f});
}

TEST(StealthLevelsTest, DefaultsThenGetGiveBackEveryBuiltInMap) {
    for (int level = 1; level <= StealthLevels::LevelCount; ++level) {
        SCOPED_TRACE(level);
        // Levels count from 1 and the map array from 0.
        const StealthLevels::Layout& map = StealthLevels::Maps()[level - 1];
        const StealthLevels::Layout got = StealthLevels::Get(StealthLevels::Defaults(level));
        ExpectNear(got.Entrance, map.Entrance);
        // The sizes are asserted before the loop, since a shorter result would be read past its
        // end.
        ASSERT_EQ(got.Walls.size(), map.Walls.size());
        for (std::size_t i = 0; i < map.Walls.size(); ++i) {
            ExpectNear(got.Walls[i].Center, map.Walls[i].Center);
            ExpectNear(got.Walls[i].Size, map.Walls[i].Size);
        }
        ASSERT_EQ(got.Patrols.size(), map.Patrols.size());
        for (std::size_t r = 0; r < map.Patrols.size(); ++r) {
            ASSERT_EQ(got.Patrols[r].size(), map.Patrols[r].size());
            for (std::size_t i = 0; i < map.Patrols[r].size(); ++i)
                ExpectNear(got.Patrols[r][i], map.Patrols[r][i]);
        }
        ASSERT_EQ(got.LootSpots.size(), map.LootSpots.size());
        for (std::size_t i = 0; i < map.LootSpots.size(); ++i)
            ExpectNear(got.LootSpots[i], map.LootSpots[i]);
    }
}

TEST(StealthLevelsTest, ItemsAreNamedInSpotOrder) {
    const char* names[] = {"HP", "Laptop", "Uang Tunai", "Perhiasan", "PS5"};
    for (int i = 0; i < StealthLevels::ItemCount; ++i) {
        EXPECT_EQ(StealthLevels::ItemAt(i), static_cast<StealthLevels::Item>(i));
        EXPECT_EQ(StealthLevels::ItemName(StealthLevels::ItemAt(i)), names[i]);
    }
    try {
        // Five is one past the last item. The lookup must throw here rather than return a
        // neighbouring name.
        StealthLevels::ItemName(static_cast<StealthLevels::Item>(5));
        FAIL() << "item 5 was named";
    } catch (const std::out_of_range& e) {
        EXPECT_STREQ(e.what(), "item");
    }
}

// The plans shipped as assets are the built-in ones, written out for level designers.
TEST(StealthLevelsTest, ShippedAssetsEqualTheBuiltInPlans) {
    for (int level = 1; level <= StealthLevels::LevelCount; ++level) {
        char path[96];
        std::snprintf(path, sizeof path, "%s/assets/StealthLayouts/Level%02d.json",
                      std::string(engine::build::SourceDir()).c_str(), level);
        std::ifstream in(path);
        ASSERT_TRUE(in) << path;
        const std::string text((std::istreambuf_iterator<char>(in)), {});
        const std::optional<Edit> edit = StealthLevels::Parse(text);
        ASSERT_TRUE(edit) << path;
        // Comparing the written JSON covers all the fields it holds at once, and a failure prints
        // both plans.
        EXPECT_EQ(StealthLevels::ToJson(*edit),
                  StealthLevels::ToJson(StealthLevels::Defaults(level)))
            << path;
    }
}

class StealthLevelsLoadTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The root moves to an empty scratch folder, so the shipped assets cannot stand in for a
        // missing file. Clearing the cache drops plans read by earlier tests.
        engine::Resources::SetRoot(dir_.path());
        engine::Resources::ClearCache();
        std::filesystem::create_directories(dir_ / "StealthLayouts");
    }
    void TearDown() override {
        // Cached text from the scratch folder must not reach later tests, which read from the
        // normal root again.
        engine::Resources::ClearCache();
        engine::Resources::ResetRoot();
    }
    void Write(int level, const std::string& text) {
        char name[40];
        std::snprintf(name, sizeof name, "StealthLayouts/Level%02d.json", level);
        std::ofstream(dir_ / name) << text;
        // Load would otherwise be free to answer with the text cached before this write, which
        // matters in the test that rewrites level 3 for each row.
        engine::Resources::ClearCache();
    }
    // Produces text that is well formed and complete apart from one change, so it gets past
    // parsing and is judged by validation.
    static std::string Bent(int level, void (*bend)(Edit&)) {
        Edit edit = StealthLevels::Defaults(level);
        bend(edit);
        return StealthLevels::ToJson(edit);
    }

    kv_test::ScratchDir dir_;
};

TEST_F(StealthLevelsLoadTest, AMissingAssetIsTheBuiltInPlanSilently) {
    engine::LogCapture log;
    EXPECT_EQ(StealthLevels::ToJson(StealthLevels::Load(4)),
              StealthLevels::ToJson(StealthLevels::Defaults(4)));
    // A level without a replacement is the normal case, so it must not fill the log.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0u);
}

TEST_F(StealthLevelsLoadTest, AValidReplacementIsUsed) {
    Write(2, Bent(2, [](Edit& e) { e.tvX = 6.6f; }));
    EXPECT_FLOAT_EQ(StealthLevels::Load(2).tvX, 6.6f);
}

TEST_F(StealthLevelsLoadTest, AnUnusableReplacementFallsBackWithOneWarning) {
    struct Row {
        const char* what;
        std::string text;
    };
    // The rows fail at different stages: some parse but break a rule, others are cut short, have
    // the wrong shape or lack a key. All of them must end in the same fallback and the same
    // message.
    const Row rows[] = {
        {"six loot spots", Bent(3,
                                [](Edit& e) {
                                    e.loot.assign(6, Vec2{1, 1});
                                })},
        {"a one-point route", Bent(3, [](Edit& e) { e.patrols[1].points.resize(1); })},
        {"malformed text", "{\"start\": {\"x\": 0, "},
        {"a wrong shape", "{\"start\": [0, 4.6]}"},
        {"a NaN wall end (null in the text)",
         "{\"start\":{\"x\":0,\"y\":4.6},\"bed\":{\"x\":0,\"y\":0},\"tvX\":0,"
         "\"walls\":[{\"from\":{\"x\":null,\"y\":0},\"to\":{\"x\":1,\"y\":0}}],"
         "\"patrols\":[{\"points\":[{\"x\":0,\"y\":0},{\"x\":1,\"y\":0}]}],"
         "\"loot\":[{\"x\":0,\"y\":0}]}"},
        {"no loot key",
         "{\"start\":{\"x\":0,\"y\":4.6},\"bed\":{\"x\":0,\"y\":0},\"tvX\":0,"
         "\"walls\":[],\"patrols\":[{\"points\":[{\"x\":0,\"y\":0},{\"x\":1,"
         "\"y\":0}]}]}"},
        {"null", "null"},
    };
    for (const Row& row : rows) {
        Write(3, row.text);
        // The capture starts after the file is written and lasts for one row, so the count of one
        // belongs to this load alone.
        engine::LogCapture log;
        const Edit loaded = StealthLevels::Load(3);
        EXPECT_EQ(StealthLevels::ToJson(loaded), StealthLevels::ToJson(StealthLevels::Defaults(3)))
            << row.what;
        // Asserted rather than expected, because the next check reads the first line of the log.
        ASSERT_EQ(log.Count(engine::LogLevel::Warning), 1u) << row.what;
        EXPECT_EQ(log.Lines()[0].message,
                  "Denah IsometricStealth Level 03 tidak valid. Memakai denah bawaan.")
            << row.what;
    }
}

}  // namespace
}  // namespace kv
