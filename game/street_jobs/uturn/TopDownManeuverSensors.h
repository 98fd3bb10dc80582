#pragma once
// A turning car's perception: short probes ahead, behind, to both sides and along its plan,
// each telling what kind of obstacle a body at the probed pose would touch.

#include <optional>

#include "game/street_jobs/uturn/ManeuverSensorReading.h"
#include "game/street_jobs/uturn/TopDownCar.h"

namespace kv {

class TopDownManeuverSensors {
public:
    // Both for the reference car; each kind scales them by its length.
    static constexpr float MinimumRange = 0.3f;
    static constexpr float SideRange = 0.225f;

    static float SizeScale(TopDownVehicleKind kind);
    static float RangeForSpeed(float speed, TopDownVehicleKind kind);
    static float SideRangeFor(TopDownVehicleKind kind);
    // Full lock unless something touches the right side.
    static float ReverseSteer(const ManeuverSensorReading& reading);
    // A through car standing for the player: it has given up its right of way.
    static bool HeldByPlayer(const TopDownCar& car);
    static ManeuverObstacle At(const CarPose& pose, const TopDownCar* self,
                               const TopDownCarList& traffic, std::optional<TopDownVector> person,
                               float personRadius);
    static ManeuverSensorReading Scan(const TopDownCar& self, const TopDownCarList& traffic,
                                      std::optional<TopDownVector> person, float personRadius,
                                      float range);
};

}  // namespace kv
