// Long seeded runs of the whole road with the player wandering and whistling at random: the
// model must never crash, never let two cars or a car and the road overlap, and repeat itself
// exactly for the same seed.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "game/street_jobs/uturn/TopDownCarModel.h"
#include "game/street_jobs/uturn/TopDownTrafficRandom.h"
#include "game/street_jobs/uturn/TopDownTrafficSimulation.h"
#include "tests/game/street_jobs/uturn/UTurnTestSupport.h"

namespace kv {
namespace {

// One game hour is 150 seconds of the model (the game clock runs 24 times faster).
constexpr float GameHour = 150.0f;

struct CarSnapshot {
    std::int32_t id;
    TopDownVehicleKind kind;
    float x, y, heading, speed;
    CarManeuver state;
    bool operator==(const CarSnapshot&) const = default;
};

struct RunReport {
    std::vector<CarSnapshot> cars;
    std::int32_t turns = 0;
    std::int32_t hits = 0;
    std::string firstFault;
};

std::string Describe(const TopDownCar& car) {
    return std::to_string(car.Id) + " at (" + std::to_string(car.Pose.Rear.x) + ", " +
           std::to_string(car.Pose.Rear.y) + ")";
}

void CheckRoad(const TopDownTrafficSimulation& sim, float clock, RunReport& report) {
    if (!report.firstFault.empty())
        return;
    const TopDownCarList& cars = sim.Cars();
    for (std::size_t i = 0; i < cars.size(); ++i) {
        if (TopDownCarModel::HitsRoad(cars[i]->Pose, 0.0f)) {
            report.firstFault = "t " + std::to_string(clock) + ": car " + Describe(*cars[i]) +
                                " on the median or off the road";
            return;
        }
        for (std::size_t j = i + 1; j < cars.size(); ++j)
            if (TopDownCarModel::Overlaps(cars[i]->Pose, cars[j]->Pose, 0.0f)) {
                report.firstFault = "t " + std::to_string(clock) + ": cars " + Describe(*cars[i]) +
                                    " and " + Describe(*cars[j]) + " overlap";
                return;
            }
    }
}

// The scene's part: the player placed every frame, moved to a random spot every few seconds,
// sometimes off the road, sometimes whistling; knocked down, he is away for two seconds.
RunReport RunRoad(std::uint64_t seed, float seconds) {
    TopDownTrafficSimulation sim(true, seed);
    TopDownTrafficRandom player(seed ^ 0x5EEDull);
    std::optional<TopDownVector> spot;
    float knockedDown = 0.0f;
    RunReport report;
    sim.PlayerHit.Subscribe([&](TopDownCar&, float, TopDownVector) { knockedDown = 2.0f; });
    float nextMove = 0.0f;
    for (float clock = 0.0f; clock < seconds; clock += 0.02f) {
        if (clock >= nextMove) {
            nextMove = clock + 2.0f + static_cast<float>(player.NextDouble()) * 6.0f;
            const bool away = player.NextInt(5) == 0;
            spot = away ? std::nullopt
                        : std::optional<TopDownVector>(
                              TopDownVector{static_cast<float>(player.NextDouble() * 40.0 - 20.0),
                                            static_cast<float>(player.NextDouble() * 17.0 - 8.5)});
            if (player.NextInt(3) == 0)
                sim.BlowWhistle();
        }
        knockedDown = std::max(0.0f, knockedDown - 0.02f);
        sim.SetPlayerObstacle(knockedDown > 0.0f ? std::nullopt : spot, 0.28f);
        sim.Advance(0.02f);
        CheckRoad(sim, clock, report);
    }
    for (const auto& car : sim.Cars())
        report.cars.push_back({car->Id, car->Pose.Kind, car->Pose.Rear.x, car->Pose.Rear.y,
                               car->Pose.Heading, car->Speed, car->State});
    report.turns = sim.CompletedTurns();
    report.hits = sim.PlayerHitCount();
    return report;
}

TEST(TopDownTrafficInvariant, HoursOfTrafficNeverOverlapAndKeepTurning) {
    const RunReport report = RunRoad(20261101, 2.0f * GameHour);
    EXPECT_EQ(report.firstFault, "");
    // Dense through traffic leaves few windows for a turn without the whistle's help, but the
    // queue keeps moving: plans are found, or retried until one is.
    EXPECT_GE(report.turns, 3);
    EXPECT_GT(report.hits, 0);
    EXPECT_FALSE(report.cars.empty());
}

TEST(TopDownTrafficInvariant, TheSameSeedGivesTheSameRoad) {
    const RunReport a = RunRoad(7, GameHour / 2.0f);
    const RunReport b = RunRoad(7, GameHour / 2.0f);
    EXPECT_EQ(a.cars, b.cars);
    EXPECT_EQ(a.turns, b.turns);
    EXPECT_EQ(a.hits, b.hits);
    const RunReport other = RunRoad(8, GameHour / 2.0f);
    EXPECT_NE(a.cars, other.cars);
}

// Every queue stop a populated road starts from, with the other queued cars in place and the
// player anywhere near the gap: a reservation is found, or the model keeps retrying.
TEST(TopDownTrafficInvariant, EveryPopulatedQueueStopTurnsOrRetries) {
    TopDownTrafficRandom draw(3);
    for (int round = 0; round < 12; ++round) {
        SCOPED_TRACE(round);
        TopDownTrafficSimulation sim(true, 100 + static_cast<std::uint64_t>(round));
        sim.SpawnTraffic = false;
        const TopDownVector player{static_cast<float>(draw.NextDouble() * 16.0 - 8.0),
                                   static_cast<float>(draw.NextDouble() * 12.0 - 6.0)};
        const bool playerAway = round % 3 == 0;
        RunReport report;
        for (float t = 0.0f; t < 60.0f; t += 0.02f) {
            sim.SetPlayerObstacle(playerAway ? std::nullopt : std::optional(player), 0.28f);
            sim.Advance(0.02f);
            // A turning car always drives a reserved path.
            EXPECT_EQ(sim.TurningCar() != nullptr, sim.ReservedPath().has_value());
            CheckRoad(sim, t, report);
        }
        EXPECT_EQ(report.firstFault, "");
        if (playerAway) {
            EXPECT_GE(sim.CompletedTurns(), 2);
        }
    }
}

}  // namespace
}  // namespace kv
