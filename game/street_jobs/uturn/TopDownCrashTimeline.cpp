/*
 * Runs one throw as a small state machine. Begin arms it, Slide advances the motion and the clock,
 * and Check then reads that clock. Check only gives a verdict: the crash stays active until the
 * caller calls Finish.
 */
#include "game/street_jobs/uturn/TopDownCrashTimeline.h"

#include <algorithm>
#include <cmath>

namespace kv {

float TopDownCrashTimeline::ThrowDistance(float speed) {
    // An impact at 10 m/s launches at 7.5 and slides 56.25 / 20, about 2.81 m.
    const float launch = LaunchFactor * speed;
    return launch * launch / (2.0f * Deceleration);
}

bool TopDownCrashTimeline::Begin(float impactSpeed, TopDownVector vehicleDirection) {
    if (active_ || !std::isfinite(impactSpeed) || impactSpeed <= MinImpact || protection_ > 0.0f)
        return false;
    impactSpeed_ = impactSpeed;
    const float length = vehicleDirection.Magnitude();
    direction_ = length > 0.0f ? vehicleDirection / length : TopDownVector{};
    active_ = true;
    quiet_ = 0.0f;
    elapsed_ = 0.0f;
    launchSpeed_ = flightSpeed_ = LaunchFactor * impactSpeed;
    flightDuration_ = std::max(MinFlight, launchSpeed_ / Deceleration);
    return true;
}

TopDownVector TopDownCrashTimeline::Slide(float dt) {
    if (dt <= 0.0f)
        return {};
    protection_ = std::max(0.0f, protection_ - dt);
    if (!active_)
        return {};
    const float v = flightSpeed_;
    // Cuts the motion off where the speed reaches 0; a longer time would pull the slide backwards.
    const float tau = std::min(dt, v / Deceleration);
    const TopDownVector slide = direction_ * (v * tau - 0.5f * Deceleration * tau * tau);
    flightSpeed_ = std::max(0.0f, v - Deceleration * dt);
    elapsed_ += dt;
    return slide;
}

TopDownCrashTimeline::Settle TopDownCrashTimeline::Check(float dt, bool spotSafe) {
    if (!active_)
        return Settle::Finish;
    if (elapsed_ >= flightDuration_ + LieBeforeCheck) {
        if (spotSafe) {
            quiet_ += dt;
            if (quiet_ >= QuietNeeded)
                return Settle::Finish;
        } else {
            // The quiet time must be unbroken, so one unsafe step starts it again.
            quiet_ = 0.0f;
        }
    }
    // Still reached while the spot is safe but has not been quiet long enough.
    if (elapsed_ >= flightDuration_ + GiveUpAfter)
        return Settle::RelocateAndFinish;
    return Settle::Lying;
}

void TopDownCrashTimeline::Finish(bool dead) {
    if (!active_)
        return;
    active_ = false;
    flightSpeed_ = 0.0f;
    protection_ = dead ? 0.0f : Protection;
}

}  // namespace kv
