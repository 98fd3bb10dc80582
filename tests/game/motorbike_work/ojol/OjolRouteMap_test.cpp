/*
 * Drives a small road map through its whole life: a JSON text is parsed into a layout, the map is
 * opened on it, a road slot is chosen, and the rider is moved in time steps until it reaches the
 * next node. Coordinates grow to the right and downwards, so a smaller y is up. Each node offers
 * its roads in four direction slots, and a slot records which road it is, whether it is driven
 * from its far end and which node it leads to. Only Parse can reject a text. The choice of the pin
 * remembers the opening before it, even across separate maps.
 */
#include "game/motorbike_work/ojol/OjolRouteMap.h"
#include "tests/support/FixedRandom.h"

#include <gtest/gtest.h>

namespace kv {
namespace {

using engine::Vec2;
using Map = OjolRouteMap;
using kv_test::FixedRandom;

// A cross at node 0 (500, 264): roads to the right (1), up (2), down (3) and a dead end left
// (4); node 5 hangs off node 1 a long way further right.
constexpr const char* kCross = R"({
  "start": 0, "target": 1,
  "nodes": [{"x": 500, "y": 264}, {"x": 600, "y": 264}, {"x": 500, "y": 164},
            {"x": 500, "y": 364}, {"x": 400, "y": 264}, {"x": 600, "y": 264}],
  "roads": [
    {"a": 0, "b": 1, "points": [{"x": 500, "y": 264}, {"x": 600, "y": 264}]},
    {"a": 2, "b": 0, "points": [{"x": 500, "y": 164}, {"x": 500, "y": 264}]},
    {"a": 0, "b": 3, "points": [{"x": 500, "y": 264}, {"x": 500, "y": 364}]},
    {"a": 0, "b": 4, "points": [{"x": 500, "y": 264}, {"x": 400, "y": 264}]}
  ]})";

// A text that does not parse is recorded as a failure, but the layout is read right after, so
// callers must pass a valid one. The random number is fixed at 0, which leaves the previous pin as
// the only thing that can vary between two openings of the same text.
Map Opened(const char* json) {
    std::optional<Map::Layout> layout = Map::Parse(json);
    EXPECT_TRUE(layout.has_value());
    Map map(*layout);
    FixedRandom random{0.0};
    map.Open(random);
    return map;
}

TEST(OjolRouteMap, ARoadPointIsFoundFromEitherEnd) {
    Map::Road road;
    // The repeated point makes a piece of length zero in the middle, which must neither add to the
    // length (10 + 0 + 20 = 30) nor cause a division by zero.
    road.points = {{0, 0}, {10, 0}, {10, 0}, {10, 20}};
    road.Measure();
    ASSERT_FLOAT_EQ(road.Length(), 30.0f);
    struct Case {
        bool reverse;
        float distance;
        Vec2 at;
    };
    // In reverse the distance counts from the last point: 5 from the end is 25 from the start,
    // which is 10 along the first piece and 15 down the last, so (10, 15). A distance beyond the
    // end, such as 45 on a road of 30, stays at the end.
    const Case cases[] = {
        {false, 0.0f, {0, 0}},    {false, 5.0f, {5, 0}},    {false, 10.0f, {10, 0}},
        {false, 20.0f, {10, 10}}, {false, 45.0f, {10, 20}}, {true, 5.0f, {10, 15}},
        {true, 25.0f, {5, 0}},    {true, 30.0f, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.reverse << " " << c.distance);
        const Vec2 p = road.At(c.reverse, c.distance);
        EXPECT_NEAR(p.x, c.at.x, 1e-4f);
        EXPECT_NEAR(p.y, c.at.y, 1e-4f);
    }
    // A road of one place only: its start, wherever asked.
    Map::Road dot;
    dot.points = {{3, 4}, {3, 4}};
    dot.Measure();
    EXPECT_EQ(dot.At(false, 1.0f), (Vec2{3, 4}));
    EXPECT_EQ(dot.At(true, 0.0f), (Vec2{3, 4}));
}

TEST(OjolRouteMap, ABrokenRouteFileCountsAsMissing) {
    // Apart from the first two, each text breaks one thing: a road end that is no node, a road of
    // a single point, a coordinate that is text, null or too large for a double, a start outside
    // the nodes, and a negative road end. One bad value rejects the whole text, not just its road.
    const char* broken[] = {
        "",
        "{}",
        R"({"start": 0, "target": 0, "nodes": [{"x": 1, "y": 2}], "roads": [{"a": 0, "b": 1,
            "points": [{"x": 1, "y": 2}, {"x": 3, "y": 4}]}]})",
        R"({"start": 0, "target": 0, "nodes": [{"x": 1, "y": 2}, {"x": 3, "y": 4}],
            "roads": [{"a": 0, "b": 1, "points": [{"x": 1, "y": 2}]}]})",
        R"({"start": 0, "target": 0, "nodes": [{"x": 1, "y": "a"}], "roads": []})",
        R"({"start": 0, "target": 0, "nodes": [{"x": 1, "y": 2}, {"x": 3, "y": 4}],
            "roads": [{"a": 0, "b": 1,
            "points": [{"x": 1, "y": 2}, {"x": 3, "y": null}, {"x": 5, "y": 6}]}]})",
        R"({"start": 0, "target": 0, "nodes": [{"x": 1, "y": 1e999}], "roads": []})",
        R"({"start": 3, "target": 0, "nodes": [{"x": 1, "y": 2}], "roads": []})",
        R"({"start": 0, "target": 0, "nodes": [{"x": 1, "y": 2}], "roads": [{"a": -1, "b": 0,
            "points": [{"x": 1, "y": 2}, {"x": 3, "y": 4}]}]})",
    };
    for (const char* text : broken) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(Map::Parse(text).has_value());
    }
    EXPECT_TRUE(Map::Parse(kCross).has_value());
}

TEST(OjolRouteMap, EachRoadTakesTheSlotItLeavesBy) {
    Map map = Opened(kCross);
    const auto& slots = map.Branches();
    EXPECT_EQ(slots[Map::Right].road, 0);
    // Road 1 is written from node 2 to node 0, so leaving node 0 by it means driving from its last
    // point to its first, and the next node is its "a" end.
    EXPECT_EQ(slots[Map::Up].road, 1);
    EXPECT_TRUE(slots[Map::Up].reverse);
    EXPECT_EQ(slots[Map::Up].next, 2);
    EXPECT_EQ(slots[Map::Down].road, 2);
    EXPECT_EQ(slots[Map::Left].road, 3);
    EXPECT_EQ(map.Status(), Map::FollowPin);
    // A sign stands 36 units down a long road.
    EXPECT_NEAR(map.SignPosition(Map::Right).x, 536.0f, 1e-3f);
}

TEST(OjolRouteMap, ALaterRoadWinsItsSlot) {
    Map map = Opened(R"({"start": 0, "target": 1,
        "nodes": [{"x": 100, "y": 100}, {"x": 200, "y": 100}, {"x": 200, "y": 120}],
        "roads": [{"a": 0, "b": 1, "points": [{"x": 100, "y": 100}, {"x": 200, "y": 100}]},
                  {"a": 0, "b": 2, "points": [{"x": 100, "y": 100}, {"x": 200, "y": 120}]}]})");
    // The second road falls only 20 over 100, about 11 degrees, so both roads count as going
    // right. The one later in the file replaces the earlier, and neither spills into a free slot
    // beside it.
    EXPECT_EQ(map.Branches()[Map::Right].road, 1);
    EXPECT_FALSE(map.Branches()[Map::Up].Exists());
    EXPECT_FALSE(map.Branches()[Map::Down].Exists());
}

TEST(OjolRouteMap, ATapChoosesOnlyARoadCloseToIt) {
    Map map = Opened(kCross);
    struct Case {
        Vec2 tap;
        int slot;
    };
    // The first tap lies exactly on the road to the right and is still refused, because nearness
    // to the node is tested as well as nearness to a road. The road limit lies between 25 and 27
    // units.
    const Case cases[] = {
        {{517, 264}, -1},               // 17 from the node: nothing
        {{560, 264 - 25}, Map::Right},  // 25 from the road to the right
        {{560, 264 - 27}, -1},          // 27 away
        {{500 + 25, 200}, Map::Up},
        {{440, 264 + 20}, Map::Left},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.tap.x << "," << c.tap.y);
        EXPECT_EQ(map.SlotForTap(c.tap), c.slot);
    }
}

TEST(OjolRouteMap, ADeadEndSaysToTurnBack) {
    Map map = Opened(kCross);
    ASSERT_TRUE(map.Choose(Map::Left));
    EXPECT_EQ(map.Status(), Map::Driving);
    // While the rider is on a road no other can be chosen; Drive returns true on the step that
    // arrives, and only then are the slots filled for the new node.
    EXPECT_FALSE(map.Choose(Map::Right));
    while (!map.Drive(0.1f)) {
    }
    EXPECT_EQ(map.Current(), 4);
    EXPECT_EQ(map.Status(), Map::DeadEndText);
    // The road driven to the left comes back as the right slot of node 4, since slots follow the
    // direction in which a road leaves the current node.
    EXPECT_TRUE(map.Branches()[Map::Right].Exists());
}

TEST(OjolRouteMap, ALongRoadTakesItsTimeAndLeavesATrail) {
    Map map = Opened(R"({"start": 0, "target": 1,
        "nodes": [{"x": 100, "y": 300}, {"x": 730, "y": 300}],
        "roads": [{"a": 0, "b": 1, "points": [{"x": 100, "y": 300}, {"x": 730, "y": 300}]}]})");
    ASSERT_TRUE(map.Choose(Map::Right));
    float elapsed = 0.0f;
    while (!map.Drive(0.05f))
        elapsed += 0.05f;
    // The loop does not count the step that arrives, so it is added here. The road is 630 long and
    // takes 2 seconds, a speed of 315 per second, and the tolerance allows one extra step of
    // rounding.
    elapsed += 0.05f;
    EXPECT_NEAR(elapsed, 2.0f, 0.051f);
    EXPECT_TRUE(map.AtTarget());
    const auto& trail = map.Trail();
    ASSERT_FALSE(trail.empty());
    // The trail has a dot every 11 units, starting one gap after the node: 111, 122 and so on. The
    // 56th is at 56 x 11 = 616; a 57th at 627 would be only 3 short of the end and is not laid.
    EXPECT_NEAR(trail.front().x, 111.0f, 1e-3f);
    EXPECT_NEAR(trail[1].x, 122.0f, 1e-3f);
    EXPECT_NEAR(trail.back().x, 100.0f + 616.0f, 1e-3f);
    EXPECT_EQ(trail.size(), 56u);
    EXPECT_FALSE(map.Branches()[Map::Left].Exists());  // at the pin there is nowhere to go
}

TEST(OjolRouteMap, TheIconFacesTheWayItDrives) {
    Map map = Opened(kCross);
    ASSERT_TRUE(map.Choose(Map::Right));
    map.Drive(0.1f);
    // Driving to the right is an angle of -90 degrees. At 315 per second, a step of 0.1 moves the
    // rider 31.5 along the road.
    EXPECT_NEAR(map.RiderAngle(), -90.0f, 1e-3f);
    EXPECT_NEAR(map.RiderPosition().x, 500.0f + 31.5f, 1e-3f);
}

TEST(OjolRouteMap, TheOnlyReachableNodeIsThePinEveryTime) {
    const char* single = R"({"start": 0, "target": 0,
        "nodes": [{"x": 100, "y": 100}, {"x": 200, "y": 100}, {"x": 900, "y": 500}],
        "roads": [{"a": 0, "b": 1, "points": [{"x": 100, "y": 100}, {"x": 200, "y": 100}]}]})";
    // The file names the start as its target and node 2 has no road, so node 1 is the one choice
    // left. It is taken again on the second opening, because the rule against repeating a pin
    // gives way when nothing else can be reached.
    EXPECT_EQ(Opened(single).Target(), 1);
    EXPECT_EQ(Opened(single).Target(), 1);
    // With more than one, two openings in a row never share a pin.
    const int first = Opened(kCross).Target();
    EXPECT_NE(Opened(kCross).Target(), first);
}

TEST(OjolRouteMap, ARefusedArrivalAsksForAnotherTap) {
    Map map = Opened(kCross);
    // No road has been driven, so the answer of the callback alone decides here. A refusal leaves
    // the map able to try again, and an empty callback counts as a refusal.
    EXPECT_FALSE(map.TryArrive([] { return false; }));
    EXPECT_EQ(map.Status(), Map::ArrivalRefused);
    EXPECT_FALSE(map.TryArrive(nullptr));
    EXPECT_TRUE(map.TryArrive([] { return true; }));
}

}  // namespace
}  // namespace kv
