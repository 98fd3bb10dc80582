#pragma once
// Staging helpers for the U-turn traffic tests: an empty road without spawning, and a clock.

#include <functional>

#include "game/street_jobs/uturn/TopDownCarModel.h"
#include "game/street_jobs/uturn/TopDownTrafficSimulation.h"

namespace kv::uturn_test {

inline constexpr std::uint64_t Seed = 20261101;

// A road with no cars and no spawning, for a scene set up by hand.
inline TopDownTrafficSimulation EmptyRoad() {
    TopDownTrafficSimulation sim(false, Seed);
    sim.SpawnTraffic = false;
    return sim;
}

inline TopDownCar& QueueAtStop(TopDownTrafficSimulation& sim, std::int32_t d,
                               TopDownVehicleKind kind) {
    return sim.Add(d, true, -TopDownCarModel::QueueStopRear(kind) * static_cast<float>(d), kind);
}

// Advances in frames of `frame` seconds until `done` holds or `limit` seconds have run;
// returns the seconds run.
inline float RunUntil(TopDownTrafficSimulation& sim, float limit, const std::function<bool()>& done,
                      float frame = 0.02f) {
    float t = 0.0f;
    while (t < limit && !done()) {
        sim.Advance(frame);
        t += frame;
    }
    return t;
}

inline const TopDownCar* FindCar(const TopDownTrafficSimulation& sim, std::int32_t id) {
    for (const auto& car : sim.Cars())
        if (car->Id == id)
            return car.get();
    return nullptr;
}

}  // namespace kv::uturn_test
