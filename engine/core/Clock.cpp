/*
 * Advances a scaled clock once per frame and a second clock that catches up with it in whole fixed
 * steps. While a step runs, the time and delta readers switch to the second clock.
 */
#include "engine/core/Clock.h"

#include <algorithm>

namespace engine {
namespace {
// Rounding slack so that, say, five frames of 0.02 s owe exactly five steps of 0.02f.
constexpr double kStepSlack = 1e-7;
}  // namespace

void Clock::BeginFrame(double realDeltaSeconds) {
    const double real = std::max(0.0, realDeltaSeconds);
    ++frameCount_;
    unscaledDelta_ = real;
    unscaledTime_ += real;
    realtime_ += real;
    // The cap comes before the scale: with the default cap, 0.5 s at scale 2 gives 1/3 * 2, about
    // 0.667 s.
    delta_ = std::min(real, static_cast<double>(maxDelta_)) * timeScale_;
    time_ += delta_;
}

bool Clock::HasFixedStepDue() const {
    return time_ - fixedTime_ + kStepSlack >= fixedDelta_;
}

void Clock::TakeFixedStep() {
    fixedTime_ += fixedDelta_;
}

void Clock::SetTimeScale(float scale) {
    // Written so that NaN, which fails the comparison, also becomes 0.
    timeScale_ = scale > 0.0f ? scale : 0.0f;
}

float Clock::deltaTime() const {
    return inFixedStep_ ? fixedDelta_ : static_cast<float>(delta_);
}

void Clock::SetFixedDeltaTime(float seconds) {
    if (seconds > 0.0f)
        fixedDelta_ = seconds;
}

void Clock::SetMaximumDeltaTime(float seconds) {
    if (seconds > 0.0f)
        maxDelta_ = seconds;
}

float Clock::time() const {
    return static_cast<float>(timeAsDouble());
}

double Clock::timeAsDouble() const {
    return inFixedStep_ ? fixedTime_ : time_;
}

float Clock::FixedStepFraction() const {
    // The step slack can let fixedTime_ pass time_ by a hair, which makes this slightly negative
    // before the clamp.
    const double owed = (time_ - fixedTime_) / fixedDelta_;
    return static_cast<float>(std::clamp(owed, 0.0, 0.999999));
}

}  // namespace engine
