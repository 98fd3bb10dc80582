/*
 * Checks the flat geometry of the U-turn road: how a pose moves along a straight or an arc, and
 * when a car body touches another car, a pedestrian or the road's edges. A pose is held at its
 * rear reference point, and the body is a rectangle whose centre lies a kind-dependent offset
 * ahead along the heading. The hatchback figures used throughout are length 4.4, width 1.8 and
 * offset 1.15, so its body runs from 1.05 behind the pose to 3.35 ahead.
 */
#include "game/street_jobs/uturn/TopDownCarModel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace kv {
namespace {

constexpr float Pi = std::numbers::pi_v<float>;

CarPose PoseAt(float x, float y, float heading,
               TopDownVehicleKind kind = TopDownVehicleKind::Hatchback) {
    return CarPose({x, y}, heading, kind);
}

// With zero steer the heading is passed through untouched, so 7.0 is compared exactly although it
// lies beyond Pi. Code that compares headings must allow for whole turns.
TEST(TopDownCarModel, StraightMoveKeepsAnUnwrappedHeading) {
    const CarPose moved = TopDownCarModel::Move(PoseAt(1.0f, 2.0f, 7.0f), 3.0f, 0.0f);
    EXPECT_EQ(moved.Heading, 7.0f);
    EXPECT_NEAR(moved.Rear.x, 1.0f + 3.0f * std::cos(7.0f), 1e-5f);
    EXPECT_NEAR(moved.Rear.y, 2.0f + 3.0f * std::sin(7.0f), 1e-5f);
}

TEST(TopDownCarModel, CurvedMovesWrapTheHeadingAndDriveBackAlongTheArc) {
    struct Case {
        float heading, distance, steer;
    };
    const Case cases[] = {
        {0.0f, 30.0f, 34.0f}, {3.0f, 2.0f, 34.0f},    {-3.0f, -2.5f, 34.0f},
        {7.0f, 0.7f, -34.0f}, {-6.5f, 12.0f, -20.0f}, {Pi, 0.7f, 0.01f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.heading << " " << c.distance << " " << c.steer);
        const CarPose start = PoseAt(-3.0f, 3.2f, c.heading, TopDownVehicleKind::Truck);
        const CarPose there = TopDownCarModel::Move(start, c.distance, c.steer);
        EXPECT_GE(there.Heading, -Pi);
        EXPECT_LE(there.Heading, Pi);
        // The same steer with the distance negated runs back over the same arc. Negating the steer
        // as well would follow a different circle.
        const CarPose back = TopDownCarModel::Move(there, -c.distance, c.steer);
        EXPECT_NEAR(back.Rear.x, start.Rear.x, 2e-4f);
        EXPECT_NEAR(back.Rear.y, start.Rear.y, 2e-4f);
        // Wrapping can leave the two headings a full turn apart: 7.0 comes back as about 0.717.
        // The remainder removes that turn before comparing.
        EXPECT_NEAR(std::remainder(back.Heading - start.Heading, 2.0f * Pi), 0.0f, 1e-4f);
    }
}

TEST(TopDownCarModel, FullLockTurnRadiusFollowsTheWheelbase) {
    struct Case {
        TopDownVehicleKind kind;
        float radius;
    };
    // wheelbase / tan 34 degrees: the bus cannot swing between the inner lanes in one sweep.
    const Case cases[] = {{TopDownVehicleKind::Hatchback, 3.706f},
                          {TopDownVehicleKind::Bus, 8.006f}};
    for (const Case& c : cases) {
        const CarPose start = PoseAt(0.0f, 0.0f, 0.0f, c.kind);
        // Half a circle is Pi times the radius and ends one diameter to the side: 7.412 m for the
        // hatchback, about 16 m for the bus.
        const CarPose half = TopDownCarModel::Move(start, Pi * c.radius, 34.0f);
        EXPECT_NEAR(half.Rear.x, 0.0f, 0.01f);
        EXPECT_NEAR(half.Rear.y, 2.0f * c.radius, 0.01f);
        // Pi and -Pi are the same direction, and rounding decides which of them the wrap returns.
        EXPECT_NEAR(std::fabs(half.Heading), Pi, 0.001f);
    }
}

TEST(TopDownCarModel, QueueStopLeavesTheLineClearance) {
    // Returned as a positive distance from the gap centre: 5.05 clearance + 1.15 offset + 2.2 half
    // length gives 8.4.
    EXPECT_FLOAT_EQ(TopDownCarModel::QueueStopRear(TopDownVehicleKind::Hatchback), 8.4f);
    // The bus's front bumper stands 5.05 m short of the gap centre, like every kind's.
    const float busRear = TopDownCarModel::QueueStopRear(TopDownVehicleKind::Bus);
    // Takes the bus's centre offset of 2.6 and half length of 4.6 off the rear distance, which
    // leaves the clearance in front of the bumper.
    EXPECT_NEAR(busRear - 2.6f - 4.6f, 5.05f, 1e-5f);
}

TEST(TopDownCarModel, TouchingBodiesDoNotOverlapButAnyMarginMakesThem) {
    const CarPose a = PoseAt(0.0f, 3.2f, 0.0f);
    const CarPose bumperToBumper = PoseAt(4.4f, 3.2f, 0.0f);
    // One body length apart, the rectangles share an edge and no area. Counting that as overlap
    // would make cars standing bumper to bumper collide.
    EXPECT_FALSE(TopDownCarModel::Overlaps(a, bumperToBumper, 0.0f));
    EXPECT_TRUE(TopDownCarModel::Overlaps(a, bumperToBumper, 0.01f));
    EXPECT_TRUE(TopDownCarModel::Overlaps(a, PoseAt(4.39f, 3.2f, 0.0f), 0.0f));
    const CarPose nextLane = PoseAt(0.0f, 6.6f, 0.0f);
    // Lanes 3.4 apart less a width of 1.8 leave 1.6 m, well over the margin.
    EXPECT_FALSE(TopDownCarModel::Overlaps(a, nextLane, 0.3f));
    // Crossed at right angles: only the separating side axes tell them apart.
    const CarPose across = PoseAt(1.15f, 3.2f + 0.9f + 1.15f + 1.0f, Pi / 2.0f);
    EXPECT_FALSE(TopDownCarModel::Overlaps(a, across, 0.0f));
    // The first body ends at y 4.1 and the crossing one begins at 5.2. The gap is 1.1 m, so a
    // margin of 1.2 closes it.
    EXPECT_TRUE(TopDownCarModel::Overlaps(a, across, 1.2f));
}

TEST(TopDownCarModel, PedestrianIsTheDistanceToTheBodyRectangle) {
    const CarPose car = PoseAt(0.0f, 0.0f, 0.0f);  // centre (1.15, 0), body x -1.05 .. 3.35
    EXPECT_TRUE(TopDownCarModel::HitsPedestrian(car, {3.5f, 0.0f}, 0.28f));
    EXPECT_FALSE(TopDownCarModel::HitsPedestrian(car, {3.35f + 0.29f, 0.0f}, 0.28f));
    // The corner is at (3.35, 0.9), 0.2 away on both axes, or 0.283 in a straight line, just over
    // the radius. Widening the rectangle by the radius would wrongly report a hit here.
    EXPECT_FALSE(TopDownCarModel::HitsPedestrian(car, {3.55f, 1.1f}, 0.28f));  // past the corner
    EXPECT_TRUE(TopDownCarModel::HitsPedestrian(car, {3.45f, 1.0f}, 0.28f));
}

TEST(TopDownCarModel, LaneCarsOfEveryKindStayOnTheRoad) {
    for (int k = 0; k < 4; ++k) {
        const auto kind = static_cast<TopDownVehicleKind>(k);
        for (const float y : {3.2f, 6.6f}) {
            EXPECT_FALSE(TopDownCarModel::HitsRoad(PoseAt(-20.0f, y, 0.0f, kind), 0.08f));
            // Traffic towards negative x uses the lanes with negative y, so the mirrored pose
            // needs both the sign and the heading turned.
            EXPECT_FALSE(TopDownCarModel::HitsRoad(PoseAt(20.0f, -y, Pi, kind), 0.08f));
        }
    }
    // The body reaches y 8.7, over the outer edge.
    EXPECT_TRUE(TopDownCarModel::HitsRoad(PoseAt(0.0f, 7.8f, 0.0f), 0.0f));
}

TEST(TopDownCarModel, ACarOverTheMedianHitsItUnlessWhollyInTheGap) {
    struct Case {
        float centreX;
        bool hits;
    };
    // Centre y 1.8: the body reaches down to y 0.9, inside the strips' 1.05.
    const Case cases[] = {{0.0f, false},   {3.79f, false}, {3.81f, true},
                          {-3.79f, false}, {-3.81f, true}, {-20.0f, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.centreX);
        // Converts the wanted centre into the rear point that a pose is made from.
        const CarPose car = PoseAt(c.centreX - 1.15f, 1.8f, 0.0f);
        EXPECT_EQ(TopDownCarModel::HitsRoad(car, 0.0f), c.hits);
    }
}

// A bad value, above or below the range, still gets usable dimensions, so geometry code needs no
// check of its own; CanTurn is what keeps such a car out of a turn.
TEST(TopDownVehicleCatalog, ValuesOutsideTheKindsReadAsTheHatchbackButCannotTurn) {
    for (const int value : {7, -1}) {
        const auto kind = static_cast<TopDownVehicleKind>(value);
        EXPECT_EQ(TopDownVehicleCatalog::Get(kind).Length, 4.4f);
        EXPECT_EQ(TopDownVehicleCatalog::Get(kind).Wheelbase, 2.5f);
        EXPECT_EQ(TopDownVehicleCatalog::DisplayName(kind), "Mobil");
        EXPECT_FALSE(TopDownVehicleCatalog::CanTurn(kind));
    }
    EXPECT_EQ(TopDownVehicleCatalog::DisplayName(TopDownVehicleKind::Truck), "Truk");
    EXPECT_EQ(TopDownVehicleCatalog::Get(TopDownVehicleKind::Bus).CenterOffset, 2.6f);
    EXPECT_TRUE(TopDownVehicleCatalog::CanTurn(TopDownVehicleKind::Bus));
}

}  // namespace
}  // namespace kv
