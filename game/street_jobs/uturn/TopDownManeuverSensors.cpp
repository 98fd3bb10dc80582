/*
 * Senses obstacles by placing copies of a car's body at small offsets and testing each against the
 * road, the player and the other cars. Scan probes straight ahead, straight back and to both
 * sides, then follows the plan if its current segment is valid. Each probe goes through At, and
 * the results for a side are merged into one mask. The cars themselves are only read.
 */
#include "game/street_jobs/uturn/TopDownManeuverSensors.h"

#include <algorithm>
#include <cmath>

#include "game/street_jobs/uturn/TopDownCarModel.h"

namespace kv {
namespace {

constexpr float ProbeStep = 0.075f;
constexpr float PathStep = 0.1f;
constexpr float BoundaryMargin = 0.08f;
constexpr float ContactMargin = 0.12f;

CarPose Shifted(const CarPose& pose, TopDownVector direction, float offset) {
    CarPose shifted = pose;
    shifted.Rear += direction * offset;
    return shifted;
}

bool IsForward(const TurnControl& control) {
    return control.Distance >= 0.0f;
}

// The first contact along the plan, from the present segment through the run of its gear.
void ScanPath(const TopDownCar& self, const TopDownCarList& traffic,
              std::optional<TopDownVector> person, float personRadius, float range,
              ManeuverSensorReading& reading) {
    // The caller must have checked that a plan exists and that the segment lies within it, as Scan
    // does.
    const std::vector<TurnControl>& plan = *self.Plan;
    const std::size_t first = static_cast<std::size_t>(self.Segment);
    const bool forward = plan[first].Distance > 0.0f;
    const float gear = forward ? 1.0f : -1.0f;
    CarPose pose = self.Pose;
    float driven = 0.0f;
    for (std::size_t s = first; s < plan.size() && driven < range; ++s) {
        // The scan ends where the gear changes, so a contact on the reversing leg does not block
        // the forward leg before it.
        if (s != first && IsForward(plan[s]) != forward)
            break;
        // Progress is the part of the current segment already driven, so only the first segment is
        // shortened by it.
        float left = std::fabs(plan[s].Distance) - (s == first ? self.Progress : 0.0f);
        // The small threshold keeps a rounding remainder from costing one more probe.
        while (left > 0.000001f && driven < range) {
            // With 0.25 m left in the segment and range to spare, the steps are 0.1, 0.1 and 0.05,
            // so each segment's end is probed exactly before the steering changes.
            const float step = std::min({PathStep, left, range - driven});
            pose = TopDownCarModel::Move(pose, gear * step, plan[s].Steer);
            driven += step;
            left -= step;
            const ManeuverObstacle hit =
                TopDownManeuverSensors::At(pose, &self, traffic, person, personRadius);
            if (hit != ManeuverObstacle::None) {
                reading.Path = hit;
                // This is the distance of the first touching probe, so the real contact may lie up
                // to one step nearer.
                reading.PathDistance = driven;
                return;
            }
        }
    }
}

}  // namespace

float TopDownManeuverSensors::SizeScale(TopDownVehicleKind kind) {
    return TopDownVehicleCatalog::Get(kind).Length / TopDownCarModel::Length;
}

float TopDownManeuverSensors::RangeForSpeed(float speed, TopDownVehicleKind kind) {
    // The squared term equals the stopping distance v * v / (2 * 4) at the car model's Brake of 4.
    // A reference car at 4 m/s looks (2 + 0.6) * 0.5 = 1.3 m ahead.
    return (speed * speed * 0.125f + 0.6f) * 0.5f * SizeScale(kind);
}

float TopDownManeuverSensors::SideRangeFor(TopDownVehicleKind kind) {
    return SideRange * SizeScale(kind);
}

float TopDownManeuverSensors::ReverseSteer(const ManeuverSensorReading& reading) {
    return reading.Right != ManeuverObstacle::None ? 0.0f : TopDownCarModel::MaxSteer;
}

bool TopDownManeuverSensors::HeldByPlayer(const TopDownCar& car) {
    // Waiting alone is not enough: the player must still be in the car's path, or be holding a car
    // ahead of it. A car still rolling at 0.1 or more keeps its priority.
    return !car.WantsTurn && car.Speed < 0.1f &&
           ((car.WaitingForPlayer && car.BlockedByPlayer) || car.QueuedBehindPlayer);
}

ManeuverObstacle TopDownManeuverSensors::At(const CarPose& pose, const TopDownCar* self,
                                            const TopDownCarList& traffic,
                                            std::optional<TopDownVector> person,
                                            float personRadius) {
    ManeuverObstacle hit = ManeuverObstacle::None;
    if (TopDownCarModel::HitsRoad(pose, BoundaryMargin))
        hit |= ManeuverObstacle::Boundary;
    if (person && TopDownCarModel::HitsPedestrian(pose, *person, personRadius + ContactMargin))
        hit |= ManeuverObstacle::Character;
    for (const auto& other : traffic) {
        // The scanning car is recognised by its address, since its own pose would overlap nearly
        // every probe.
        if (other.get() == self || !TopDownCarModel::Overlaps(pose, other->Pose, ContactMargin))
            continue;
        // Cars from a turning lane and cars held by the player count as ordinary obstacles; any
        // other through car has priority. One probe can touch both sorts and carry both flags.
        hit |= other->WantsTurn || HeldByPlayer(*other) ? ManeuverObstacle::Vehicle
                                                        : ManeuverObstacle::PriorityTraffic;
    }
    return hit;
}

ManeuverSensorReading TopDownManeuverSensors::Scan(const TopDownCar& self,
                                                   const TopDownCarList& traffic,
                                                   std::optional<TopDownVector> person,
                                                   float personRadius, float range) {
    ManeuverSensorReading reading;
    const CarPose& pose = self.Pose;
    // A slow or standing car still looks a minimum distance ahead.
    range = std::max(range, MinimumRange * SizeScale(pose.Kind));
    const int steps = static_cast<int>(std::ceil(range / ProbeStep));
    for (int i = 1; i <= steps; ++i) {
        // The last probe lands exactly on the range: for 0.2 m the probes are at 0.075, 0.15 and
        // 0.2.
        const float d = std::min(range, ProbeStep * static_cast<float>(i));
        reading.Front |=
            At(TopDownCarModel::Move(pose, d, 0.0f), &self, traffic, person, personRadius);
        reading.Rear |=
            At(TopDownCarModel::Move(pose, -d, 0.0f), &self, traffic, person, personRadius);
    }
    const float side = SideRangeFor(pose.Kind);
    const int sideSteps = static_cast<int>(std::ceil(side / ProbeStep));
    const TopDownVector left = pose.Side();
    for (int j = 1; j <= sideSteps; ++j) {
        const float o = std::min(side, ProbeStep * static_cast<float>(j));
        reading.Left |= At(Shifted(pose, left, o), &self, traffic, person, personRadius);
        reading.Right |= At(Shifted(pose, left * -1.0f, o), &self, traffic, person, personRadius);
    }
    // Without a valid segment the path stays clear and its distance infinite.
    if (self.Plan && self.Segment >= 0 &&
        static_cast<std::size_t>(self.Segment) < self.Plan->size())
        ScanPath(self, traffic, person, personRadius, range, reading);
    return reading;
}

}  // namespace kv
