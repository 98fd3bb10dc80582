#pragma once
// engine::Time: the running engine's clock (see Clock.h for the rules). Without a running
// Engine these read a default clock that never advances.
//
// Owners that change the time scale (modal pauses, sleep) remember the value they found and
// give back exactly that value when they are done.

#include <cstdint>

#include "engine/core/Clock.h"

namespace engine {

class Time {
public:
    static float timeScale() { return Clock_().timeScale(); }
    static void SetTimeScale(float scale) { Clock_().SetTimeScale(scale); }

    // Scaled frame time (the fixed step length inside FixedUpdate).
    static float deltaTime() { return Clock_().deltaTime(); }
    static float unscaledDeltaTime() { return Clock_().unscaledDeltaTime(); }
    static float fixedDeltaTime() { return Clock_().fixedDeltaTime(); }
    static void SetFixedDeltaTime(float seconds) { Clock_().SetFixedDeltaTime(seconds); }
    static float maximumDeltaTime() { return Clock_().maximumDeltaTime(); }
    static void SetMaximumDeltaTime(float seconds) { Clock_().SetMaximumDeltaTime(seconds); }

    // Scaled seconds since start (the fixed clock inside FixedUpdate).
    static float time() { return Clock_().time(); }
    static double timeAsDouble() { return Clock_().timeAsDouble(); }
    static float unscaledTime() { return Clock_().unscaledTime(); }
    static double unscaledTimeAsDouble() { return Clock_().unscaledTimeAsDouble(); }
    static double realtimeSinceStartup() { return Clock_().realtimeSinceStartup(); }
    static float fixedTime() { return Clock_().fixedTime(); }
    static std::int64_t frameCount() { return Clock_().frameCount(); }
    static bool inFixedTimeStep() { return Clock_().inFixedStep(); }
    // Part of a fixed step left over after this frame's steps, in [0, 1).
    static float fixedStepFraction() { return Clock_().FixedStepFraction(); }

private:
    static Clock& Clock_();
};

}  // namespace engine
