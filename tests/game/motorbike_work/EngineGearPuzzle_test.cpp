/*
 * Pins down the gear puzzle's rules: where gears sit, how motion spreads from the motor, and which
 * placements and saved states are accepted. The state is the slots list, indexed by loose gear and
 * holding that gear's shaft, or -1 for the tray. Place edits the list, Evaluate derives speeds and
 * jams from it, and IsValid judges whether it may be used.
 */
#include "game/motorbike_work/EngineGearPuzzle.h"

#include <gtest/gtest.h>

#include "engine/base/JsonRecord.h"
#include "tests/game/phone/JsonKeys.h"

namespace kv {
namespace {

// Writes the slots directly, bypassing Place, so that tests can also build states Place would
// refuse to make.
EngineGearPuzzle WithSlots(std::vector<std::int32_t> slots) {
    EngineGearPuzzle puzzle;
    puzzle.slots = std::move(slots);
    return puzzle;
}

TEST(EngineGearPuzzleTest, BoardTables) {
    const double radius[] = {20, 44, 28, 36, 32, 24};
    for (int g = 0; g < 6; ++g)
        EXPECT_EQ(EngineGearPuzzle::Radius(g), radius[g]) << g;
    const double shafts[4][2] = {{-105, 66}, {-49.574, 98}, {12.78, 62}, {68.206, 30}};
    for (int s = 0; s < 4; ++s) {
        EXPECT_EQ(EngineGearPuzzle::ShaftX(s), shafts[s][0]);
        EXPECT_EQ(EngineGearPuzzle::ShaftY(s), shafts[s][1]);
    }
    // In the tray the loose gears stand 140 apart, at x = -210, -70, 70 and 210. Gears 4 and 5
    // have fixed places and no slot.
    const EngineGearPuzzle tray;
    for (int g = 0; g < 4; ++g) {
        EXPECT_EQ(tray.X(g), 140.0 * g - 210.0);
        EXPECT_EQ(tray.Y(g), -150.0);
    }
    EXPECT_EQ(tray.X(4), -150.0);
    EXPECT_EQ(tray.Y(4), 40.0);
    EXPECT_EQ(tray.X(5), 120.168);
    EXPECT_EQ(tray.Y(5), 60.0);
}

TEST(EngineGearPuzzleTest, EachGearOnItsShaftTurnsTheWholeTrain) {
    const EngineGearPuzzle::Drive drive = WithSlots({0, 1, 2, 3}).Evaluate(-1);
    EXPECT_TRUE(drive.Complete());
    EXPECT_EQ(drive.rotating, 6);
    // Each speed is the motor's radius over the gear's own, with the sign flipping at each mesh:
    // gear 0 gives -32/20 = -1.6, gear 1 gives 32/44 = 0.727 and the last gear -32/24 = -1.333.
    const double expected[] = {-1.6, 0.727, -1.143, 0.889, 1.0, -1.333};
    for (int g = 0; g < 6; ++g)
        EXPECT_NEAR(drive.speeds[g], expected[g], 0.001) << g;
}

TEST(EngineGearPuzzleTest, PartialAndJammedTrains) {
    struct Row {
        const char* what;
        std::vector<std::int32_t> slots;
        int ignored;
        bool jammed;
        int rotating;
    };
    // The motor counts as rotating, so an empty board gives 1. A jam stops it too, giving 0. An
    // invalid list also gives 0 but is not reported as jammed.
    const Row rows[] = {
        {"all in the tray", {-1, -1, -1, -1}, -1, false, 1},
        {"only gear 0", {0, -1, -1, -1}, -1, false, 2},
        {"gear 1 overlaps the motor", {-1, 0, -1, -1}, -1, true, 0},
        {"gap after gear 1", {0, 1, -1, 3}, -1, false, 3},
        {"the dragged gear is left out", {0, 1, 2, 3}, 2, false, 3},
        {"wrong gears on shafts", {1, 0, 2, 3}, -1, true, 0},
        {"invalid puzzle", {0, 0, -1, -1}, -1, false, 0},
    };
    for (const Row& row : rows) {
        const EngineGearPuzzle::Drive drive = WithSlots(row.slots).Evaluate(row.ignored);
        EXPECT_EQ(drive.jammed, row.jammed) << row.what;
        EXPECT_EQ(drive.rotating, row.rotating) << row.what;
        EXPECT_FALSE(drive.Complete()) << row.what;
        if (drive.jammed) {
            for (float speed : drive.speeds)
                EXPECT_EQ(speed, 0.0f) << row.what;
        }
    }
}

// The gear already on the target shaft takes the place the moved gear came from, be it the tray or
// another shaft, so no two gears end up sharing a shaft.
TEST(EngineGearPuzzleTest, PlaceSwapsWithTheGearOnTheShaft) {
    EngineGearPuzzle puzzle = WithSlots({-1, 1, -1, -1});
    ASSERT_TRUE(puzzle.Place(2, 1));  // from the tray: gear 1 goes to the tray
    EXPECT_EQ(puzzle.slots, (std::vector<std::int32_t>{-1, -1, 1, -1}));
    puzzle = WithSlots({-1, 1, 3, -1});
    ASSERT_TRUE(puzzle.Place(2, 1));  // from shaft 3: gear 1 goes to shaft 3
    EXPECT_EQ(puzzle.slots, (std::vector<std::int32_t>{-1, 3, 1, -1}));
    ASSERT_TRUE(puzzle.Place(2, 1));  // nothing changes, still true
    EXPECT_EQ(puzzle.slots, (std::vector<std::int32_t>{-1, 3, 1, -1}));
    ASSERT_TRUE(puzzle.Place(1, -1));
    EXPECT_EQ(puzzle.slots, (std::vector<std::int32_t>{-1, -1, 1, -1}));
}

// Refused are gears outside 0 to 3, shafts outside -1 to 3, and any move on a list that is already
// invalid. A refusal must leave the slots untouched.
TEST(EngineGearPuzzleTest, PlaceRefusals) {
    const std::tuple<std::vector<std::int32_t>, int, int> rows[] = {
        {{-1, -1, -1, -1}, 4, 0},  {{-1, -1, -1, -1}, -1, 0}, {{-1, -1, -1, -1}, 0, 4},
        {{-1, -1, -1, -1}, 0, -2}, {{0, 0, -1, -1}, 2, 1},    {{-1, -1, -1}, 0, 1}};
    for (const auto& [slots, gear, shaft] : rows) {
        EngineGearPuzzle puzzle = WithSlots(slots);
        EXPECT_FALSE(puzzle.Place(gear, shaft)) << gear << " " << shaft;
        EXPECT_EQ(puzzle.slots, slots);
    }
}

// A valid list has exactly four entries from -1 to 3, and no shaft appears twice; only -1 may
// repeat.
TEST(EngineGearPuzzleTest, SaveCheck) {
    const std::pair<std::vector<std::int32_t>, bool> rows[] = {
        {{-1, -1, -1, -1}, true},      {{3, 2, 1, 0}, true},
        {{0, -1, 0, -1}, false},       {{-2, -1, -1, -1}, false},
        {{4, -1, -1, -1}, false},      {{-1, -1, -1}, false},
        {{-1, -1, -1, -1, -1}, false}, {{}, false}};
    for (const auto& [slots, valid] : rows)
        EXPECT_EQ(WithSlots(slots).IsValid(), valid);
}

TEST(EngineGearPuzzleTest, JsonKeepsAWrongLengthForTheSaveCheck) {
    const EngineGearPuzzle puzzle = WithSlots({2, -1, 0, 3});
    const engine::Json j = puzzle;
    EXPECT_EQ(j.dump(), R"({"slots":[2,-1,0,3]})");
    EXPECT_EQ(test::RoundTrip(puzzle), puzzle);
    // Reading must keep the two entries as they are. Padding the list to four would hide the
    // damage from IsValid.
    EXPECT_FALSE(engine::Json::parse(R"({"slots":[1,2]})").get<EngineGearPuzzle>().IsValid());
}

}  // namespace
}  // namespace kv
