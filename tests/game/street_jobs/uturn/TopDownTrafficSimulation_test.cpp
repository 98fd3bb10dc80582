/*
 * Drives the traffic simulation through its public calls, from the populated start to a jammed
 * lane, and reads back car states, counters and events. Two fixtures put a car in the lane at y
 * 6.6 with the player ahead of it at x = 0: one uses the horn to measure sub-steps, the other
 * times how long a whistled truck waits before it drives on. Both subscribe handlers that capture
 * the fixture itself, so neither may be copied or moved once built. A hit takes the player off the
 * road, so cases that need him there longer place him again before each advance.
 */
#include "game/street_jobs/uturn/TopDownTrafficSimulation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>
#include <vector>

#include "tests/game/street_jobs/uturn/UTurnTestSupport.h"

namespace kv {
namespace {

using uturn_test::EmptyRoad;
using uturn_test::RunUntil;

// Ids count from 1 in the order the cars are added, so index 0 holds Id 1 and index 11 holds Id
// 12. The total is 2 x (4 + 2) = 12, of which the 2 x 2 through cars count as spawned.
TEST(TopDownTrafficSimulation, APopulatedRoadStartsWithFourQueuedAndTwoThroughEachWay) {
    const TopDownTrafficSimulation sim(true, uturn_test::Seed);
    ASSERT_EQ(sim.Cars().size(), 12u);
    const TopDownCar& first = *sim.Cars()[0];
    EXPECT_EQ(first.Id, 1);
    EXPECT_TRUE(first.WantsTurn);
    EXPECT_EQ(first.Pose.Kind, TopDownVehicleKind::Hatchback);
    EXPECT_FLOAT_EQ(first.Pose.Rear.x, -8.4f);
    EXPECT_FLOAT_EQ(first.Pose.Rear.y, 3.2f);
    // The sum walks back from the hatchback's rear point: 8.4 + 1.05 = 9.45 is its back bumper,
    // 11.45 the minivan's front bumper, and 1.25 + 2.4 further back, at 15.1, lies the minivan's
    // own rear point.
    const TopDownCar& minivan = *sim.Cars()[1];
    // 2 m between the hatchback's back bumper and the minivan's front bumper.
    EXPECT_NEAR(minivan.Pose.Rear.x, -(8.4f + 1.05f + 2.0f + 1.25f + 2.4f), 1e-4f);
    const TopDownCar& lastThrough = *sim.Cars()[11];
    EXPECT_EQ(lastThrough.Id, 12);
    EXPECT_EQ(lastThrough.Direction, -1);
    EXPECT_FALSE(lastThrough.WantsTurn);
    EXPECT_EQ(lastThrough.Pose.Kind, TopDownVehicleKind::Truck);
    EXPECT_FLOAT_EQ(lastThrough.Pose.Rear.x, 33.0f);
    EXPECT_GE(lastThrough.Speed, 15.0f);
    EXPECT_LE(lastThrough.Speed, 17.0f);
    EXPECT_EQ(sim.ThroughSpawnCount(), 4);
}

TEST(TopDownTrafficSimulation, AddRefusesAKindOutsideTheFour) {
    TopDownTrafficSimulation sim = EmptyRoad();
    try {
        sim.Add(1, true, -20.0f, static_cast<TopDownVehicleKind>(7));
        FAIL() << "no error";
    } catch (const std::invalid_argument& error) {
        EXPECT_STREQ(error.what(), "Unknown vehicle kind.");
    }
    // The refusal must come before the car joins the list, or a car of no known size would stay on
    // the road.
    EXPECT_TRUE(sim.Cars().empty());
}

TEST(TopDownTrafficSimulation, TheKindDrawFollowsTheCityMix) {
    struct Case {
        int r;
        TopDownVehicleKind kind;
    };
    // Each pair holds the first and last draw of one kind's band, so a shifted boundary fails at
    // its edge: 0-39, 40-64, 65-84 and 85-99 give 40, 25, 20 and 15 draws out of 100.
    const Case cases[] = {{0, TopDownVehicleKind::Hatchback}, {39, TopDownVehicleKind::Hatchback},
                          {40, TopDownVehicleKind::Minivan},  {64, TopDownVehicleKind::Minivan},
                          {65, TopDownVehicleKind::Truck},    {84, TopDownVehicleKind::Truck},
                          {85, TopDownVehicleKind::Bus},      {99, TopDownVehicleKind::Bus}};
    for (const Case& c : cases)
        EXPECT_EQ(TopDownTrafficSimulation::KindForDraw(c.r), c.kind) << c.r;
}

// One car held standing, whose horn timer is primed to sound in every sub-step: the timer
// left after each horn is that sub-step's length.
struct SubStepProbe {
    TopDownTrafficSimulation sim = EmptyRoad();
    std::vector<double> steps;
    std::vector<float> whistleAtHorn;

    SubStepProbe() {
        sim.SetPlayerObstacle(TopDownVector{0.0f, 6.6f}, 0.28f);
        TopDownCar& car = sim.Add(1, false, -8.0f, TopDownVehicleKind::Hatchback);
        car.Speed = car.SignedSpeed = 0.0f;
        car.WaitingForPlayer = true;
        sim.HornRequested.Subscribe([this](TopDownCar& c) {
            // The timer counts up, and a horn takes 10 s off it but keeps the overshoot: primed at
            // 10, a 0.02 s sub-step brings it to 10.02 and leaves 0.02 to record.
            steps.push_back(c.HornWaitSeconds);
            whistleAtHorn.push_back(sim.WhistleRemaining());
            c.HornWaitSeconds = 10.0;
        });
        car.HornWaitSeconds = 10.0;
    }
};

// A sub-step is at most 0.02 s, so 0.05 s splits into 0.02, 0.02 and 0.01. With 0.013 s of whistle
// left the first cut falls there instead, giving 0.013, 0.02 and 0.017, and no sub-step is partly
// whistled.
TEST(TopDownTrafficSimulation, AdvanceCutsSubStepsAtTheWhistlesEnd) {
    SubStepProbe plain;
    plain.sim.Advance(0.05f);
    ASSERT_EQ(plain.steps.size(), 3u);
    EXPECT_NEAR(plain.steps[0], 0.02, 1e-6);
    EXPECT_NEAR(plain.steps[1], 0.02, 1e-6);
    EXPECT_NEAR(plain.steps[2], 0.01, 1e-6);

    SubStepProbe whistled;
    whistled.sim.BlowWhistle();
    whistled.sim.Advance(4.987f);
    // The long advance has sounded the horn in each of its own sub-steps; those records must go,
    // so that index 0 below is the first piece of the next advance.
    whistled.steps.clear();
    whistled.whistleAtHorn.clear();
    // Read back rather than written as 0.013, because many float subtractions have rounded it; the
    // lengths below are compared to within 1e-6.
    const float left = whistled.sim.WhistleRemaining();
    EXPECT_NEAR(left, 0.013f, 1e-4f);
    whistled.sim.Advance(0.05f);
    ASSERT_EQ(whistled.steps.size(), 3u);
    EXPECT_NEAR(whistled.steps[0], left, 1e-6);
    EXPECT_NEAR(whistled.steps[1], 0.02, 1e-6);
    EXPECT_NEAR(whistled.steps[2], 0.05 - left - 0.02, 1e-6);
    EXPECT_EQ(whistled.whistleAtHorn[1], 0.0f);
    EXPECT_EQ(whistled.sim.WhistleRemaining(), 0.0f);
    EXPECT_FALSE(whistled.sim.WhistleActive());
}

// An ignored duration runs no sub-step at all, which the probe would betray with a horn. Half a
// microsecond is positive, yet it counts as nothing too.
TEST(TopDownTrafficSimulation, DurationsThatAreNotPositiveAndFiniteAreIgnored) {
    SubStepProbe probe;
    for (const float bad : {0.0f, -1.0f, 0.0000005f, std::numeric_limits<float>::quiet_NaN(),
                            std::numeric_limits<float>::infinity()})
        probe.sim.Advance(bad);
    EXPECT_TRUE(probe.steps.empty());
}

// The whistled truck: stops short of the player, keeps waiting, horns, then forces past.
struct HeldTruck {
    TopDownTrafficSimulation sim = EmptyRoad();
    float clock = 0.0f;
    // Negative until the truck first drops below 0.1; from then on it is the clock reading that
    // horns and hits are measured from.
    float standing = -1.0f;
    std::vector<float> horns;
    std::vector<float> hits;
    float hitSpeed = 0.0f;
    TopDownVector hitDirection;

    HeldTruck() {
        sim.SetPlayerObstacle(TopDownVector{0.0f, 6.6f}, 0.28f);
        sim.Add(1, false, -40.0f, TopDownVehicleKind::Truck);
        sim.HornRequested.Subscribe([this](TopDownCar&) { horns.push_back(clock - standing); });
        sim.PlayerHit.Subscribe([this](TopDownCar&, float speed, TopDownVector direction) {
            hits.push_back(clock - standing);
            hitSpeed = speed;
            hitDirection = direction;
        });
        sim.BlowWhistle();
    }
    const TopDownCar& Truck() const { return *sim.Cars().front(); }
    void Frame() {
        // The clock moves before the advance, so a handler that fires inside it stamps the end of
        // the frame, the same moment that standing is taken from.
        clock += 0.02f;
        // As the scene does: the player is placed anew before every advance.
        if (hits.empty())
            sim.SetPlayerObstacle(TopDownVector{0.0f, 6.6f}, 0.28f);
        sim.Advance(0.02f);
        if (standing < 0.0f && Truck().Speed < 0.1f)
            standing = clock;
    }
};

// The first 5.5 s outlast the 5 s whistle, so the truck is by then held by its own waiting and not
// by the whistle. It horns after 10, 20 and 30 s of standing, and drives on only after the last.
TEST(TopDownTrafficSimulation, AWhistledCarStopsWaitsThenForcesPastAPlayerWhoStays) {
    HeldTruck road;
    while (road.clock < 5.5f)
        road.Frame();
    const TopDownCar& truck = road.Truck();
    ASSERT_GE(road.standing, 0.0f);
    EXPECT_FALSE(road.sim.WhistleActive());
    EXPECT_EQ(truck.Speed, 0.0f);
    EXPECT_TRUE(truck.WaitingForPlayer);
    EXPECT_TRUE(truck.BlockedByPlayer);
    EXPECT_EQ(road.sim.PlayerStopCount(), 1);
    // Half the truck's length, 3.8, ahead of its centre is the front bumper. It has to stand short
    // of the player's near edge at -0.28, but no more than 4.5 m from his centre.
    const float front = truck.Pose.Center().x + 3.8f;
    EXPECT_LT(front, -0.28f);
    EXPECT_GT(front, -4.5f);
    while (road.hits.empty() && road.clock < 45.0f)
        road.Frame();
    ASSERT_EQ(road.hits.size(), 1u);
    EXPECT_GT(road.hits[0], 30.0f);
    EXPECT_LT(road.hits[0], 32.5f);
    EXPECT_GT(road.hitSpeed, 1.0f);
    EXPECT_NEAR(road.hitDirection.x, 1.0f, 1e-4f);
    EXPECT_EQ(road.sim.PlayerHitCount(), 1);
    EXPECT_FALSE(road.sim.PlayerObstacle().has_value());
    ASSERT_GE(road.horns.size(), 3u);
    EXPECT_NEAR(road.horns[0], 10.0f, 0.05f);
    EXPECT_NEAR(road.horns[1], 20.0f, 0.05f);
    EXPECT_NEAR(road.horns[2], 30.0f, 0.05f);
}

TEST(TopDownTrafficSimulation, APlayerWhoLeavesReleasesTheWaitingCar) {
    HeldTruck road;
    while (road.clock < 6.0f)
        road.Frame();
    ASSERT_TRUE(road.Truck().WaitingForPlayer);
    // At y 3.0 he is 3.6 m off the lane's centre line. The simulation is advanced directly,
    // because Frame would put him back in front of the truck.
    road.sim.SetPlayerObstacle(TopDownVector{0.0f, 3.0f}, 0.28f);
    road.sim.Advance(1.0f);
    EXPECT_FALSE(road.Truck().WaitingForPlayer);
    EXPECT_GT(road.Truck().Speed, 1.5f);
    EXPECT_TRUE(road.hits.empty());
}

// Placed once, the player is gone after the first hit, so the second car finds nobody during the
// rest of the 3 s.
TEST(TopDownTrafficSimulation, OnlyOneCarHitsThePlayerInOneAdvance) {
    TopDownTrafficSimulation sim = EmptyRoad();
    sim.Add(1, false, -20.0f, TopDownVehicleKind::Hatchback);
    sim.Add(1, false, -35.0f, TopDownVehicleKind::Hatchback);
    std::vector<std::int32_t> hitters;
    sim.PlayerHit.Subscribe(
        [&](TopDownCar& car, float, TopDownVector) { hitters.push_back(car.Id); });
    sim.SetPlayerObstacle(TopDownVector{0.0f, 6.6f}, 0.28f);
    sim.Advance(3.0f);
    EXPECT_EQ(hitters, std::vector<std::int32_t>{1});
    EXPECT_EQ(sim.PlayerHitCount(), 1);

    // Placed again every frame, as the scene does, the second car reaches him too.
    TopDownTrafficSimulation framed = EmptyRoad();
    framed.Add(1, false, -20.0f, TopDownVehicleKind::Hatchback);
    framed.Add(1, false, -35.0f, TopDownVehicleKind::Hatchback);
    for (int frame = 0; frame < 150; ++frame) {
        framed.SetPlayerObstacle(TopDownVector{0.0f, 6.6f}, 0.28f);
        framed.Advance(0.02f);
    }
    EXPECT_GE(framed.PlayerHitCount(), 2);
}

// All three cars start far beyond the gap in their own direction of travel, -80 being far along
// for direction -1. Only the through car is dropped; one still waiting to turn stays, however far
// out.
TEST(TopDownTrafficSimulation, ATurningLaneCarThatHasNotTurnedIsNeverRemoved) {
    TopDownTrafficSimulation sim = EmptyRoad();
    sim.Add(1, true, 50.0f, TopDownVehicleKind::Bus);
    sim.Add(1, false, 50.0f, TopDownVehicleKind::Hatchback);
    sim.Add(-1, true, -80.0f, TopDownVehicleKind::Minivan);
    sim.Advance(2.0f);
    ASSERT_EQ(sim.Cars().size(), 2u);
    EXPECT_TRUE(sim.Cars()[0]->WantsTurn);
    EXPECT_TRUE(sim.Cars()[1]->WantsTurn);
}

TEST(TopDownTrafficSimulation, AJammedLanePausesItsSpawningAndResumesAfterADelay) {
    TopDownTrafficSimulation sim(false, uturn_test::Seed);
    sim.Add(1, false, -25.0f, TopDownVehicleKind::Truck);
    sim.Add(1, false, -40.0f, TopDownVehicleKind::Truck);
    sim.SetPlayerObstacle(TopDownVector{0.0f, 6.6f}, 0.28f);
    sim.BlowWhistle();
    RunUntil(sim, 10.0f, [&] { return sim.IsThroughSpawnPaused(1); });
    ASSERT_TRUE(sim.IsThroughSpawnPaused(1));
    // Taken once the pause has begun, so any later rise is a spawn that the pause should have held
    // back.
    const std::int32_t spawned = sim.ThroughSpawned(1);
    // Ten seconds of holding outlast the whistle, so the pause has to rest on the jam itself.
    for (int frame = 0; frame < 500; ++frame) {
        sim.SetPlayerObstacle(TopDownVector{0.0f, 6.6f}, 0.28f);
        sim.Advance(0.02f);
    }
    EXPECT_TRUE(sim.IsThroughSpawnPaused(1));
    EXPECT_EQ(sim.ThroughSpawned(1), spawned);

    sim.SetPlayerObstacle(std::nullopt, 0.28f);
    const float cleared = RunUntil(sim, 10.0f, [&] { return !sim.IsThroughSpawnPaused(1); });
    ASSERT_FALSE(sim.IsThroughSpawnPaused(1));
    // Timed from the end of the pause, not from the player's leaving. The delay is 1 to 2 s, and
    // the bounds allow one 0.02 s step either way.
    const float delay = RunUntil(sim, 5.0f, [&] { return sim.ThroughSpawned(1) > spawned; });
    EXPECT_LT(cleared, 3.0f);
    EXPECT_GE(delay, 0.98f);
    EXPECT_LE(delay, 2.02f);
}

}  // namespace
}  // namespace kv
