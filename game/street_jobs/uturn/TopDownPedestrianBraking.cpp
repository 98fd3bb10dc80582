/*
 * Works out one step's travel, end speed and possible impact speed in closed form, assuming
 * constant acceleration. With braking off, the lane's own speed change fills the step. With
 * braking on, the step can split in two: lane motion up to the start distance, then firm braking
 * for the time left.
 */
#include "game/street_jobs/uturn/TopDownPedestrianBraking.h"

#include <algorithm>
#include <cmath>

namespace kv {

TopDownPedestrianBraking::Result TopDownPedestrianBraking::Advance(float speed, float laneEndSpeed,
                                                                   float gap, float seconds,
                                                                   bool brakingEnabled) {
    float v = std::max(0.0f, speed);
    Result result{v, 0.0f, 0.0f};
    if (seconds <= 0.0f)
        return result;
    laneEndSpeed = std::max(0.0f, laneEndSpeed);
    const float a = (laneEndSpeed - v) / seconds;
    const float laneTravel = (v + laneEndSpeed) / 2.0f * seconds;
    if (!brakingEnabled) {
        result.Travel = laneTravel;
        result.EndSpeed = laneEndSpeed;
        // The impact speed follows from v * v + 2 * a * gap, the speed on arrival at the player
        // rather than at the step's end.
        if (gap <= laneTravel + 0.00001f)
            result.ImpactSpeed = std::sqrt(std::max(0.0f, v * v + 2.0f * a * std::max(0.0f, gap)));
        return result;
    }
    const float approach = std::max(0.0f, gap - StartDistance);
    if (gap > StartDistance && laneTravel < approach) {
        result.EndSpeed = laneEndSpeed;
        result.Travel = laneTravel;
        return result;
    }
    float timeLeft = seconds;
    if (approach > 0.0f) {
        const float reached = std::sqrt(std::max(0.0f, v * v + 2.0f * a * approach));
        // Time is distance over mean speed; the floor avoids dividing by 0 for a standing car.
        const float t0 = 2.0f * approach / std::max(0.0001f, v + reached);
        result.Travel = approach;
        v = reached;
        gap -= approach;
        timeLeft = seconds - std::min(seconds, t0);
    }
    // Never brakes more gently than the lane itself demands.
    const float b = std::max(Deceleration, -a);
    const float stopTime = v / b;
    const float t = std::min(timeLeft, stopTime);
    const float braking = std::max(0.0f, v * t - b * t * t / 2.0f);
    // From 10 m/s with a 1 m gap and enough time, the impact is sqrt(100 - 42.25), about 7.6 m/s.
    if (gap <= braking + 0.00001f)
        result.ImpactSpeed = std::sqrt(std::max(0.0f, v * v - 2.0f * b * std::max(0.0f, gap)));
    result.Travel += braking;
    // A car that has the time to stop stands still, exactly: v - b (v / b) can round above 0,
    // and a car that never reads 0 would never start waiting for the player.
    result.EndSpeed = t >= stopTime ? 0.0f : std::max(0.0f, v - b * t);
    return result;
}

}  // namespace kv
