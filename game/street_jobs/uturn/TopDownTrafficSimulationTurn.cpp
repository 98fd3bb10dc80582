// The turning car's side of the traffic: which queued car turns next, the reservation of the
// gap for it, driving its plan with yielding, safety stops, re-planning and local reversing,
// and the tip when the player's whistle helped it.
#include "game/street_jobs/uturn/TopDownTrafficSimulation.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "game/street_jobs/uturn/TopDownCarModel.h"
#include "game/street_jobs/uturn/TopDownManeuverSensors.h"
#include "game/street_jobs/uturn/TopDownTurnPlanner.h"

namespace kv {
namespace {

constexpr float Infinity = std::numeric_limits<float>::infinity();
constexpr float Pi = std::numbers::pi_v<float>;
constexpr float AtStopTolerance = 0.45f;
constexpr float ObstacleReachX = 17.0f;
constexpr float TopTurnSpeed = 1.7f;
constexpr float BlockedRetry = 1.2f;
constexpr float RecoveryRetry = 0.4f;
// With the default radius the planner is given 0.28 + 0.2 = 0.48 m, more than the 0.40 m CanOccupy
// demands. A margin below CanOccupy's could yield plans that the car then cannot drive.
constexpr float PlannerRadiusMargin = 0.2f;
constexpr std::int32_t ForwardNodes = 5000;
constexpr std::int32_t ReverseNodes = 28000;

std::int32_t GearOf(const TurnControl& control) {
    return control.Distance >= 0.0f ? 1 : -1;
}

std::size_t PlanSize(const TopDownCar& car) {
    return car.Plan ? car.Plan->size() : 0;
}

bool PlanUsedUp(const TopDownCar& car) {
    return static_cast<std::size_t>(car.Segment) >= PlanSize(car);
}

// Length still to drive in the present gear, over the run of segments sharing it.
float RemainingInGear(const TopDownCar& car, std::int32_t gear) {
    const std::vector<TurnControl>& plan = *car.Plan;
    float remaining = -car.Progress;
    for (std::size_t s = static_cast<std::size_t>(car.Segment); s < plan.size(); ++s) {
        if (s != static_cast<std::size_t>(car.Segment) && GearOf(plan[s]) != gear)
            break;
        remaining += std::fabs(plan[s].Distance);
    }
    return remaining;
}

}  // namespace

CarPose TopDownTrafficSimulation::TurnGoal(const TopDownCar& car) {
    const float d = static_cast<float>(car.OriginalDirection >= 1 ? 1 : -1);
    return CarPose({-TopDownCarModel::StopRear * d, -TopDownCarModel::InnerY * d},
                   d > 0.0f ? Pi : 0.0f, car.Pose.Kind);
}

std::optional<TopDownVector> TopDownTrafficSimulation::SensedPlayer(const TopDownCar& car) const {
    return car.ForcingPastPlayer ? std::nullopt : playerObstacle_;
}

// Candidates stand all but still with their rear within 0.45 m of the stop. The direction that did
// not go last wins, and within one direction the longer wait. lastDirection_ begins at -1, so
// direction 1 goes first when both are ready.
TopDownCar* TopDownTrafficSimulation::ChooseTurner() const {
    TopDownCar* choice = nullptr;
    for (const auto& car : cars_) {
        if (!car->WantsTurn || car->HasTurned || car->Speed > 0.1f)
            continue;
        const float stop = TopDownCarModel::QueueStopRear(car->Pose.Kind);
        if (std::fabs(car->Pose.Rear.x + stop * static_cast<float>(car->Direction)) >
            AtStopTolerance)
            continue;
        if (choice == nullptr ||
            (car->Direction != lastDirection_ && choice->Direction == lastDirection_) ||
            (car->Direction == choice->Direction && car->Wait > choice->Wait))
            choice = car.get();
    }
    return choice;
}

// Through cars are left out here, since DriveTurn yields to them on the way. A moving inner car is
// also tested further along its course: at 4 m/s that is 16 / 8 + 0.8 = 2.8 m on.
bool TopDownTrafficSimulation::ReservationConflicts(const TopDownCar& car,
                                                    std::span<const CarPose> path) const {
    for (const auto& other : cars_) {
        if (other.get() == &car || !other->WantsTurn)
            continue;
        const bool moving = other->Speed > 0.2f;
        const CarPose predicted = TopDownCarModel::Move(
            other->Pose, other->Speed * other->Speed * 0.125f + 0.8f, other->Steer);
        for (const CarPose& pose : path)
            if (TopDownCarModel::Overlaps(pose, other->Pose, 0.2f) ||
                (moving && TopDownCarModel::Overlaps(pose, predicted, 0.5f)))
                return true;
    }
    return false;
}

// Neither the car nor the reservation changes until a plan is found and its path is free, so a
// failed try leaves the car in its queue for the next interval.
void TopDownTrafficSimulation::TryReserve() {
    TopDownCar* car = ChooseTurner();
    if (car == nullptr)
        return;
    obstacles_.clear();
    for (const auto& other : cars_)
        if (other.get() != car && other->WantsTurn &&
            std::fabs(other->Pose.Rear.x) < ObstacleReachX)
            obstacles_.push_back(other->Pose);
    const CarPose goal = TurnGoal(*car);
    const float radius = playerRadius_ + PlannerRadiusMargin;
    auto plan = TopDownTurnPlanner::Find(car->Pose, goal, obstacles_, false, ForwardNodes,
                                         playerObstacle_, radius);
    if (!plan)
        plan = TopDownTurnPlanner::Find(car->Pose, goal, obstacles_, true, ReverseNodes,
                                        playerObstacle_, radius);
    if (!plan)
        return;
    std::vector<CarPose> path = TopDownTurnPlanner::Trace(car->Pose, *plan);
    if (ReservationConflicts(*car, path))
        return;
    car->Plan = std::move(*plan);
    car->Segment = 0;
    car->Progress = 0.0f;
    car->State = CarManeuver::Turning;
    car->Wait = 0.0f;
    turningCar_ = car;
    reservation_ = std::move(path);
    lastDirection_ = car->Direction;
    TrackPlayerAssistance(*car);
}

void TopDownTrafficSimulation::AdvanceTurn(TopDownCar& car, float dt) {
    car.WaitingForObstacle = false;
    TrackPlayerAssistance(car);
    // A plan that has run out has two meanings: the goal is reached, or a short local reverse is
    // over and the car still needs a way to the goal. In the second case it stands for 0.4 s and
    // then plans afresh.
    if (PlanUsedUp(car)) {
        if (!car.LocalRecovery) {
            FinishTurn(car);
            return;
        }
        car.Speed = car.SignedSpeed = 0.0f;
        car.Retry += dt;
        if (car.Retry > RecoveryRetry) {
            car.Retry = 0.0f;
            ReplanBlockedTurn(car, true);
        }
        return;
    }
    const TurnControl& segment = (*car.Plan)[static_cast<std::size_t>(car.Segment)];
    const std::int32_t gear = segment.Distance > 0.0f ? 1 : -1;
    if (DriveTurn(car, dt, gear) && PlanUsedUp(car) && !car.LocalRecovery)
        FinishTurn(car);
}

// One sub-step along the plan; false when the car stood to re-plan instead.
bool TopDownTrafficSimulation::DriveTurn(TopDownCar& car, float dt, std::int32_t gear) {
    const float remaining = RemainingInGear(car, gear);
    const float yield = ThroughTrafficYieldDistance(car);
    const bool yieldFinite = std::isfinite(yield);
    // The speed from which 4 m/s2 stops the car 2.5 cm before the gear run ends: 0.225 m left
    // gives sqrt(0.2 x 8) = 1.26 m/s, and from about 0.39 m upwards the cap of 1.7 rules.
    const float profile =
        std::min(TopTurnSpeed, std::sqrt(std::max(0.0f, remaining - 0.025f) * 8.0f));
    const float threshold = profile - 0.0001f;
    float target = profile;
    if (yieldFinite)
        target = std::min(target, std::sqrt(std::max(0.0f, yield - 0.7f) * 8.0f));
    car.YieldingForTraffic = target < threshold;

    const TopDownVehicleKind kind = car.Pose.Kind;
    car.Sensors =
        TopDownManeuverSensors::Scan(car, cars_, playerObstacle_, playerRadius_,
                                     TopDownManeuverSensors::RangeForSpeed(car.Speed, kind));
    UpdatePlayerPatience(car, Has(car.Sensors.Path, ManeuverObstacle::Character), dt);
    // The scan is repeated without the player once patience has run out; otherwise he would still
    // block Path and the car would not start.
    if (car.ForcingPastPlayer)
        car.Sensors =
            TopDownManeuverSensors::Scan(car, cars_, std::nullopt, playerRadius_,
                                         TopDownManeuverSensors::RangeForSpeed(car.Speed, kind));

    const TurnControl segment = (*car.Plan)[static_cast<std::size_t>(car.Segment)];
    const float steer = segment.Steer;
    const float preferred = TopDownManeuverSensors::ReverseSteer(car.Sensors);
    const float scale = TopDownManeuverSensors::SizeScale(kind);
    bool mismatch = false;
    // In reverse the planned steering must match the one the sensors favour, or the car stops and
    // re-plans. A straight local reverse is let through when full lock is blocked, which is one of
    // the cases in which TryLocalReverse chooses it.
    if (gear < 0 && std::fabs(steer - preferred) > 0.01f) {
        mismatch = true;
        if (car.LocalRecovery && std::fabs(steer) <= 0.01f)
            mismatch = !MotionBlocked(car, -0.3f * scale, TopDownCarModel::MaxSteer);
    }
    bool blocked = false;
    if (gear < 0 && car.Sensors.Rear != ManeuverObstacle::None) {
        car.Sensors.Path |= car.Sensors.Rear;
        blocked = true;
    } else {
        blocked = car.Sensors.Path != ManeuverObstacle::None;
    }
    const ManeuverObstacle traffic =
        ManeuverObstacle::Character | ManeuverObstacle::Vehicle | ManeuverObstacle::PriorityTraffic;
    // A block by the road alone does not count, unless yielding also slows the car. The mark set
    // from this stays for the rest of the turn and lowers the tip from 5000 to 2000.
    const bool obstructed =
        blocked ? Has(car.Sensors.Path, traffic) || target < threshold : car.YieldingForTraffic;

    car.IsStuck = false;
    if (blocked || mismatch)
        target = 0.0f;
    const bool waiting = (yieldFinite || blocked || mismatch) && target < 0.1f;
    car.WaitingForObstacle = waiting;
    if (waiting && car.Speed < 0.1f) {
        const float s = 0.3f * scale;
        // Stuck means that five short moves all meet something: ahead straight and at 34 degrees
        // either way, and back with the favoured steering and straight. One free move is enough to
        // clear it.
        car.IsStuck = MotionBlocked(car, s, 0.0f) && MotionBlocked(car, s, -34.0f) &&
                      MotionBlocked(car, s, 34.0f) && MotionBlocked(car, -s, preferred) &&
                      MotionBlocked(car, -s, 0.0f);
    }
    if (obstructed)
        car.TurnObstructed = true;
    const bool priority = Has(car.Sensors.Path, ManeuverObstacle::PriorityTraffic);
    if (waiting && car.Speed < 0.1f) {
        car.Retry += dt;
        if (car.Retry > BlockedRetry) {
            car.Retry = 0.0f;
            ReplanBlockedTurn(car, mismatch || yieldFinite || priority);
            // Tells AdvanceTurn not to judge the turn finished from a plan that may just have been
            // replaced.
            return false;
        }
    } else {
        car.Retry = 0.0f;
    }

    const float rate = target < car.Speed ? TopDownCarModel::Brake : TopDownCarModel::Acceleration;
    if (std::fabs(target - car.Speed) <= rate * dt)
        car.Speed = target;
    else
        car.Speed += target > car.Speed ? rate * dt : -rate * dt;
    car.Steer = steer;
    car.SignedSpeed = car.Speed * static_cast<float>(gear);
    if ((yieldFinite || priority) && car.Speed < 0.15f) {
        if (car.State != CarManeuver::WaitingTraffic)
            ++trafficYieldCount_;
        car.State = CarManeuver::WaitingTraffic;
    } else {
        car.State = gear > 0 ? CarManeuver::Turning : CarManeuver::Reversing;
    }

    const std::vector<TurnControl>& plan = *car.Plan;
    float travel = car.Speed * dt;
    // A sub-step covers at most 1.7 x 0.02 = 0.034 m but may cross a segment boundary, so the loop
    // splits it there and tests each piece. What is left at a gear change is dropped, because the
    // car has to stop first.
    while (travel > 0.0f && !PlanUsedUp(car)) {
        const TurnControl& seg = plan[static_cast<std::size_t>(car.Segment)];
        const float step = std::min(travel, std::fabs(seg.Distance) - car.Progress);
        const CarPose next =
            TopDownCarModel::Move(car.Pose, step * static_cast<float>(gear), seg.Steer);
        if (!CanOccupy(next, car, car.ForcingPastPlayer)) {
            car.WaitingForObstacle = true;
            car.TurnObstructed = car.TurnObstructed || HasTrafficObstacle(next, car);
            car.Speed = car.SignedSpeed = 0.0f;
            ++safetyStops_;
            break;
        }
        if (car.ForcingPastPlayer && playerObstacle_ &&
            TopDownCarModel::HitsPedestrian(next, *playerObstacle_, playerRadius_))
            HitPlayer(car, car.Speed, car.Pose.Forward() * static_cast<float>(gear));
        car.Pose = next;
        car.Progress += step;
        if (car.Progress >= std::fabs(seg.Distance) - 0.0001f) {
            ++car.Segment;
            car.Progress = 0.0f;
            if (!PlanUsedUp(car) && GearOf(plan[static_cast<std::size_t>(car.Segment)]) != gear)
                break;
        }
        travel -= step;
    }

    // The speed profile reaches zero 2.5 cm before the end, so by itself it would not use up the
    // run. Once near the end and slow, the car is stopped and the leftover segments of this gear
    // are skipped, which brings up the next gear.
    if (remaining < 0.06f && car.Speed < 0.18f) {
        car.Speed = car.SignedSpeed = 0.0f;
        while (!PlanUsedUp(car) && GearOf(plan[static_cast<std::size_t>(car.Segment)]) == gear)
            ++car.Segment;
        car.Progress = 0.0f;
        if (!PlanUsedUp(car) && plan[static_cast<std::size_t>(car.Segment)].Distance < 0.0f) {
            ++car.ReverseCount;
            ++reverseManeuvers_;
        }
    }
    return true;
}

float TopDownTrafficSimulation::TraceDistanceAt(const TopDownCar& car, std::int32_t sample) const {
    const std::vector<TurnControl>& plan = *car.Plan;
    const auto segment = static_cast<std::size_t>(sample / 4);
    float distance = 0.0f;
    for (std::size_t s = 0; s < std::min(segment, plan.size()); ++s)
        distance += std::fabs(plan[s].Distance);
    if (segment < plan.size())
        distance += std::fabs(plan[segment].Distance) * static_cast<float>(sample % 4) / 4.0f;
    return distance;
}

// Returns how far the car may drive before its path enters a through lane that is in use during
// the time it needs there, or infinity when neither lane conflicts. The lane it yields to is left
// in YieldLaneDirection, with 0 for none.
float TopDownTrafficSimulation::ThroughTrafficYieldDistance(TopDownCar& car) const {
    car.YieldLaneDirection = 0;
    if (!reservation_ || reservation_->empty() || !car.Plan)
        return Infinity;
    const std::vector<CarPose>& path = *reservation_;
    const float presentLength =
        PlanUsedUp(car) ? 0.7f
                        : std::fabs((*car.Plan)[static_cast<std::size_t>(car.Segment)].Distance);
    // The present place as a sample number: halfway through segment 2 is 4 x 2 + 2 = 10. The floor
    // on the length guards the division, and the clamp keeps a used-up plan inside the path.
    auto k0 = static_cast<std::int32_t>(
        4 * car.Segment + std::floor(car.Progress * 4.0f / std::max(presentLength, 0.0001f)));
    k0 = std::clamp(k0, 0, static_cast<std::int32_t>(path.size()) - 1);
    const float travelled = TraceDistanceAt(car, 4 * car.Segment) + car.Progress;
    float result = Infinity;
    for (const std::int32_t lane : {1, -1}) {
        const float laneY = TopDownCarModel::OuterY * static_cast<float>(lane);
        std::int32_t first = -1;
        std::int32_t last = -1;
        float xMin = Infinity;
        float xMax = -Infinity;
        for (std::int32_t k = k0; k < static_cast<std::int32_t>(path.size()); ++k) {
            const CarPose& pose = path[static_cast<std::size_t>(k)];
            const TopDownVehicleDimensions& dims = pose.Dimensions();
            const float c = std::fabs(std::cos(pose.Heading));
            const float s = std::fabs(std::sin(pose.Heading));
            const TopDownVector center = pose.Center();
            // Compares with the body's half extent across the road at this heading, which is half
            // its width when driving along the road and half its length when square to it, plus a
            // fixed allowance.
            if (std::fabs(center.y - laneY) >
                s * dims.Length / 2.0f + c * dims.Width / 2.0f + 1.175f + 0.35f)
                continue;
            if (first < 0)
                first = k;
            last = k;
            const float halfX = c * dims.Length / 2.0f + s * dims.Width / 2.0f;
            xMin = std::min(xMin, center.x - halfX);
            xMax = std::max(xMax, center.x + halfX);
        }
        if (first < 0)
            continue;
        const float d = std::max(0.0f, TraceDistanceAt(car, first) - travelled);
        // The time window is widened by 0.6 s before and 1 s after. With 3.4 m to the first sample
        // and 6.8 m to the last, at 1.7 m/s it runs from 1.4 to 5 s.
        const float enter = std::max(0.0f, d / TopTurnSpeed - 0.6f);
        const float leave =
            std::max(enter + 0.6f, (TraceDistanceAt(car, last) - travelled) / TopTurnSpeed + 1.0f);
        for (const auto& through : cars_) {
            if (through->WantsTurn || through->Direction != lane)
                continue;
            const bool moving = through->Speed >= 0.2f;
            const bool conflict =
                ThroughCarConflicts(car, *through, first, last, enter, leave, xMin, xMax);
            if (conflict && d < result) {
                result = d;
                car.YieldLaneDirection = lane;
            }
            if (conflict && moving)
                break;
        }
    }
    return result;
}

bool TopDownTrafficSimulation::ThroughCarConflicts(const TopDownCar& car, const TopDownCar& through,
                                                   std::int32_t first, std::int32_t last,
                                                   float enter, float leave, float xMin,
                                                   float xMax) const {
    const std::vector<CarPose>& path = *reservation_;
    const auto overlapsPath = [&](const CarPose& pose) {
        for (std::int32_t k = first; k <= last; ++k)
            if (TopDownCarModel::Overlaps(path[static_cast<std::size_t>(k)], pose, 0.12f))
                return true;
        return false;
    };
    const float v = through.Speed < 0.2f ? 0.0f : through.Speed;
    if (v == 0.0f)
        return overlapsPath(through.Pose);
    // A local recovery move asks for more: the through car must also meet the path at one of the
    // moments tried, 0.1 s apart, or there is no conflict whatever the wider test below would say.
    if (car.LocalRecovery) {
        bool meets = false;
        for (int i = 0; !meets && enter + 0.1f * static_cast<float>(i) <= leave + 0.1f; ++i)
            meets = overlapsPath(TopDownCarModel::Move(
                through.Pose, v * (enter + 0.1f * static_cast<float>(i)), 0.0f));
        if (!meets)
            return false;
    }
    const float lane = static_cast<float>(through.Direction);
    const float x = through.Pose.Center().x;
    // These are the ends of the stretch the car's centre covers in the window. From x = -30 at 15
    // m/s, a window of 1.4 to 5 s spans -9 to 45, so a path around 0 conflicts.
    const float c0 = x + enter * v * lane;
    const float c1 = x + leave * v * lane;
    const float half = through.Pose.Dimensions().Length / 2.0f + 0.8f;
    return xMin <= std::max(c0, c1) + half && xMax >= std::min(c0, c1) - half;
}

// A car held up while driving forward first tries a short way back, and a full search follows only
// when that is refused. If both fail, the old plan stays and the retry timer brings the car here
// again.
void TopDownTrafficSimulation::ReplanBlockedTurn(TopDownCar& car, bool includePriority) {
    ++car.ReplanAttempts;
    const bool forward =
        !PlanUsedUp(car) && (*car.Plan)[static_cast<std::size_t>(car.Segment)].Distance > 0.0f;
    if ((car.Sensors.Path != ManeuverObstacle::None || car.YieldingForTraffic) && forward &&
        TryLocalReverse(car))
        return;
    obstacles_.clear();
    // Through cars are normally left to the yielding logic. They become fixed obstacles for the
    // planner only when the caller asks for it or HeldByPlayer reports them.
    for (const auto& other : cars_)
        if (other.get() != &car && std::fabs(other->Pose.Rear.x) < ObstacleReachX &&
            (other->WantsTurn || includePriority || TopDownManeuverSensors::HeldByPlayer(*other)))
            obstacles_.push_back(other->Pose);
    auto plan = TopDownTurnPlanner::Find(car.Pose, TurnGoal(car), obstacles_, true, ReverseNodes,
                                         playerObstacle_, playerRadius_ + PlannerRadiusMargin);
    if (!plan) {
        TryLocalReverse(car);
        return;
    }
    car.Plan = std::move(*plan);
    car.Segment = 0;
    car.Progress = 0.0f;
    car.Speed = car.SignedSpeed = 0.0f;
    car.IsStuck = false;
    car.LocalRecovery = false;
    // Reservation and plan must change together, because sample numbers of the one are turned into
    // distances along the other.
    reservation_ = TopDownTurnPlanner::Trace(car.Pose, *car.Plan);
    if (!car.Plan->empty() && car.Plan->front().Distance < 0.0f) {
        ++car.ReverseCount;
        ++reverseManeuvers_;
    }
}

// Plans a single reverse segment, 0.35 m at scale 1 and 0.45 m at scale 1.5. Full lock is tried
// first and straight back second; with something on the right, straight is the sole try. On false,
// the car and its plan are unchanged.
bool TopDownTrafficSimulation::TryLocalReverse(TopDownCar& car) {
    const float d = -std::max(0.35f, 0.3f * TopDownManeuverSensors::SizeScale(car.Pose.Kind));
    float steer = car.Sensors.Right != ManeuverObstacle::None ? 0.0f : TopDownCarModel::MaxSteer;
    if (MotionBlocked(car, d, steer)) {
        if (steer == 0.0f || MotionBlocked(car, d, 0.0f))
            return false;
        steer = 0.0f;
    }
    car.Plan = std::vector<TurnControl>{{steer, d}};
    car.Segment = 0;
    car.Progress = 0.0f;
    car.IsStuck = false;
    car.LocalRecovery = true;
    car.State = CarManeuver::Reversing;
    car.Speed = car.SignedSpeed = 0.0f;
    ++car.ReverseCount;
    ++reverseManeuvers_;
    reservation_ = TopDownTurnPlanner::Trace(car.Pose, *car.Plan);
    return true;
}

// Drives a copy of the pose in 5 cm pieces and asks the sensors after each, so an obstacle between
// start and end is found too. The present pose itself is not tested.
bool TopDownTrafficSimulation::MotionBlocked(const TopDownCar& car, float distance,
                                             float steer) const {
    const float sign = distance < 0.0f ? -1.0f : 1.0f;
    const float length = std::fabs(distance);
    const std::optional<TopDownVector> person = SensedPlayer(car);
    CarPose pose = car.Pose;
    float driven = 0.0f;
    while (driven < length - 0.00001f) {
        const float step = std::min(0.05f, length - driven);
        pose = TopDownCarModel::Move(pose, sign * step, steer);
        driven += step;
        if (TopDownManeuverSensors::At(pose, &car, cars_, person, playerRadius_) !=
            ManeuverObstacle::None)
            return true;
    }
    return false;
}

// Repeats CanOccupy's car and player tests without the road, so after a refused step it tells
// whether traffic stood in the way or the road alone.
bool TopDownTrafficSimulation::HasTrafficObstacle(const CarPose& pose,
                                                  const TopDownCar& car) const {
    if (playerObstacle_ &&
        TopDownCarModel::HitsPedestrian(pose, *playerObstacle_, playerRadius_ + 0.12f))
        return true;
    return std::any_of(cars_.begin(), cars_.end(), [&](const auto& other) {
        return other.get() != &car && TopDownCarModel::Overlaps(pose, other->Pose, 0.04f);
    });
}

// Looks for an oncoming through car fully stopped for the player, with both its front and the
// player still short of the x where the turn ends. For direction 1, e is -1; with the limit at -6
// and a front at 8, (-6 - 8) x -1 = 14 is positive and counts. Once set, the mark stays.
void TopDownTrafficSimulation::TrackPlayerAssistance(TopDownCar& car) {
    if (car.AssistedByPlayer || !playerObstacle_)
        return;
    const std::int32_t e = -car.OriginalDirection;
    const float ef = static_cast<float>(e);
    const float limit = TopDownCarModel::StopRear * ef;
    for (const auto& through : cars_) {
        if (through->WantsTurn || through->Direction != e || !through->WaitingForPlayer ||
            !through->BlockedByPlayer || through->Speed > 0.0f)
            continue;
        const TopDownVehicleDimensions& dims = through->Pose.Dimensions();
        const float front = through->Pose.Rear.x +
                            std::cos(through->Pose.Heading) * dims.CenterOffset +
                            ef * dims.Length / 2.0f;
        if ((limit - front) * ef > 0.0f && (limit - playerObstacle_->x) * ef > 0.0f) {
            car.AssistedByPlayer = true;
            return;
        }
    }
}

void TopDownTrafficSimulation::FinishTurn(TopDownCar& car) {
    // Dropping the plan hands the car back to AdvanceLane, while HasTurned frees it from the stop
    // line and lets Step remove it at the road's end.
    car.Plan.reset();
    car.WaitingForObstacle = false;
    car.HasTurned = true;
    car.State = CarManeuver::Merging;
    car.Direction = -car.Direction;
    car.Steer = 0.0f;
    ++completedTurns_;
    turningCar_ = nullptr;
    car.LaneY = TopDownCarModel::InnerY * static_cast<float>(car.Direction);
    reservation_.reset();
    if (car.AssistedByPlayer && car.TurnReward == 0) {
        car.TurnReward = car.TurnObstructed ? ObstructedTip : CleanTip;
        TurnRewardEarned.Raise(car, car.TurnReward);
    }
}

}  // namespace kv
