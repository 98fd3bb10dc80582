#include "game/street_jobs/uturn/TopDownPlayerSpace.h"

#include <gtest/gtest.h>

#include "tests/game/street_jobs/uturn/UTurnTestSupport.h"

namespace kv {
namespace {

constexpr float kRadius = 0.28f;

// A hatchback standing in the outer lane of direction +1, its centre at x = 0.
TopDownCar& StandingHatchback(TopDownTrafficSimulation& sim) {
    const float rear = -TopDownVehicleCatalog::Get(TopDownVehicleKind::Hatchback).CenterOffset;
    TopDownCar& car = sim.Add(1, false, rear, TopDownVehicleKind::Hatchback);
    car.Speed = 0.0f;
    car.SignedSpeed = 0.0f;
    return car;
}

TEST(TopDownPlayerSpace, WalkingIntoACarsSideStopsJustOutsideAndSlides) {
    TopDownTrafficSimulation sim = uturn_test::EmptyRoad();
    StandingHatchback(sim);
    // The grown outline's near side lies at 6.6 - 0.9 - 0.28 = 5.42; he walks up and along.
    const TopDownVector from{0.0f, 5.0f};
    const TopDownVector moved =
        TopDownPlayerSpace::ConstrainMovement(sim.Cars(), from, {0.3f, 1.0f}, kRadius);
    EXPECT_NEAR(from.y + moved.y, 5.42f - TopDownPlayerSpace::Skin, 1e-4f);
    EXPECT_NEAR(moved.x, 0.3f, 1e-4f);
}

TEST(TopDownPlayerSpace, AMissOrAWayOutIsNotHeldBack) {
    TopDownTrafficSimulation sim = uturn_test::EmptyRoad();
    StandingHatchback(sim);
    struct Case {
        TopDownVector from, movement;
    };
    const Case cases[] = {
        {{0.0f, 6.6f}, {0.0f, -1.5f}},  // the car drove over him: he walks out
        {{0.0f, 4.0f}, {1.0f, 0.0f}},   // along the lane, clear of the car
        {{-5.0f, 6.6f}, {0.5f, 0.0f}},  // stops short of the car's rear
    };
    for (const Case& c : cases) {
        const TopDownVector moved =
            TopDownPlayerSpace::ConstrainMovement(sim.Cars(), c.from, c.movement, kRadius);
        EXPECT_NEAR(moved.x, c.movement.x, 1e-5f);
        EXPECT_NEAR(moved.y, c.movement.y, 1e-5f);
    }
}

TEST(TopDownPlayerSpace, SweepEntersByTheFaceItCrosses) {
    struct Case {
        TopDownVector p, step;
        bool hit;
        float time;
        TopDownVector normal;
    };
    const TopDownVector half{2.0f, 1.0f};
    const Case cases[] = {
        {{-4.0f, 0.0f}, {4.0f, 0.0f}, true, 0.5f, {-1.0f, 0.0f}},
        {{0.0f, 3.0f}, {0.0f, -4.0f}, true, 0.5f, {0.0f, 1.0f}},
        {{-4.0f, 3.0f}, {1.0f, 0.0f}, false, 0.0f, {}},  // beside it, never within y
        {{-4.0f, 0.0f}, {1.0f, 0.0f}, false, 0.0f, {}},  // too short to reach it
        {{0.0f, 0.0f}, {4.0f, 0.0f}, false, 0.0f, {}},   // starts inside
    };
    for (const Case& c : cases) {
        const auto hit = TopDownPlayerSpace::Sweep(c.p, c.step, half);
        ASSERT_EQ(hit.has_value(), c.hit);
        if (!hit)
            continue;
        EXPECT_NEAR(hit->time, c.time, 1e-6f);
        EXPECT_EQ(hit->normal, c.normal);
    }
}

TEST(TopDownPlayerSpace, TheMedianOutsideTheGapIsNeverSafe) {
    TopDownTrafficSimulation sim = uturn_test::EmptyRoad();
    EXPECT_FALSE(TopDownPlayerSpace::IsRecoveryAreaSafe(sim.Cars(), {10.0f, 0.0f}));
    EXPECT_FALSE(TopDownPlayerSpace::IsRecoveryAreaSafe(sim.Cars(), {-10.0f, 1.3f}));
    EXPECT_TRUE(TopDownPlayerSpace::IsRecoveryAreaSafe(sim.Cars(), {0.0f, 0.0f}));
}

TEST(TopDownPlayerSpace, ACarComingWithinTheNextMomentMakesTheSpotUnsafe) {
    TopDownTrafficSimulation sim = uturn_test::EmptyRoad();
    TopDownCar& car = sim.Add(1, false, -20.0f, TopDownVehicleKind::Hatchback);
    car.Speed = car.SignedSpeed = 15.0f;
    // In 1.25 s the car's front reaches 15 x 1.25 - 20 + 3.35 = 2.1 m: past x = 0, short of 3.
    EXPECT_FALSE(TopDownPlayerSpace::IsRecoveryAreaSafe(sim.Cars(), {0.0f, 6.6f}));
    EXPECT_TRUE(TopDownPlayerSpace::IsRecoveryAreaSafe(sim.Cars(), {3.6f, 6.6f}));
    EXPECT_TRUE(TopDownPlayerSpace::IsRecoveryAreaSafe(sim.Cars(), {0.0f, 4.0f}));
}

TEST(TopDownPlayerSpace, TheSearchTakesTheNearestSafeGridPoint) {
    TopDownTrafficSimulation sim = uturn_test::EmptyRoad();
    StandingHatchback(sim);
    const TopDownVector under{0.0f, 6.6f};
    const auto spot =
        TopDownPlayerSpace::FindSafeRecoveryPosition(sim.Cars(), under, {0, 0}, {10.85f, 10.85f});
    ASSERT_TRUE(spot.has_value());
    EXPECT_TRUE(TopDownPlayerSpace::IsRecoveryAreaSafe(sim.Cars(), *spot));
    // 0.9 half width + 0.7 clearance: the first row clear of the car lies 1.6 m off its side.
    EXPECT_GT(std::fabs(spot->y - 6.6f), 1.6f);
    EXPECT_LT(std::fabs(spot->y - 6.6f), 1.6f + TopDownPlayerSpace::GridStep);

    const TopDownVector clear{0.0f, 2.0f};
    EXPECT_EQ(TopDownPlayerSpace::FindSafeRecoveryPosition(sim.Cars(), clear, {}, {5, 5}), clear);
}

}  // namespace
}  // namespace kv
