#pragma once
// The taxi street's traffic without its pictures: at most two vehicles driving right in two
// lanes, busy and quiet phases, queueing behind each other, the player and stopped bikes, the
// lane change past a bike that blocks a lane for long, and the crash rule for the player's
// movement. The scene fills a Frame each tick and draws the vehicles from `Vehicles()`.

#include <cstdint>
#include <functional>
#include <limits>
#include <span>
#include <vector>

#include "engine/base/Math.h"
#include "engine/base/Random.h"
#include "game/motorbike_work/derode/DerodeObstaclePattern.h"
#include "game/motorbike_work/derode/RoadBox.h"

namespace kv {

class DerodeTrafficModel {
public:
    static constexpr int MaximumVehicles = 2;
    static constexpr float MinCruiseSpeedRatio = 0.3f;
    static constexpr float MaxCruiseSpeedRatio = 0.85f;
    static constexpr float VehicleSizeMultiplier = 1.3227143f;
    static constexpr float LowerLaneCarScale = 1.5f;
    static constexpr double MotorBlockWaitSeconds = 600.0;
    static constexpr float MotorClearance = 0.7f;
    static constexpr float LaneChangeSpeed = 1.5f;
    static constexpr float MaxSimulatedSeconds = 0.25f;
    static constexpr float SubStep = 0.025f;

    struct Vehicle {
        int Picture = 0;
        int Lane = 0;
        int BypassLane = -1;
        double BlockedSince = std::numeric_limits<double>::quiet_NaN();  // NaN: not blocked
        float BaseScale = 1.0f;
        float BaseHalfWidth = 1.0f;
        float X = 0.0f;
        float Y = 0.0f;
        float Speed = 0.0f;
        float CruiseSpeed = 0.0f;
        float HalfWidth = 1.0f;
        float WheelDistance = 0.0f;
        float PerspectiveScale = 1.0f;
        bool Motorcycle() const { return Picture == 2 || Picture == 3; }
        RoadBox Footprint() const;
    };

    // What the street tells the traffic each frame.
    struct Frame {
        float seconds = 0.0f;  // scaled frame time
        int hour = 12;
        double gameSeconds = 0.0;
        bool frozen = false;  // dead, caught, loading, or a window holds the upright player
        bool hasPassenger = false;
        bool playerOverturned = false;
        float motorSpeed = 6.0f;  // the bike's top speed, doubled with a passenger
        bool hasCamera = true;
        float cameraX = 0.0f;
        float cameraHalfWidth = 10.0f;
        RoadBox playerBox;
        std::span<const RoadBox> stoppedMotors;
    };

    // characterScale: the road's size factor for a figure at y. pictureWidths: one per vehicle
    // picture, 0 where the picture is missing; 2 and 3 are motorcycles.
    DerodeTrafficModel(const DerodeObstaclePattern& obstacles, engine::IRandom& random,
                       std::function<float(float)> characterScale,
                       std::vector<float> pictureWidths);

    void Tick(const Frame& frame);
    // The movement the player may make this physics step; `crash` when riding into a vehicle
    // fast enough to overturn.
    engine::Vec2 ConstrainPlayerMovement(engine::Vec2 feet, engine::Vec2 movement,
                                         engine::Vec2 velocity, bool riding,
                                         const RoadBox& footprint, int hour, float motorSpeed,
                                         bool& crash) const;
    void ShiftWorld(float deltaX);
    void Clear() { vehicles_.clear(); }
    // Places a vehicle directly, as a spawn would; false when the picture is unusable.
    bool Spawn(float screenEdge, const Frame& frame);

    static bool TrafficClosed(int hour) { return hour < 6 || hour > 21; }
    static bool ShouldOverturn(float speed, float maximumSpeed, float closingSpeed) {
        return closingSpeed > 1.2f && speed >= 0.75f * maximumSpeed;
    }
    static RoadBox FootprintAt(float x, float y, float halfWidth, float perspective);
    // A parked bike's rectangle from its picture's local bounds (centre x, half width).
    static RoadBox ParkedMotorBox(engine::Vec2 position, bool facingLeft, float boundsCenterX,
                                  float boundsHalfWidth, float characterScale);

    float LaneY(int lane) const;
    float PerspectiveAt(float y) const;
    const std::vector<Vehicle>& Vehicles() const { return vehicles_; }
    std::vector<Vehicle>& MutableVehicles() { return vehicles_; }
    float SpawnIn() const { return spawnIn_; }
    bool AmbientBusy() const { return ambientBusy_; }
    float AmbientPhaseRemaining() const { return ambientPhaseRemaining_; }

private:
    void UpdatePhase(const Frame& frame);
    void SimulateStep(const Frame& frame, float dt, float cap);
    void StepVehicle(std::size_t index, const Frame& frame, float dt, float cap);
    float MotorGap(const Vehicle& vehicle, const Frame& frame, float& blockedUntilX) const;
    bool CanChangeLane(std::size_t index, int lane, float blockedUntilX, const Frame& frame) const;
    void UpdateVehicleSize(Vehicle& vehicle) const;
    void RemoveDeparted(const Frame& frame);
    float NextAmbientSpawnDelay();

    const DerodeObstaclePattern* obstacles_;
    engine::IRandom* random_;
    std::function<float(float)> characterScale_;
    std::vector<float> pictureWidths_;
    std::vector<Vehicle> vehicles_;
    float spawnIn_ = 0.0f;
    float ambientPhaseRemaining_ = 0.0f;
    bool ambientBusy_ = false;
};

}  // namespace kv
