/*
 * Moves a road of cars forward in short sub-steps and holds them off each other, the road's limits
 * and one pedestrian. Within a sub-step the turning car goes first, then the lane cars, the horn
 * timers, the next gap reservation, removal and spawning. A lane car boils what lies ahead down to
 * one free distance, turns that into a speed, and takes its new pose only after a final overlap
 * test. The flags it leaves on itself are read by the cars behind it and by the turning logic, so
 * list order affects the outcome.
 */
#include "game/street_jobs/uturn/TopDownTrafficSimulation.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>
#include <numbers>
#include <stdexcept>

#include "game/street_jobs/uturn/TopDownCarModel.h"
#include "game/street_jobs/uturn/TopDownPedestrianBraking.h"

namespace kv {
namespace {

constexpr float Infinity = std::numeric_limits<float>::infinity();
constexpr float Pi = std::numbers::pi_v<float>;
constexpr float MaxSubStep = 0.02f;
constexpr float ReserveInterval = 0.65f;
constexpr float RemoveBeyondX = 46.0f;
constexpr float EntryX = 43.0f;
constexpr float QueueSpawnInterval = 6.8f;
// The player stands in a car's path within this much beside its body.
constexpr float PathClearance = 0.25f;
constexpr float WhistleReach = 8.9999f;
// A turning-lane car stops with its front this far short of the player's centre.
constexpr float TurningLaneStandOff = 1.25f;

std::uint64_t ClockSeed() {
    return static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                          std::chrono::steady_clock::now().time_since_epoch())
                                          .count());
}

// Lands exactly on the target once it is within reach, and never goes past it. AdvanceLane and
// TrackPlayerAssistance compare speeds with 0 exactly, so a car that merely crept towards 0 would
// not count as standing.
float MoveTowards(float value, float target, float maxDelta) {
    if (std::fabs(target - value) <= maxDelta)
        return target;
    return value + (target > value ? maxDelta : -maxDelta);
}

float LaneHeading(std::int32_t direction) {
    return direction >= 1 ? 0.0f : Pi;
}

}  // namespace

TopDownTrafficSimulation::TopDownTrafficSimulation(bool populate, std::optional<std::uint64_t> seed)
    : random_(seed.value_or(ClockSeed())) {
    throughSpawn_[0] = RandomDelay();
    throughSpawn_[1] = RandomDelay();
    if (!populate)
        return;
    constexpr TopDownVehicleKind queue[] = {TopDownVehicleKind::Hatchback,
                                            TopDownVehicleKind::Minivan, TopDownVehicleKind::Truck,
                                            TopDownVehicleKind::Bus};
    for (const std::int32_t d : {1, -1}) {
        float distance = TopDownCarModel::QueueStopRear(queue[0]);
        const TopDownVehicleDimensions* previous = nullptr;
        for (const TopDownVehicleKind kind : queue) {
            const TopDownVehicleDimensions& dims = TopDownVehicleCatalog::Get(kind);
            // Adds what lies behind the previous car's reference point, a 2 m gap, and what lies
            // ahead of this one's. Two cars 4 m long with an offset of 1 m give 1 + 2 + 3 = 6 m
            // between reference points.
            if (previous != nullptr)
                distance += previous->Length / 2.0f - previous->CenterOffset + 2.0f +
                            dims.CenterOffset + dims.Length / 2.0f;
            Add(d, true, -distance * static_cast<float>(d), kind);
            previous = &dims;
        }
        Add(d, false, -18.0f * static_cast<float>(d), TopDownVehicleKind::Bus);
        Add(d, false, -33.0f * static_cast<float>(d), TopDownVehicleKind::Truck);
    }
}

TopDownVehicleKind TopDownTrafficSimulation::KindForDraw(std::int32_t r) {
    if (r < 40)
        return TopDownVehicleKind::Hatchback;
    if (r < 65)
        return TopDownVehicleKind::Minivan;
    return r < 85 ? TopDownVehicleKind::Truck : TopDownVehicleKind::Bus;
}

float TopDownTrafficSimulation::RandomDelay() {
    lastThroughSpawnDelay_ = 1.0f + static_cast<float>(random_.NextDouble());
    return lastThroughSpawnDelay_;
}

void TopDownTrafficSimulation::SetPlayerObstacle(std::optional<TopDownVector> position,
                                                 float radius) {
    playerObstacle_ = position;
    playerRadius_ = radius;
}

TopDownCar& TopDownTrafficSimulation::Add(std::int32_t direction, bool inner, float rearX,
                                          TopDownVehicleKind kind) {
    // Checked before anything changes, so a refused kind uses up no id and no random draw.
    if (!TopDownVehicleCatalog::CanTurn(kind))
        throw std::invalid_argument("Unknown vehicle kind.");
    auto car = std::make_unique<TopDownCar>();
    car->Id = ++nextId_;
    car->Direction = car->OriginalDirection = direction;
    car->WantsTurn = inner;
    const float sign = direction >= 1 ? 1.0f : -1.0f;
    car->LaneY = (inner ? TopDownCarModel::InnerY : TopDownCarModel::OuterY) * sign;
    car->Cruise = 4.6f + 0.35f * static_cast<float>(car->Id % 4);
    if (!inner) {
        const float u = static_cast<float>(random_.NextDouble());
        const bool heavy = kind == TopDownVehicleKind::Truck || kind == TopDownVehicleKind::Bus;
        car->Cruise = ThroughMinSpeed + u * (heavy ? 2.0f : 4.5f);
        car->Speed = car->SignedSpeed = car->Cruise;
        ++throughSpawnCount_;
        ++throughSpawned_[Index(direction)];
    }
    car->Pose = CarPose({rearX, car->LaneY}, LaneHeading(direction), kind);
    cars_.push_back(std::move(car));
    return *cars_.back();
}

// Non-finite and negligible times are dropped, because an infinite one would never end the loop.
// Advance(0.05) with no whistle runs steps of 0.02, 0.02 and 0.01.
void TopDownTrafficSimulation::Advance(float seconds) {
    if (!std::isfinite(seconds) || seconds <= 0.000001f)
        return;
    do {
        float dt = std::min(seconds, MaxSubStep);
        // Cutting the sub-step here keeps the whistle from acting past its time: with 0.03 s left,
        // the steps are 0.02 and then 0.01.
        if (WhistleActive())
            dt = std::min(dt, whistleRemaining_);
        Step(dt);
        whistleRemaining_ = std::max(0.0f, whistleRemaining_ - dt);
        if (whistleRemaining_ < 0.00001f)
            whistleRemaining_ = 0.0f;
        seconds -= dt;
    } while (seconds > 0.000001f);
}

void TopDownTrafficSimulation::Step(float dt) {
    // A turn completed here clears turningCar_ and the plan, so the same car is driven by
    // AdvanceLane below in this very sub-step, and the gap may be reserved again in it too.
    if (turningCar_ != nullptr)
        AdvanceTurn(*turningCar_, dt);
    for (const auto& car : cars_)
        if (car.get() != turningCar_ && !car->Plan)
            AdvanceLane(*car, dt);
    for (const auto& car : cars_)
        AdvanceHornWait(*car, dt);
    if (turningCar_ == nullptr) {
        // The countdown stands still while a car turns. It restarts whether or not TryReserve
        // succeeded, so a failed search is not repeated in every sub-step.
        reserveRetry_ -= dt;
        if (reserveRetry_ <= 0.0f) {
            TryReserve();
            reserveRetry_ = ReserveInterval;
        }
    }
    // A car that has yet to turn is kept however far out it stands. That also keeps turningCar_
    // valid, since it points at a car in this list whose HasTurned is still false.
    std::erase_if(cars_, [](const std::unique_ptr<TopDownCar>& car) {
        return std::fabs(car->Pose.Rear.x) > RemoveBeyondX && (!car->WantsTurn || car->HasTurned);
    });
    if (!SpawnTraffic)
        return;
    for (const std::int32_t direction : {1, -1}) {
        SpawnLane(direction, false, dt);
        SpawnLane(direction, true, dt);
    }
}

// Counts through cars only. A stopped car is slow too, their cruise being at least 15 m/s, so one
// standing and two crawling among six already make three slow ones and pause the lane.
bool TopDownTrafficSimulation::LaneCongested(std::int32_t direction) const {
    int count = 0;
    int stopped = 0;
    int slow = 0;
    for (const auto& car : cars_) {
        if (car->WantsTurn || car->Direction != direction)
            continue;
        ++count;
        stopped += car->Speed < 1.0f ? 1 : 0;
        slow += car->Speed < 0.5f * car->Cruise ? 1 : 0;
    }
    return stopped > 1 || (count > 5 && slow > 2);
}

bool TopDownTrafficSimulation::EntryClear(const CarPose& entry) const {
    const TopDownVehicleDimensions& dims = entry.Dimensions();
    const TopDownVector forward = entry.Forward();
    const TopDownVector side = entry.Side();
    for (const auto& car : cars_) {
        if (TopDownCarModel::Overlaps(entry, car->Pose, 0.2f))
            return false;
        const TopDownVehicleDimensions& other = car->Pose.Dimensions();
        const TopDownVector d = car->Pose.Center() - entry.Center();
        if (std::fabs(engine::Dot(side, d)) < (dims.Width + other.Width) / 2.0f + 0.2f &&
            std::fabs(engine::Dot(forward, d)) < (dims.Length + other.Length) / 2.0f + 2.0f)
            return false;
    }
    return true;
}

// When the lane is full or the entry blocked, the timer stays at or below zero, so the attempt
// comes round again without a new delay.
void TopDownTrafficSimulation::SpawnLane(std::int32_t direction, bool queued, float dt) {
    const std::size_t i = Index(direction);
    if (!queued) {
        if (LaneCongested(direction)) {
            throughSpawnPaused_[i] = true;
            return;
        }
        if (throughSpawnPaused_[i]) {
            throughSpawnPaused_[i] = false;
            throughSpawn_[i] = RandomDelay();
        }
    }
    float& timer = queued ? queueSpawn_[i] : throughSpawn_[i];
    timer -= dt;
    if (timer > 0.0f)
        return;
    // This goes by OriginalDirection, not Direction: a car that has made its U-turn still takes
    // one of its old queue's six places until it leaves the road.
    const auto inLane = std::count_if(cars_.begin(), cars_.end(), [&](const auto& car) {
        return car->WantsTurn == queued && car->OriginalDirection == direction;
    });
    if (inLane >= (queued ? MaxQueuedPerDirection : MaxThroughPerDirection))
        return;
    // Drawn on every attempt, also one whose entry then proves blocked.
    const TopDownVehicleKind kind = KindForDraw(random_.NextInt(100));
    const float sign = static_cast<float>(direction);
    const float laneY = (queued ? TopDownCarModel::InnerY : TopDownCarModel::OuterY) * sign;
    const CarPose entry({-EntryX * sign, laneY}, LaneHeading(direction), kind);
    if (!EntryClear(entry))
        return;
    Add(direction, queued, entry.Rear.x, kind);
    timer = queued ? QueueSpawnInterval : RandomDelay();
}

// Free length to the nearest car ahead in the same strip, with 1 m held back, or infinity. Centres
// 12 m apart and both cars 4 m long give 12 - 4 - 1 = 7.
float TopDownTrafficSimulation::LeaderDistance(TopDownCar& car) const {
    const TopDownVehicleDimensions& dims = car.Pose.Dimensions();
    const TopDownVector forward = car.Pose.Forward();
    const TopDownVector side = car.Pose.Side();
    const TopDownVector center = car.Pose.Center();
    float w = Infinity;
    for (const auto& other : cars_) {
        if (other.get() == &car)
            continue;
        const TopDownVehicleDimensions& od = other->Pose.Dimensions();
        const TopDownVector d = other->Pose.Center() - center;
        const float along = engine::Dot(forward, d);
        if (along <= 0.0f ||
            std::fabs(engine::Dot(side, d)) >= (dims.Width + od.Width) / 2.0f + 0.3f)
            continue;
        w = std::min(w, std::max(0.0f, along - (dims.Length + od.Length) / 2.0f - 1.0f));
        // A car ahead in the strip passes the mark on at whatever distance, so it travels back
        // along a queue. From a car later in the list, the mark read here is the previous
        // sub-step's.
        if (other->BlockedByPlayer || other->QueuedBehindPlayer)
            car.QueuedBehindPlayer = true;
    }
    return w;
}

float TopDownTrafficSimulation::LookAheadDistance(const TopDownCar& car) const {
    // The squared speed over 8 is the stopping distance at 4 m/s2, and 3 m are added: 16 m/s looks
    // 35 m ahead, a standing car 3 m. AdvanceLane's target speed uses the same 8.
    const float reach = car.Speed * car.Speed * 0.125f + 3.0f;
    const bool checkReservation = car.WantsTurn && reservation_.has_value();
    for (int i = 0; 0.25f + 0.5f * static_cast<float>(i) <= reach; ++i) {
        const float s = 0.25f + 0.5f * static_cast<float>(i);
        const CarPose ahead = TopDownCarModel::Move(car.Pose, s, car.Steer);
        bool blocked = TopDownCarModel::HitsRoad(ahead, 0.08f);
        for (const auto& other : cars_) {
            if (blocked)
                break;
            blocked = other.get() != &car && TopDownCarModel::Overlaps(ahead, other->Pose, 0.3f);
        }
        if (!blocked && checkReservation)
            blocked = std::any_of(
                reservation_->begin(), reservation_->end(),
                [&](const CarPose& p) { return TopDownCarModel::Overlaps(ahead, p, 0.4f); });
        // Goes back to the sample before the blocked one: a block at 2.75 m gives 2.25, and one at
        // 0.25 gives 0.
        if (blocked)
            return std::max(0.0f, s - 0.5f);
    }
    return Infinity;
}

void TopDownTrafficSimulation::AdvanceLane(TopDownCar& car, float dt) {
    const bool bounded = car.WantsTurn && !car.HasTurned;
    const TopDownVehicleDimensions& dims = car.Pose.Dimensions();
    const float direction = static_cast<float>(car.Direction);
    // With a rear at -10, direction 1 and a stop 6 m before the middle, -6 + 10 leaves 4 m to the
    // line. Once the U-turn is done, no line holds the car.
    float w = bounded ? std::max(0.0f, -TopDownCarModel::QueueStopRear(car.Pose.Kind) -
                                           car.Pose.Rear.x * direction)
                      : Infinity;
    const bool wasBlocked = car.BlockedByPlayer;
    const bool wasBraking = car.BrakingForPlayer;
    car.BlockedByPlayer = false;
    car.QueuedBehindPlayer = false;

    float gap = Infinity;
    if (playerObstacle_) {
        const TopDownVector r = *playerObstacle_ - car.Pose.Center();
        const float along = engine::Dot(car.Pose.Forward(), r);
        const float across = std::fabs(engine::Dot(car.Pose.Side(), r));
        if (along > -dims.Length / 2.0f &&
            across < playerRadius_ + dims.Width / 2.0f + PathClearance) {
            // Runs from the front bumper to the near edge of his circle and is negative once he is
            // beside the body. Without a whistle a moving through car is not marked as blocked,
            // but the gap is still kept for the impact test below.
            gap = along - dims.Length / 2.0f - playerRadius_;
            car.BlockedByPlayer =
                car.WantsTurn || car.WaitingForPlayer || (gap < WhistleReach && WhistleActive());
            if (car.BlockedByPlayer && !wasBlocked)
                ++playerStopCount_;
        }
    }
    const bool hasGap = std::isfinite(gap);
    // Must run before the limits below, which depend on whether the car has now begun to force its
    // way.
    UpdatePlayerPatience(car, car.BlockedByPlayer, dt);
    if (car.WantsTurn && !car.ForcingPastPlayer && hasGap)
        w = std::min(w, std::max(0.0f, gap + playerRadius_ - TurningLaneStandOff));
    // Set once a through car has come to rest for him, this holds it even after the whistle ends,
    // until he leaves its path or its patience runs out.
    if (car.WaitingForPlayer) {
        if (!hasGap)
            car.WaitingForPlayer = false;
        else if (!car.ForcingPastPlayer)
            w = 0.0f;
    }
    w = std::min(w, LeaderDistance(car));
    w = std::min(w, LookAheadDistance(car));

    // The target is the speed from which 4 m/s2 still stops the car 0.15 m short of the free
    // distance: w = 2.15 gives sqrt(2 x 8) = 4 m/s.
    const bool finite = std::isfinite(w);
    const float target =
        finite ? std::min(car.Cruise, std::sqrt(std::max(0.0f, w - 0.15f) * 8.0f)) : car.Cruise;
    car.WaitingForObstacle = finite && target < 0.1f;
    float rate = TopDownCarModel::Acceleration;
    // When the usual brake is too weak for the room left, the needed deceleration is used: 10 m/s
    // with w = 5.2 asks for 100 / 10 = 10 m/s2. The 0.05 floor prevents a division by zero.
    if (car.Speed > target)
        rate = finite ? std::max(TopDownCarModel::Brake,
                                 car.Speed * car.Speed / (2.0f * std::max(0.05f, w - 0.2f)))
                      : TopDownCarModel::Brake;
    const float oldSpeed = car.Speed;
    float newSpeed = MoveTowards(car.Speed, target, rate * dt);
    float travel = newSpeed * dt;
    if (bounded)
        travel = std::min(travel, w);

    float impact = 0.0f;
    // The braking model replaces speed and travel for through cars and for a turning-lane car
    // forcing its way; other turning-lane cars were already limited through w. It runs with
    // braking off as well, since the impact speed comes from it.
    if (hasGap) {
        bool braking = false;
        bool consulted = true;
        if (car.WantsTurn)
            consulted = car.ForcingPastPlayer;
        else if (car.ForcingPastPlayer)
            braking = false;
        else if (car.WaitingForPlayer)
            braking = true;
        else if (WhistleActive())
            braking = gap < WhistleReach;
        if (consulted) {
            const auto result =
                TopDownPedestrianBraking::Advance(oldSpeed, newSpeed, gap, dt, braking);
            newSpeed = result.EndSpeed;
            travel = result.Travel;
            impact = result.ImpactSpeed;
        }
    }
    if (car.BlockedByPlayer) {
        car.BrakingForPlayer = newSpeed < oldSpeed - 0.0001f;
        if (car.BrakingForPlayer && !wasBraking)
            PedestrianBrakeStarted.Raise(car);
    } else {
        car.BrakingForPlayer = false;
    }

    // Steers at a point 5 m further on along the lane's centre line. For direction -1 the angle
    // difference may be off by a full circle, which the sine below cancels.
    const float alpha =
        std::atan2(car.LaneY - car.Pose.Rear.y, direction * 5.0f) - car.Pose.Heading;
    const float steer = std::atan2(2.0f * dims.Wheelbase * std::sin(alpha), 5.0f) * 180.0f / Pi;
    car.Steer = std::clamp(steer, -TopDownCarModel::MaxSteer, TopDownCarModel::MaxSteer);
    const CarPose next = TopDownCarModel::Move(car.Pose, travel, car.Steer);
    const bool allowContact = !car.WantsTurn || car.ForcingPastPlayer;
    if (CanOccupy(next, car, allowContact)) {
        car.Pose = next;
        car.Speed = car.SignedSpeed = newSpeed;
        if (!car.WantsTurn && car.BlockedByPlayer && !car.ForcingPastPlayer && car.Speed == 0.0f &&
            impact <= 0.05f)
            car.WaitingForPlayer = true;
        // Runs after the pose and speed are stored, because HitPlayer clears the player's position
        // and calls handlers that may look at the car.
        if (impact > 0.05f && playerObstacle_)
            HitPlayer(car, impact, next.Forward());
    } else {
        car.WaitingForObstacle = true;
        if (newSpeed > 0.2f)
            ++safetyStops_;
        car.Speed = car.SignedSpeed = 0.0f;
    }

    // Wait grows for a car standing with no room ahead, also one behind the first; ChooseTurner
    // uses it to pick between cars of one direction.
    if (bounded && w < 0.4f && car.Speed < 0.1f) {
        car.Wait += dt;
        car.State = CarManeuver::WaitingGap;
    } else if (!bounded || car.Speed >= 0.7f * car.Cruise) {
        car.State = CarManeuver::Driving;
    } else {
        car.State = CarManeuver::Queuing;
    }
}

bool TopDownTrafficSimulation::CanOccupy(const CarPose& pose, const TopDownCar& car,
                                         bool allowPedestrianContact) const {
    if (TopDownCarModel::HitsRoad(pose, 0.0f))
        return false;
    if (!allowPedestrianContact && playerObstacle_ &&
        TopDownCarModel::HitsPedestrian(pose, *playerObstacle_, playerRadius_ + 0.12f))
        return false;
    for (const auto& other : cars_)
        if (other.get() != &car && TopDownCarModel::Overlaps(pose, other->Pose, 0.04f))
            return false;
    return true;
}

void TopDownTrafficSimulation::UpdatePlayerPatience(TopDownCar& car, bool directlyBlocked,
                                                    float dt) {
    if (!directlyBlocked) {
        car.PlayerBlockSeconds = 0.0;
        car.ForcingPastPlayer = false;
        return;
    }
    if (playerObstacle_) {
        const TopDownVehicleDimensions& dims = car.Pose.Dimensions();
        const TopDownVector center = car.Pose.Center();
        const TopDownVector forward = car.Pose.Forward();
        const TopDownVector side = car.Pose.Side();
        const float ahead = engine::Dot(forward, *playerObstacle_ - center);
        for (const auto& other : cars_) {
            if (other.get() == &car)
                continue;
            const TopDownVector d = other->Pose.Center() - center;
            const float along = engine::Dot(forward, d);
            if (along > 0.0f && along < ahead &&
                std::fabs(engine::Dot(side, d)) <
                    (dims.Width + other->Pose.Dimensions().Width) / 2.0f) {
                // Another car stands between: it, not this one, is the player's to answer.
                car.PlayerBlockSeconds = 0.0;
                car.ForcingPastPlayer = false;
                return;
            }
        }
    }
    // Time counts only while the car all but stands, or once it is forcing. A car that rolls again
    // before the limit starts from zero.
    if (car.Speed < 0.1f || car.ForcingPastPlayer) {
        car.PlayerBlockSeconds += dt;
        if (car.PlayerBlockSeconds >= PlayerBlockLimit - 0.000001)
            car.ForcingPastPlayer = true;
    } else {
        car.PlayerBlockSeconds = 0.0;
    }
}

void TopDownTrafficSimulation::AdvanceHornWait(TopDownCar& car, float dt) {
    const bool held = car.WaitingForObstacle || car.WaitingForPlayer || car.BlockedByPlayer ||
                      car.State == CarManeuver::WaitingGap ||
                      car.State == CarManeuver::WaitingTraffic;
    if (car.Speed >= 0.1f || !held) {
        car.HornWaitSeconds = 0.0;
        return;
    }
    car.HornWaitSeconds += dt;
    if (car.HornWaitSeconds >= HornWaitInterval - 0.000001) {
        car.HornWaitSeconds = std::max(0.0, car.HornWaitSeconds - HornWaitInterval);
        ++car.HornCount;
        HornRequested.Raise(car);
    }
}

void TopDownTrafficSimulation::HitPlayer(TopDownCar& car, float speed, TopDownVector direction) {
    // Cleared so that no second car hits him in the same frame; the scene sets him anew.
    playerObstacle_.reset();
    ++playerHitCount_;
    car.WaitingForPlayer = false;
    car.BlockedByPlayer = false;
    car.PlayerBlockSeconds = 0.0;
    car.ForcingPastPlayer = false;
    // Raised last, so handlers find the counters and the car's waiting state already settled.
    PlayerHit.Raise(car, speed, direction);
}

}  // namespace kv
