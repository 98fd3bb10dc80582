/*
 * Holds what one scan around a car touched, as an obstacle mask per side and one for the first
 * contact along the plan. The three queries read the path alone, so contacts at the sides, front
 * or rear do not count as blocking there.
 */
#pragma once

#include <limits>

#include "game/street_jobs/uturn/ManeuverObstacle.h"

namespace kv {

struct ManeuverSensorReading {
    ManeuverObstacle Front = ManeuverObstacle::None;
    ManeuverObstacle Rear = ManeuverObstacle::None;
    ManeuverObstacle Left = ManeuverObstacle::None;
    ManeuverObstacle Right = ManeuverObstacle::None;
    ManeuverObstacle Path = ManeuverObstacle::None;
    // Metres along the plan to the first contact; infinite while the path is clear.
    float PathDistance = std::numeric_limits<float>::infinity();

    bool PathBlocked() const { return Path != ManeuverObstacle::None; }
    bool PriorityBlocked() const { return Has(Path, ManeuverObstacle::PriorityTraffic); }
    bool OrdinaryBlocked() const {
        return Has(Path, ManeuverObstacle::Boundary | ManeuverObstacle::Character |
                             ManeuverObstacle::Vehicle);
    }
};

}  // namespace kv
