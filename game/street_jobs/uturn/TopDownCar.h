#pragma once
// One car of the U-turn traffic. The simulation owns every car and is the only writer; the
// scene and the other rules read them, and hold a car only while it is in the car list.

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "game/street_jobs/uturn/CarManeuver.h"
#include "game/street_jobs/uturn/CarPose.h"
#include "game/street_jobs/uturn/ManeuverSensorReading.h"
#include "game/street_jobs/uturn/TurnControl.h"

namespace kv {

class TopDownCar {
public:
    static constexpr double PlayerBlockHornStart = 25.0;

    std::int32_t Id = 0;
    std::int32_t Direction = 1;  // flips when the U-turn completes
    std::int32_t OriginalDirection = 1;
    bool WantsTurn = false;  // created in a turning lane
    bool HasTurned = false;
    bool BlockedByPlayer = false;     // the player stands in its path this sub-step
    bool QueuedBehindPlayer = false;  // a car ahead of it is held by the player
    bool BrakingForPlayer = false;
    bool WaitingForPlayer = false;  // stopped for the player, until he leaves its path
    CarPose Pose;
    float Speed = 0.0f;  // never negative; see SignedSpeed for the gear
    float Steer = 0.0f;
    float LaneY = 0.0f;
    float Wait = 0.0f;   // seconds standing at the queue stop
    float Retry = 0.0f;  // the turning car's blocked timer
    float Cruise = 0.0f;
    CarManeuver State = CarManeuver::Driving;
    float SignedSpeed = 0.0f;
    std::optional<std::vector<TurnControl>> Plan;
    std::int32_t Segment = 0;
    float Progress = 0.0f;
    std::int32_t ReverseCount = 0;
    bool AssistedByPlayer = false;  // only ever becomes true
    bool TurnObstructed = false;    // only ever becomes true
    std::int32_t TurnReward = 0;    // 0 until the tip is paid
    double HornWaitSeconds = 0.0;
    std::int32_t HornCount = 0;
    bool WaitingForObstacle = false;
    ManeuverSensorReading Sensors;
    std::int32_t ReplanAttempts = 0;
    double PlayerBlockSeconds = 0.0;
    bool ForcingPastPlayer = false;  // patience gone: it no longer stops for the player
    bool YieldingForTraffic = false;
    std::int32_t YieldLaneDirection = 0;
    bool IsStuck = false;
    bool LocalRecovery = false;

    bool IsThroughTraffic() const { return !WantsTurn; }
    bool SustainedHorn() const { return PlayerBlockSeconds >= PlayerBlockHornStart - 0.000001; }
};

// Cars are held by pointer so that a reference stays valid while the list grows.
using TopDownCarList = std::vector<std::unique_ptr<TopDownCar>>;

}  // namespace kv
