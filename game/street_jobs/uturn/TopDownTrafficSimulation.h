#pragma once
// The whole traffic of the U-turn job as one plain object. Two directions, each with an outer
// through lane (15 to 19.5 m/s) and an inner turning lane whose cars queue at the line before
// the median gap and, one at a time, U-turn through it into the other side's inner lane. The
// player is a pedestrian obstacle the scene places every frame: through cars stop for him
// while his whistle holds, horn while he keeps them, force past after 30 s, and hit him when
// they reach him with speed.
//
// Advance runs in sub-steps of at most 0.02 s, none running past the whistle's end. Every
// per-car pass runs in list order and later cars see what earlier ones did in the same pass.
//
// Event handlers run synchronously inside Advance, in the middle of a sub-step: they may read
// the model and cancel the whistle, but must not add or remove cars (the list is being walked).
//
// Nothing here is saved: each visit of the job starts a fresh model.

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "game/street_jobs/uturn/TopDownCar.h"
#include "game/street_jobs/uturn/TopDownTrafficEvent.h"
#include "game/street_jobs/uturn/TopDownTrafficRandom.h"

namespace kv {

class TopDownTrafficSimulation {
public:
    static constexpr std::int32_t MaxQueuedPerDirection = 6;
    static constexpr std::int32_t MaxThroughPerDirection = 12;
    static constexpr float ThroughMinSpeed = 15.0f;
    static constexpr float ThroughMaxSpeed = 19.5f;
    static constexpr float WhistleDuration = 5.0f;
    static constexpr double HornWaitInterval = 10.0;
    static constexpr double PlayerBlockHornStart = 25.0;
    static constexpr double PlayerBlockLimit = 30.0;
    static constexpr std::int32_t CleanTip = 5000;
    static constexpr std::int32_t ObstructedTip = 2000;

    // The car, the impact speed in m/s and the car's unit direction of travel.
    TopDownTrafficEvent<TopDownCar&, float, TopDownVector> PlayerHit;
    TopDownTrafficEvent<TopDownCar&> PedestrianBrakeStarted;
    TopDownTrafficEvent<TopDownCar&, std::int32_t> TurnRewardEarned;
    TopDownTrafficEvent<TopDownCar&> HornRequested;

    // Without a seed the generator starts from the clock, as the job scene wants. Populated,
    // each direction starts with four queued cars and two through cars.
    explicit TopDownTrafficSimulation(bool populate = true,
                                      std::optional<std::uint64_t> seed = std::nullopt);

    void Advance(float seconds);
    // Restarts the full five seconds, also while the whistle still runs.
    void BlowWhistle() { whistleRemaining_ = WhistleDuration; }
    void CancelWhistle() { whistleRemaining_ = 0.0f; }
    void SetPlayerObstacle(std::optional<TopDownVector> position, float radius);
    // Throws std::invalid_argument for a kind outside the four.
    TopDownCar& Add(std::int32_t direction, bool inner, float rearX, TopDownVehicleKind kind);

    const TopDownCarList& Cars() const { return cars_; }
    TopDownCar* TurningCar() const { return turningCar_; }
    const std::optional<std::vector<CarPose>>& ReservedPath() const { return reservation_; }
    std::optional<TopDownVector> PlayerObstacle() const { return playerObstacle_; }
    float PlayerRadius() const { return playerRadius_; }
    bool WhistleActive() const { return whistleRemaining_ > 0.0f; }
    float WhistleRemaining() const { return whistleRemaining_; }
    bool IsThroughSpawnPaused(std::int32_t direction) const {
        return throughSpawnPaused_[Index(direction)];
    }
    std::int32_t ThroughSpawned(std::int32_t direction) const {
        return throughSpawned_[Index(direction)];
    }
    float LastThroughSpawnDelay() const { return lastThroughSpawnDelay_; }
    std::int32_t PlayerHitCount() const { return playerHitCount_; }
    std::int32_t ThroughSpawnCount() const { return throughSpawnCount_; }
    std::int32_t PlayerStopCount() const { return playerStopCount_; }
    std::int32_t TrafficYieldCount() const { return trafficYieldCount_; }
    std::int32_t CompletedTurns() const { return completedTurns_; }
    std::int32_t ReverseManeuvers() const { return reverseManeuvers_; }
    std::int32_t SafetyStops() const { return safetyStops_; }

    // The kind of a spawned car from a draw in [0, 100): the mix of the city's traffic.
    static TopDownVehicleKind KindForDraw(std::int32_t r);
    // Where a car of this original direction ends its U-turn.
    static CarPose TurnGoal(const TopDownCar& car);

    // A public switch the game leaves on; tests turn it off to stage a road by hand.
    bool SpawnTraffic = true;

private:
    static std::size_t Index(std::int32_t direction) { return direction >= 1 ? 0 : 1; }

    // ---- traffic (lanes, player, spawning)
    void Step(float dt);
    float RandomDelay();
    void SpawnLane(std::int32_t direction, bool queued, float dt);
    bool EntryClear(const CarPose& entry) const;
    bool LaneCongested(std::int32_t direction) const;
    void AdvanceLane(TopDownCar& car, float dt);
    float LeaderDistance(TopDownCar& car) const;
    float LookAheadDistance(const TopDownCar& car) const;
    bool CanOccupy(const CarPose& pose, const TopDownCar& car, bool allowPedestrianContact) const;
    void UpdatePlayerPatience(TopDownCar& car, bool directlyBlocked, float dt);
    void AdvanceHornWait(TopDownCar& car, float dt);
    void HitPlayer(TopDownCar& car, float speed, TopDownVector direction);

    // ---- the turning car
    void TryReserve();
    TopDownCar* ChooseTurner() const;
    bool ReservationConflicts(const TopDownCar& car, std::span<const CarPose> path) const;
    void AdvanceTurn(TopDownCar& car, float dt);
    bool DriveTurn(TopDownCar& car, float dt, std::int32_t gear);
    float ThroughTrafficYieldDistance(TopDownCar& car) const;
    bool ThroughCarConflicts(const TopDownCar& car, const TopDownCar& through, std::int32_t first,
                             std::int32_t last, float enter, float leave, float xMin,
                             float xMax) const;
    void ReplanBlockedTurn(TopDownCar& car, bool includePriority);
    bool TryLocalReverse(TopDownCar& car);
    bool MotionBlocked(const TopDownCar& car, float distance, float steer) const;
    bool HasTrafficObstacle(const CarPose& pose, const TopDownCar& car) const;
    float TraceDistanceAt(const TopDownCar& car, std::int32_t sample) const;
    void TrackPlayerAssistance(TopDownCar& car);
    void FinishTurn(TopDownCar& car);
    std::optional<TopDownVector> SensedPlayer(const TopDownCar& car) const;

    TopDownCarList cars_;
    std::vector<CarPose> obstacles_;
    std::array<float, 2> queueSpawn_{5.0f, 6.3f};
    std::array<float, 2> throughSpawn_{0.0f, 0.0f};
    std::array<bool, 2> throughSpawnPaused_{false, false};
    std::array<std::int32_t, 2> throughSpawned_{0, 0};
    TopDownTrafficRandom random_;
    std::optional<TopDownVector> playerObstacle_;
    float playerRadius_ = 0.28f;
    float whistleRemaining_ = 0.0f;
    std::int32_t playerHitCount_ = 0;
    std::int32_t throughSpawnCount_ = 0;
    std::int32_t playerStopCount_ = 0;
    std::int32_t trafficYieldCount_ = 0;
    float lastThroughSpawnDelay_ = 0.0f;
    std::int32_t nextId_ = 0;
    std::int32_t lastDirection_ = -1;
    float reserveRetry_ = 0.0f;
    std::optional<std::vector<CarPose>> reservation_;
    TopDownCar* turningCar_ = nullptr;
    std::int32_t completedTurns_ = 0;
    std::int32_t reverseManeuvers_ = 0;
    std::int32_t safetyStops_ = 0;
};

}  // namespace kv
