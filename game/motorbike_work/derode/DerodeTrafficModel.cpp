/*
 * Simulates up to two vehicles driving right and keeps the player from moving through them. Tick
 * ages the quiet and busy phases, moves the vehicles in short substeps, removes those far off
 * screen and then tries to spawn one. Each substep settles a vehicle's wait behind a stopped bike
 * or its lane change first, and computes its speed and forward step when no lane change is
 * pending. The player's movement is swept separately against the same footprints, which follow
 * each vehicle's position and perspective size.
 */
#include "game/motorbike_work/derode/DerodeTrafficModel.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "game/motorbike_work/derode/HighwayTrafficSimulation.h"

namespace kv {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr float kInfinity = std::numeric_limits<float>::infinity();

// Compares depth, not lane numbers, so a vehicle halfway through a lane change can hold up traffic
// in both lanes. The strict X test means two vehicles at the same X do not wait for each other.
bool IsAhead(const DerodeTrafficModel::Vehicle& other, const DerodeTrafficModel::Vehicle& self) {
    return other.X > self.X && other.Footprint().SharesDepth(self.Footprint());
}

}  // namespace

RoadBox DerodeTrafficModel::Vehicle::Footprint() const {
    return FootprintAt(X, Y, HalfWidth, PerspectiveScale);
}

RoadBox DerodeTrafficModel::FootprintAt(float x, float y, float halfWidth, float perspective) {
    return {x - halfWidth, y - 0.2f * perspective, 2.0f * halfWidth, 0.55f * perspective};
}

RoadBox DerodeTrafficModel::ParkedMotorBox(engine::Vec2 position, bool facingLeft,
                                           float boundsCenterX, float boundsHalfWidth,
                                           float characterScale) {
    const float c = boundsCenterX;
    const float e = boundsHalfWidth;
    // Facing left mirrors the bounds about the bike's position. With centre 0.2, half width 1 and
    // scale 1 the box runs from -0.8 to 1.2 facing right and from -1.2 to 0.8 facing left.
    const float left = position.x + characterScale * (facingLeft ? -(c + e) : c - e);
    return {left, position.y - 0.18f, 2.0f * e * characterScale, 0.42f};
}

DerodeTrafficModel::DerodeTrafficModel(const DerodeObstaclePattern& obstacles,
                                       engine::IRandom& random,
                                       std::function<float(float)> characterScale,
                                       std::vector<float> pictureWidths)
    : obstacles_(&obstacles),
      random_(&random),
      characterScale_(std::move(characterScale)),
      pictureWidths_(std::move(pictureWidths)) {
    vehicles_.reserve(MaximumVehicles);
}

float DerodeTrafficModel::LaneY(int lane) const {
    const DerodeRoadRect& road = obstacles_->Road();
    // The lanes sit at a quarter and three quarters of the road's depth after a 0.25 margin on
    // both sides. A road from -4.5 to -2 gives -3.75 for lane 0 and -2.75 for lane 1.
    const float low = road.bottom + 0.25f;
    const float high = road.Top() - 0.25f;
    return low + (lane == 0 ? 0.25f : 0.75f) * (high - low);
}

float DerodeTrafficModel::PerspectiveAt(float y) const {
    return characterScale_(y) / std::max(0.01f, characterScale_(LaneY(1)));
}

// Has to follow each change of Y, because Footprint reads the stored scale and half width and
// would otherwise keep the size of the old depth.
void DerodeTrafficModel::UpdateVehicleSize(Vehicle& vehicle) const {
    vehicle.PerspectiveScale = PerspectiveAt(vehicle.Y);
    vehicle.HalfWidth = vehicle.PerspectiveScale * vehicle.BaseHalfWidth;
}

void DerodeTrafficModel::ShiftWorld(float deltaX) {
    for (Vehicle& vehicle : vehicles_)
        vehicle.X += deltaX;
}

float DerodeTrafficModel::NextAmbientSpawnDelay() {
    return ambientBusy_ ? random_->Range(1.8f, 3.8f) : random_->Range(9.0f, 18.0f);
}

void DerodeTrafficModel::UpdatePhase(const Frame& frame) {
    if (frame.hasPassenger) {
        // Zeroing the timer makes the first tick after the passenger leaves draw a new phase at
        // once.
        ambientPhaseRemaining_ = 0.0f;
        return;
    }
    ambientPhaseRemaining_ -= frame.seconds;
    if (ambientPhaseRemaining_ > 0.0f)
        return;
    ambientBusy_ = random_->Value() < 0.55f;
    ambientPhaseRemaining_ =
        ambientBusy_ ? random_->Range(12.0f, 22.0f) : random_->Range(18.0f, 30.0f);
    // The new phase replaces the pending delay; otherwise a long quiet wait could run on into a
    // busy phase.
    spawnIn_ = NextAmbientSpawnDelay();
}

void DerodeTrafficModel::Tick(const Frame& frame) {
    // Comes before the frozen test, so closing time empties the street even while the game is
    // held. The zeroed timers make a phase and its spawn delay be drawn afresh at opening.
    if (TrafficClosed(frame.hour)) {
        vehicles_.clear();
        spawnIn_ = 0.0f;
        ambientPhaseRemaining_ = 0.0f;
        return;
    }
    if (!(frame.seconds > 0.0f) || frame.frozen)
        return;
    UpdatePhase(frame);
    if (!frame.hasCamera)
        return;
    // Taken from the current motor speed on each tick, so vehicles spawned while the bike was
    // faster are held to the new limit as well. A motor speed of 6 gives 5.1.
    const float cap = MaxCruiseSpeedRatio * frame.motorSpeed;
    // A long frame moves the vehicles by at most 0.25 seconds, about ten substeps, while the phase
    // and spawn timers still consume the whole frame time.
    float left = std::min(frame.seconds, MaxSimulatedSeconds);
    // The small threshold drops the rounding remainder of the subtractions, which would otherwise
    // run a step of almost no length and divide by it when the speed is computed.
    while (left > 1e-6f) {
        const float dt = std::min(SubStep, left);
        SimulateStep(frame, dt, cap);
        left -= dt;
    }
    RemoveDeparted(frame);
    spawnIn_ -= frame.seconds;
    // With two vehicles the timer keeps falling below zero, so a replacement is tried on the tick
    // in which one is removed.
    if (vehicles_.size() > 1 || spawnIn_ > 0.0f)
        return;
    // With a passenger, vehicles enter ahead of the view for the bike to catch up with; without
    // one they come in from behind on the left.
    const float edge = frame.hasPassenger ? frame.cameraX + frame.cameraHalfWidth
                                          : frame.cameraX - frame.cameraHalfWidth;
    if (!Spawn(edge, frame))
        spawnIn_ = random_->Range(0.4f, 0.9f);
    else
        spawnIn_ = frame.hasPassenger ? random_->Range(2.5f, 5.0f) : NextAmbientSpawnDelay();
}

void DerodeTrafficModel::SimulateStep(const Frame& frame, float dt, float cap) {
    // Vehicles move one after another, so a later one in the list already sees the new position of
    // an earlier one.
    for (std::size_t i = 0; i < vehicles_.size(); ++i)
        StepVehicle(i, frame, dt, cap);
}

void DerodeTrafficModel::StepVehicle(std::size_t index, const Frame& frame, float dt, float cap) {
    Vehicle& v = vehicles_[index];
    float blockedUntilX = v.X;
    const float gap = MotorGap(v, frame, blockedUntilX);
    const double now = frame.gameSeconds;
    if (gap <= 0.05f && v.Speed <= 0.05f) {
        // A start time later than now means the game clock went back; the wait then restarts
        // instead of lasting until the clock catches up.
        if (std::isnan(v.BlockedSince) || v.BlockedSince > now)
            v.BlockedSince = now;
        if (v.BypassLane < 0 && now - v.BlockedSince >= MotorBlockWaitSeconds &&
            CanChangeLane(index, 1 - v.Lane, blockedUntilX, frame))
            v.BypassLane = 1 - v.Lane;
    } else {
        v.BlockedSince = kNaN;
    }
    if (v.BypassLane >= 0) {
        // The room is checked again on each substep of the change. If something moves in, the
        // vehicle stands where it is between the lanes and continues once the way is free.
        if (CanChangeLane(index, v.BypassLane, blockedUntilX, frame)) {
            v.Y = engine::MoveTowards(v.Y, LaneY(v.BypassLane), LaneChangeSpeed * dt);
            UpdateVehicleSize(v);
            // The lane number changes only on arrival. The exact comparison relies on MoveTowards
            // returning the target itself once it is within reach.
            if (v.Y == LaneY(v.BypassLane)) {
                v.BlockedSince = kNaN;
                v.Lane = v.BypassLane;
                v.BypassLane = -1;
            }
        }
        v.Speed = 0.0f;
        return;
    }
    // The allowed speed shrinks with the gap: 2 units ahead permit 3 units per second, and no gap
    // permits none. With no bike ahead the gap is infinite and the other two limits decide.
    float target = std::min({v.CruiseSpeed, cap, std::max(0.0f, 1.5f * gap)});
    if (obstacles_->Active() || frame.playerOverturned)
        target = obstacles_->TrafficSpeedLimit({v.X, v.Y}, v.HalfWidth, target);
    for (const Vehicle& other : vehicles_)
        if (&other != &v && IsAhead(other, v))
            target = std::min(target, std::max(0.0f, 1.5f * (other.X - other.HalfWidth - v.X -
                                                             v.HalfWidth - 1.0f)));
    const float boxLeft = frame.playerBox.x;
    const bool behindPlayer = v.X <= boxLeft && v.Footprint().SharesDepth(frame.playerBox);
    if (behindPlayer)
        target =
            std::min(target, std::max(0.0f, 1.5f * (boxLeft - v.X - v.HalfWidth - MotorClearance)));
    // Braking is three times as quick as speeding up, and the cap applies at once without either
    // rate.
    const float rate = target < v.Speed ? 6.0f : 2.0f;
    v.Speed = std::min(engine::MoveTowards(v.Speed, target, rate * dt), cap);
    // Braking takes time, so the step itself is also limited. The speed targets aim to stop 1 unit
    // behind a vehicle and 0.7 behind the player; the 0.08 and 0.04 margins here are the hard
    // stops if braking comes too late.
    float step = std::min(v.Speed * dt, gap);
    for (const Vehicle& other : vehicles_)
        if (&other != &v && IsAhead(other, v))
            step = std::min(step,
                            std::max(0.0f, other.X - other.HalfWidth - v.X - v.HalfWidth - 0.08f));
    if (behindPlayer)
        step = std::min(step, std::max(0.0f, boxLeft - v.X - v.HalfWidth - 0.04f));
    v.X += step;
    v.WheelDistance -= step;
    // The speed is set from the distance really covered, so a vehicle held by a limit reads as
    // standing still, which the blocked test above depends on.
    v.Speed = step / dt;
}

// Returns the free distance to the nearest stopped bike in the vehicle's depth, or infinity when
// there is none. A bike wholly behind the rear is skipped; one alongside or closer than the
// clearance gives 0. blockedUntilX receives that bike's right edge, which CanChangeLane needs to
// measure the room for passing.
float DerodeTrafficModel::MotorGap(const Vehicle& vehicle, const Frame& frame,
                                   float& blockedUntilX) const {
    blockedUntilX = vehicle.X;
    float best = kInfinity;
    const RoadBox footprint = vehicle.Footprint();
    for (const RoadBox& motor : frame.stoppedMotors) {
        if (!motor.SharesDepth(footprint) || motor.Right() <= footprint.x)
            continue;
        const float gap = std::max(0.0f, motor.x - footprint.Right() - MotorClearance);
        if (gap < best) {
            best = gap;
            blockedUntilX = motor.Right();
        }
    }
    return best;
}

bool DerodeTrafficModel::CanChangeLane(std::size_t index, int lane, float blockedUntilX,
                                       const Frame& frame) const {
    const Vehicle& v = vehicles_[index];
    const float p = PerspectiveAt(LaneY(lane));
    const float h = p * v.BaseHalfWidth;
    const float left = v.X - h;
    const float right = left + 2.0f * h;
    const RoadBox now = v.Footprint();
    const RoadBox target = FootprintAt(v.X, LaneY(lane), h, p);
    // The swept box joins the present and the target footprint. Its 0.1 side margin is smaller
    // than the 0.7 stopping clearance, so the bike being waited for does not normally forbid the
    // change by itself.
    const float sweptLeft = std::min(now.x, left) - 0.1f;
    const float sweptBottom = std::min(now.y, target.y);
    const RoadBox swept{sweptLeft, sweptBottom, std::max(now.Right(), right) + 0.1f - sweptLeft,
                        std::max(now.Top(), target.Top()) - sweptBottom};
    // The target lane must be free until the vehicle fits in beyond the blocking bike. At X = 0
    // with half width 1 and a bike ending at 3, the passing box runs from -1.7 to 5.7.
    const float passRight = std::max(right + 2.0f, blockedUntilX + 2.0f * h + MotorClearance);
    const RoadBox passing{left - MotorClearance, target.y, passRight - (left - MotorClearance),
                          target.height};
    auto touches = [&](const RoadBox& box) { return swept.Overlaps(box) || passing.Overlaps(box); };
    if (touches(frame.playerBox))
        return false;
    for (const RoadBox& motor : frame.stoppedMotors)
        if (touches(motor))
            return false;
    for (std::size_t i = 0; i < vehicles_.size(); ++i)
        if (i != index && touches(vehicles_[i].Footprint()))
            return false;
    return true;
}

void DerodeTrafficModel::RemoveDeparted(const Frame& frame) {
    // New vehicles start 1 to 3 units outside the view, within both removal margins, so a fresh
    // spawn is not removed straight away.
    const float ahead = frame.hasPassenger ? 30.0f : 6.0f;
    // Counting down keeps the remaining indices valid after an erase.
    for (std::size_t i = vehicles_.size(); i-- > 0;) {
        const Vehicle& v = vehicles_[i];
        if (v.X + v.HalfWidth < frame.cameraX - frame.cameraHalfWidth - 6.0f ||
            v.X - v.HalfWidth > frame.cameraX + frame.cameraHalfWidth + ahead)
            vehicles_.erase(vehicles_.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

bool DerodeTrafficModel::Spawn(float screenEdge, const Frame& frame) {
    const int pictures = static_cast<int>(pictureWidths_.size());
    if (static_cast<int>(vehicles_.size()) >= MaximumVehicles || pictures < 4)
        return false;
    const int picture = random_->Range(0, pictures);
    const float width = pictureWidths_[static_cast<std::size_t>(picture)];
    if (!(width > 0.0f))
        return false;
    Vehicle v;
    v.Picture = picture;
    v.Lane = frame.hasPassenger ? random_->Range(0, 2) : 0;
    v.Y = LaneY(v.Lane);
    const float p = PerspectiveAt(v.Y);
    // Motorcycles are scaled to one common base length whatever the picture's width. Cars are
    // scaled so that their drawn scale in lane 0 comes out at LowerLaneCarScale, and change with
    // perspective from there.
    v.BaseScale = v.Motorcycle() ? 2.5f * VehicleSizeMultiplier / width
                                 : LowerLaneCarScale / PerspectiveAt(LaneY(0));
    v.BaseHalfWidth = width * v.BaseScale / 2.0f;
    const float hw = p * v.BaseHalfWidth;
    const float offset = random_->Range(1.0f, 3.0f);
    v.X = frame.hasPassenger ? screenEdge + (offset + hw) : screenEdge - (offset + hw);
    const RoadBox footprint = FootprintAt(v.X, v.Y, hw, p);
    // A blocked place fails the whole attempt rather than trying another; Tick then tries again
    // after 0.4 to 0.9 seconds.
    for (const RoadBox& motor : frame.stoppedMotors)
        if (footprint.Overlaps(motor))
            return false;
    for (const Vehicle& other : vehicles_)
        if (other.Footprint().SharesDepth(footprint) &&
            std::fabs(other.X - v.X) < hw + other.HalfWidth + 2.0f)
            return false;
    v.BlockedSince = kNaN;
    v.CruiseSpeed = frame.motorSpeed * random_->Range(MinCruiseSpeedRatio, MaxCruiseSpeedRatio);
    v.Speed = v.CruiseSpeed;
    UpdateVehicleSize(v);
    if (obstacles_->Active() || frame.playerOverturned)
        v.Speed = obstacles_->TrafficSpeedLimit({v.X, v.Y}, v.HalfWidth, v.Speed);
    vehicles_.push_back(v);
    return true;
}

engine::Vec2 DerodeTrafficModel::ConstrainPlayerMovement(engine::Vec2 feet, engine::Vec2 movement,
                                                         engine::Vec2 velocity, bool riding,
                                                         const RoadBox& footprint, int hour,
                                                         float motorSpeed, bool& crash) const {
    crash = false;
    if (TrafficClosed(hour))
        return movement;
    const float speed = velocity.Magnitude();
    engine::Vec2 position = feet;
    engine::Vec2 rest = movement;
    for (int sweep = 0; sweep < 3 && rest.SqrMagnitude() > 1e-8f; ++sweep) {
        float best = 1.0f;
        engine::Vec2 bestNormal;
        const Vehicle* hit = nullptr;
        for (const Vehicle& v : vehicles_) {
            const RoadBox box = v.Footprint();
            // Growing the vehicle's box by the player's footprint, which is relative to the feet,
            // lets the player be swept as a point. A footprint from -0.5 to 0.5 turns a box from 4
            // to 6 into one from 3.5 to 6.5.
            const RoadBox widened{box.x - footprint.Right(), box.y - footprint.Top(),
                                  box.width + footprint.width, box.height + footprint.height};
            float time = 0.0f;
            engine::Vec2 normal;
            if (HighwayTrafficSimulation::Sweep(position, rest, widened, time, normal) &&
                time <= best) {
                best = time;
                bestNormal = normal;
                hit = &v;
            }
        }
        if (hit == nullptr) {
            position += rest;
            return position - feet;
        }
        // The normal points out of the vehicle, so approaching gives a negative value. Riding at 6
        // into the rear of a vehicle doing 3 gives -3, a closing speed of 3; at a top speed of 6
        // that is a crash.
        const float closing = engine::Dot(bestNormal, velocity - engine::Vec2{hit->Speed, 0.0f});
        if (riding && ShouldOverturn(speed, motorSpeed, -closing))
            crash = true;
        // The small push off the face keeps the next sweep from starting in contact with it.
        position += bestNormal * 0.003f + rest * best;
        rest = rest * (1.0f - best);
        // Removing the part along the normal lets the player slide along the face. With (1, 0.5)
        // to go and a rear hit at 0.4, (0.6, 0.3) remains and becomes (0, 0.3). Movement left
        // after three contacts is dropped.
        rest -= bestNormal * engine::Dot(rest, bestNormal);
    }
    return position - feet;
}

}  // namespace kv
