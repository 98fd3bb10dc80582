// Where the date stands and how the car that fetches her comes and goes.

#include "game/phone/DatingVisitorLayout.h"

#include <gtest/gtest.h>

#include <optional>

namespace kv {
namespace {

using Layout = DatingVisitorLayout;

TEST(DatingVisitorLayoutTest, PicturesAreNumberedFromOneAndOnlyForKnownProfiles) {
    struct Row {
        int sender;
        const char* name;
    } rows[] = {{0, "DatingFullBody_01"},
                {8, "DatingFullBody_09"},
                {9, "DatingFullBody_10"},
                {10, ""},
                {-1, ""}};
    for (const Row& row : rows)
        EXPECT_EQ(Layout::PictureName(row.sender), row.name) << row.sender;
}

TEST(DatingVisitorLayoutTest, SheStandsBesideTheShowroomInsideTheRoad) {
    const Layout::Road road{{-14.4f, -3.85f}, {74.4f, -2.15f}};
    struct Row {
        engine::Vec2 showroom;
        std::optional<Layout::Road> road;
        engine::Vec2 spot;
    } rows[] = {
        // In the middle of the road: the plain offset.
        {{10.0f, -2.6f}, road, {11.8f, -2.95f}},
        // A showroom keeper near the far kerb would put her on the pavement: held on the road.
        {{10.0f, -1.5f}, road, {11.8f, -2.15f}},
        // At the street's right end she stays on it.
        {{73.5f, -3.7f}, road, {74.4f, -3.85f}},
        // A scene without a road keeps the offset wherever it leads.
        {{73.5f, -3.7f}, std::nullopt, {75.3f, -4.05f}},
    };
    for (const Row& row : rows) {
        const engine::Vec2 spot = Layout::VisitorSpot(row.showroom, row.road);
        EXPECT_NEAR(spot.x, row.spot.x, 1e-4f) << row.showroom.x << "," << row.showroom.y;
        EXPECT_NEAR(spot.y, row.spot.y, 1e-4f) << row.showroom.x << "," << row.showroom.y;
    }
}

TEST(DatingVisitorLayoutTest, TheCarComesFromOutOfSightAndLeavesOnlyWhollyOutOfIt) {
    const float clearance = Layout::CarClearance(4.2f);
    EXPECT_FLOAT_EQ(clearance, 2.6f);
    // The view's right edge lies beyond the stop: the car starts clear of the edge.
    EXPECT_FLOAT_EQ(Layout::CarStart({5.0f, -3.0f}, 9.0f, clearance).x, 11.6f);
    EXPECT_FLOAT_EQ(Layout::CarStart({5.0f, -3.0f}, 9.0f, clearance).y, -3.0f);
    // A stop already off the right of the view: the car starts beyond the stop instead.
    EXPECT_FLOAT_EQ(Layout::CarStart({12.0f, -3.0f}, 9.0f, clearance).x, 14.6f);
    // Leaving: still partly in view until its right end passes the left edge.
    EXPECT_FALSE(Layout::CarGone(-3.0f, -5.0f, clearance));
    EXPECT_FALSE(Layout::CarGone(-7.6f, -5.0f, clearance));
    EXPECT_TRUE(Layout::CarGone(-7.7f, -5.0f, clearance));
}

TEST(DatingVisitorLayoutTest, DrivingStopsAtTheTargetAndNeverOvershoots) {
    const engine::Vec2 stop{2.0f, -3.0f};
    engine::Vec2 at{10.0f, -3.0f};
    int frames = 0;
    while ((at.x != stop.x || at.y != stop.y) && frames < 1000) {
        at = Layout::Towards(at, stop, Layout::CarArrivalSpeed / 60.0f);
        EXPECT_GE(at.x, stop.x);
        ++frames;
    }
    // 8 units at 3.6 a second, sixty frames a second.
    EXPECT_EQ(frames, 134);
    // Standing at the target already, nothing moves (and nothing divides by zero).
    const engine::Vec2 still = Layout::Towards(stop, stop, 0.1f);
    EXPECT_EQ(still.x, stop.x);
    EXPECT_EQ(still.y, stop.y);
}

}  // namespace
}  // namespace kv
