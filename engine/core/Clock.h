#pragma once
// The frame clock: turns the real duration of each frame into scaled, unscaled and fixed-step
// time. The frame driver calls BeginFrame with the real delta it measured (or, headless, the
// delta the script chose); everything else reads the values through engine::Time.
//
// Rules:
// - unscaledDeltaTime is the real delta (negative deltas count as 0); unscaledTime and
//   realtimeSinceStartup add it up.
// - deltaTime = min(real delta, maximumDeltaTime) * timeScale; time adds it up. The cap keeps a
//   long stall (a breakpoint, a slow load) from turning into a burst of game time.
// - Fixed steps run on scaled time: each frame owes time - fixedTime, and one step of
//   fixedDeltaTime runs while a whole step is owed. Because deltaTime is capped, at most
//   maximumDeltaTime * timeScale / fixedDeltaTime steps run in one frame.
// - FixedStepFraction() is the part of a step owed after the frame's steps, in [0, 1).

#include <cstdint>

namespace engine {

class Clock {
public:
    static constexpr float kDefaultFixedDeltaTime = 0.02f;
    static constexpr float kDefaultMaximumDeltaTime = 1.0f / 3.0f;

    // Starts a frame: frameCount goes up by one and the deltas become this frame's.
    void BeginFrame(double realDeltaSeconds);
    // The number of fixed steps this frame still owes; each TakeFixedStep consumes one.
    bool HasFixedStepDue() const;
    void TakeFixedStep();

    float timeScale() const { return timeScale_; }
    // Negative values are treated as 0.
    void SetTimeScale(float scale);

    float deltaTime() const;  // the fixed step length while a fixed step runs
    float unscaledDeltaTime() const { return static_cast<float>(unscaledDelta_); }
    float fixedDeltaTime() const { return fixedDelta_; }
    void SetFixedDeltaTime(float seconds);  // values <= 0 are ignored
    float maximumDeltaTime() const { return maxDelta_; }
    void SetMaximumDeltaTime(float seconds);  // values <= 0 are ignored

    float time() const;  // the fixed clock while a fixed step runs
    double timeAsDouble() const;
    float unscaledTime() const { return static_cast<float>(unscaledTime_); }
    double unscaledTimeAsDouble() const { return unscaledTime_; }
    double realtimeSinceStartup() const { return realtime_; }
    float fixedTime() const { return static_cast<float>(fixedTime_); }
    std::int64_t frameCount() const { return frameCount_; }
    bool inFixedStep() const { return inFixedStep_; }
    void SetInFixedStep(bool value) { inFixedStep_ = value; }

    // Part of a fixed step owed after this frame's steps, in [0, 1): how far drawing should
    // interpolate between the last two physics states.
    float FixedStepFraction() const;

private:
    float timeScale_ = 1.0f;
    float fixedDelta_ = kDefaultFixedDeltaTime;
    float maxDelta_ = kDefaultMaximumDeltaTime;
    double delta_ = 0.0;
    double unscaledDelta_ = 0.0;
    double time_ = 0.0;
    double unscaledTime_ = 0.0;
    double realtime_ = 0.0;
    double fixedTime_ = 0.0;
    std::int64_t frameCount_ = 0;
    bool inFixedStep_ = false;
};

}  // namespace engine
