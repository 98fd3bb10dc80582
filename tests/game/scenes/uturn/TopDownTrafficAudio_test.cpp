/*
 * Checks the traffic sound rules as plain functions of the cars, with no sound played: which one
 * car sustains its horn, and how pitch and volume follow speed, screen position and kind. Blocking
 * times and speeds are set by hand, so no simulation step has to run.
 */
#include "game/scenes/uturn/TopDownTrafficAudio.h"

#include <gtest/gtest.h>

#include "tests/game/street_jobs/uturn/UTurnTestSupport.h"

namespace kv {
namespace {

TEST(TopDownTrafficAudio, OnlyTheFirstHeldCarOnScreenSustainsTheHorn) {
    TopDownTrafficSimulation sim = uturn_test::EmptyRoad();
    TopDownCar& first = sim.Add(1, false, -30.0f, TopDownVehicleKind::Bus);
    TopDownCar& second = sim.Add(-1, false, 20.0f, TopDownVehicleKind::Truck);
    TopDownCar& third = sim.Add(-1, false, 40.0f, TopDownVehicleKind::Minivan);
    const auto all = [](const TopDownCar&) { return true; };
    // 0 means that no car sustains the horn.
    EXPECT_EQ(TopDownTrafficAudio::SustainedHornCar(sim.Cars(), all), 0);
    second.PlayerBlockSeconds = 25.0;
    third.PlayerBlockSeconds = 27.0;
    // List order decides: the third car has been blocked longer, but the second comes first among
    // those at 25 seconds.
    EXPECT_EQ(TopDownTrafficAudio::SustainedHornCar(sim.Cars(), all), second.Id);
    // A hair under 25 still counts, so a rounding error does not delay the horn.
    first.PlayerBlockSeconds = 24.999999;
    EXPECT_EQ(TopDownTrafficAudio::SustainedHornCar(sim.Cars(), all), first.Id);
    const auto notFirst = [&first](const TopDownCar& car) { return &car != &first; };
    EXPECT_EQ(TopDownTrafficAudio::SustainedHornCar(sim.Cars(), notFirst), second.Id);
}

TEST(TopDownTrafficAudio, AStandingCarMidScreenIdlesAtPitchOneAndAFifthOfTheVolume) {
    TopDownTrafficSimulation sim = uturn_test::EmptyRoad();
    TopDownCar& car = sim.Add(1, false, 0.0f, TopDownVehicleKind::Hatchback);
    car.Cruise = 16.0f;
    car.Speed = 0.0f;
    EXPECT_FLOAT_EQ(TopDownTrafficAudio::EnginePitch(car), 1.0f);
    // The second argument is the place on the screen: 0.5 is the middle, and at 0 the car is
    // silent.
    EXPECT_FLOAT_EQ(TopDownTrafficAudio::EngineVolume(car, 0.5f), 0.2f);
    EXPECT_FLOAT_EQ(TopDownTrafficAudio::EngineVolume(car, 0.0f), 0.0f);
    car.Speed = 16.0f;
    EXPECT_FLOAT_EQ(TopDownTrafficAudio::EnginePitch(car), 3.0f);
    EXPECT_FLOAT_EQ(TopDownTrafficAudio::EngineVolume(car, 0.5f), 0.5f);
    EXPECT_FLOAT_EQ(TopDownTrafficAudio::HornPitch(TopDownVehicleKind::Bus), 0.75f);
    EXPECT_FLOAT_EQ(TopDownTrafficAudio::HornPitch(TopDownVehicleKind::Truck), 0.85f);
    EXPECT_FLOAT_EQ(TopDownTrafficAudio::HornPitch(TopDownVehicleKind::Minivan), 1.0f);
}

}  // namespace
}  // namespace kv
