/*
 * Checks what drivers in the U-turn can sense and how they brake for a player on foot. Advance
 * computes one braking step from speed, lane speed and gap, and the cases chain such steps to find
 * the speed at contact. The sensors place a car body at a pose, or along its planned controls, and
 * report what it touches as flags that can be combined. Through traffic is reported apart from
 * other vehicles, because a turning car has to give way to it.
 */
#include "game/street_jobs/uturn/TopDownManeuverSensors.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "game/street_jobs/uturn/TopDownPedestrianBraking.h"

namespace kv {
namespace {

// The returned reference stays good as more cars are added: the list holds owning pointers, so
// growing it does not move the cars. Ids start at 1 and follow the order of placing.
TopDownCar& PlaceCar(TopDownCarList& cars, float x, float y, float heading, bool wantsTurn) {
    auto car = std::make_unique<TopDownCar>();
    car->Id = static_cast<std::int32_t>(cars.size()) + 1;
    car->WantsTurn = wantsTurn;
    car->Pose = CarPose({x, y}, heading, TopDownVehicleKind::Hatchback);
    cars.push_back(std::move(car));
    return *cars.back();
}

// Drives the braking step after step, as a car does with the lane holding its speed.
float ImpactFrom(float gap, float speed) {
    for (int step = 0; step < 200; ++step) {
        // The current speed is passed as the lane speed too, so the lane does not push the car
        // faster again between steps.
        const auto r = TopDownPedestrianBraking::Advance(speed, speed, gap, 0.02f, true);
        // The second condition catches a car that reaches the player with no speed left, which
        // gives an impact of 0.
        if (r.ImpactSpeed > 0.0f || (gap <= r.Travel + 0.00001f))
            return r.ImpactSpeed;
        gap -= r.Travel;
        speed = r.EndSpeed;
        if (speed <= 0.0f)
            return 0.0f;
    }
    // Neither stopped nor arrived within 4 s. A negative speed cannot be mistaken for a real
    // result.
    return -1.0f;
}

TEST(TopDownPedestrianBraking, StepsOutsideTheZoneKeepTheLaneSpeed) {
    const auto r = TopDownPedestrianBraking::Advance(19.5f, 19.5f, 20.0f, 0.02f, true);
    EXPECT_FLOAT_EQ(r.EndSpeed, 19.5f);
    // 19.5 m/s for 0.02 s, with the player still too far off to brake for.
    EXPECT_FLOAT_EQ(r.Travel, 0.39f);
    EXPECT_EQ(r.ImpactSpeed, 0.0f);
}

TEST(TopDownPedestrianBraking, TheFastestCarStopsAtThePlayerFromNineMetres) {
    // At 21.125 m/s² the stopping distance is 19.5² / 42.25 = 9.0 m exactly. Starting 0.3 m later
    // leaves √(380.25 − 367.575), about 3.56 m/s.
    EXPECT_NEAR(ImpactFrom(9.0f, 19.5f), 0.0f, 0.05f);
    EXPECT_NEAR(ImpactFrom(8.7f, 19.5f), std::sqrt(19.5f * 19.5f - 2.0f * 21.125f * 8.7f), 0.05f);
    EXPECT_NEAR(ImpactFrom(8.7f, 19.5f), 3.6f, 0.1f);
}

TEST(TopDownPedestrianBraking, WithoutBrakingTheCarArrivesAtFullSpeed) {
    const auto r = TopDownPedestrianBraking::Advance(10.0f, 10.0f, 0.1f, 0.02f, false);
    // Travel is not cut at the player: the car covers 0.2 m although the gap was 0.1.
    EXPECT_FLOAT_EQ(r.Travel, 0.2f);
    EXPECT_FLOAT_EQ(r.ImpactSpeed, 10.0f);
    EXPECT_FLOAT_EQ(r.EndSpeed, 10.0f);
    // A step of no length must move nothing, even with the player this close.
    const auto none = TopDownPedestrianBraking::Advance(10.0f, 10.0f, 0.1f, 0.0f, false);
    EXPECT_EQ(none.Travel, 0.0f);
}

TEST(TopDownPedestrianBraking, ACarThatCanStopWithinTheStepStandsExactlyStill) {
    // A car that never reads 0 would never start waiting for the player.
    const auto r = TopDownPedestrianBraking::Advance(0.3f, 0.344f, 2.0f, 0.02f, true);
    EXPECT_EQ(r.EndSpeed, 0.0f);
}

// Ranges grow with body length relative to the 4.4 m hatchback. The bus at 9.2 m sees about 0.63 m
// when standing, the hatchback 0.3.
TEST(TopDownManeuverSensors, RangesScaleWithTheKind) {
    EXPECT_FLOAT_EQ(TopDownManeuverSensors::RangeForSpeed(0.0f, TopDownVehicleKind::Hatchback),
                    0.3f);
    EXPECT_NEAR(TopDownManeuverSensors::RangeForSpeed(0.0f, TopDownVehicleKind::Bus),
                0.3f * 9.2f / 4.4f, 1e-5f);
    EXPECT_NEAR(TopDownManeuverSensors::RangeForSpeed(0.0f, TopDownVehicleKind::Bus), 0.63f, 0.01f);
    EXPECT_NEAR(TopDownManeuverSensors::SideRangeFor(TopDownVehicleKind::Truck),
                0.225f * 7.6f / 4.4f, 1e-6f);
}

TEST(TopDownManeuverSensors, WithoutAPlanThePathIsClear) {
    TopDownCarList cars;
    TopDownCar& self = PlaceCar(cars, -8.4f, 3.2f, 0.0f, true);
    // Its rear bumper is at -2.05 and our front bumper at -5.05, so Front sees it 3.0 m ahead. It
    // wants to turn itself, hence Vehicle and not PriorityTraffic.
    PlaceCar(cars, -1.0f, 3.2f, 0.0f, true);
    const ManeuverSensorReading reading =
        TopDownManeuverSensors::Scan(self, cars, std::nullopt, 0.28f, 3.0f);
    EXPECT_EQ(reading.Path, ManeuverObstacle::None);
    // Infinity means no contact, so comparing it with any finite distance reads as free road.
    EXPECT_TRUE(std::isinf(reading.PathDistance));
    EXPECT_EQ(reading.Front, ManeuverObstacle::Vehicle);
    EXPECT_EQ(reading.Rear, ManeuverObstacle::None);
}

TEST(TopDownManeuverSensors, ThePathProbeStopsAtTheFirstContact) {
    TopDownCarList cars;
    TopDownCar& self = PlaceCar(cars, 0.0f, 3.2f, 0.0f, true);
    // Two legs of 0.7 m forward and one back, all with straight wheels. Contact comes in the
    // second leg, so the distance has to be summed over the legs.
    self.Plan = std::vector<TurnControl>{{0.0f, 0.7f}, {0.0f, 0.7f}, {0.0f, -0.7f}};
    // Its rear bumper 1.0 m ahead of our front bumper (at 3.35).
    PlaceCar(cars, 5.4f, 3.2f, 0.0f, false);
    const ManeuverSensorReading reading =
        TopDownManeuverSensors::Scan(self, cars, std::nullopt, 0.28f, 1.4f);
    EXPECT_EQ(reading.Path, ManeuverObstacle::PriorityTraffic);
    // The probe reports a little less than the real 1.0 m, which leaves the car room to stop
    // before touching.
    EXPECT_NEAR(reading.PathDistance, 0.9f, 0.11f);
    EXPECT_TRUE(reading.PriorityBlocked());
    EXPECT_FALSE(reading.OrdinaryBlocked());
}

TEST(TopDownManeuverSensors, AThroughCarGivesUpItsPriorityOnceItWaitsForThePlayer) {
    TopDownCarList cars;
    TopDownCar& self = PlaceCar(cars, 0.0f, 5.0f, 0.0f, true);
    // Lanes of 1.8 m wide bodies at y 5.0 and 6.6 overlap by 0.2 m, so the probe touches this car
    // from the start and only its state changes the answer.
    TopDownCar& through = PlaceCar(cars, 0.0f, 6.6f, 0.0f, false);
    through.Speed = 15.0f;
    const CarPose probe = self.Pose;
    // Passing self leaves the own car out; otherwise the probe would lie on top of it and report a
    // vehicle as well.
    EXPECT_EQ(TopDownManeuverSensors::At(probe, &self, cars, std::nullopt, 0.28f),
              ManeuverObstacle::PriorityTraffic);
    through.Speed = 0.0f;
    // If it kept its priority while standing for the player, turning cars would go on giving way
    // to a car that is not coming.
    through.WaitingForPlayer = through.BlockedByPlayer = true;
    EXPECT_TRUE(TopDownManeuverSensors::HeldByPlayer(through));
    EXPECT_EQ(TopDownManeuverSensors::At(probe, &self, cars, std::nullopt, 0.28f),
              ManeuverObstacle::Vehicle);
    // 0.25 m ahead of the front bumper at 3.35, within the radius of 0.28, so the character flag
    // joins the vehicle flag.
    const TopDownVector player{3.6f, 5.0f};
    EXPECT_EQ(TopDownManeuverSensors::At(probe, &self, cars, player, 0.28f),
              ManeuverObstacle::Vehicle | ManeuverObstacle::Character);
}

TEST(TopDownManeuverSensors, ReversingSteersStraightWhenTheRightSideIsTouched) {
    ManeuverSensorReading reading;
    // A fresh reading is clear on all sides, which allows full lock.
    EXPECT_EQ(TopDownManeuverSensors::ReverseSteer(reading), 34.0f);
    reading.Right = ManeuverObstacle::Boundary;
    // Backing up with positive steer turns the heading clockwise and swings the nose to the right,
    // into whatever is touched there. Straight wheels avoid that swing.
    EXPECT_EQ(TopDownManeuverSensors::ReverseSteer(reading), 0.0f);
}

}  // namespace
}  // namespace kv
