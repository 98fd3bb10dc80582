#pragma once
// DeathPoseClock: the timing of the death presentation and of a knockdown, shared by the lying
// frames of the sprite and the 3D look's death clip. A death plays once and holds its last
// pose; a knockdown falls over the duration, lies still for KnockdownHold and gets up over the
// duration again (the frames backward). A death during a knockdown plays on while still
// falling, and once lying or getting up shows the last pose at once.

#include <cmath>

namespace kv {

class DeathPoseClock {
public:
    static constexpr float KnockdownHold = 1.1f;

    // Frames at `fps` (below 1 counts as 1), else the model pose's own duration.
    static float DurationOf(int frameCount, float fps, float modelPoseDuration) {
        if (frameCount > 0)
            return static_cast<float>(frameCount) / SafeFps(fps);
        return modelPoseDuration;
    }
    static float SafeFps(float fps) { return fps >= 1.0f ? fps : 1.0f; }
    // The frame shown at a pose time.
    static int FrameAt(float poseTime, int frameCount, float fps) {
        if (frameCount <= 0)
            return -1;
        const int i = static_cast<int>(std::floor(poseTime * SafeFps(fps)));
        return i < 0 ? 0 : (i > frameCount - 1 ? frameCount - 1 : i);
    }

    void Begin(float duration, bool knockdown) {
        duration_ = duration;
        elapsed_ = 0.0f;
        playing_ = true;
        knockedDown_ = knockdown;
    }
    // A knockdown turns into the death.
    void BecomeDeath() {
        if (!knockedDown_)
            return;
        knockedDown_ = false;
        if (elapsed_ > duration_)
            elapsed_ = duration_;
    }
    // False once a knockdown has got up (the pose is to be restored).
    bool Advance(float seconds) {
        if (!playing_ || !(seconds > 0.0f) || !std::isfinite(seconds))
            return playing_;
        if (knockedDown_) {
            elapsed_ += seconds;
            if (elapsed_ >= 2.0f * duration_ + KnockdownHold) {
                Stop();
                return false;
            }
            return true;
        }
        elapsed_ = elapsed_ + seconds < duration_ ? elapsed_ + seconds : duration_;
        return true;
    }
    void Stop() {
        playing_ = false;
        knockedDown_ = false;
        elapsed_ = 0.0f;
    }

    bool Playing() const { return playing_; }
    bool KnockedDown() const { return knockedDown_; }
    float Elapsed() const { return elapsed_; }
    float Duration() const { return duration_; }
    float PoseTime() const {
        if (knockedDown_ && elapsed_ > duration_ + KnockdownHold) {
            const float back = duration_ - (elapsed_ - duration_ - KnockdownHold);
            return back > 0.0f ? back : 0.0f;
        }
        return elapsed_;
    }
    bool Complete() const { return playing_ && elapsed_ >= duration_; }

private:
    float duration_ = 0.0f;
    float elapsed_ = 0.0f;
    bool playing_ = false;
    bool knockedDown_ = false;
};

}  // namespace kv
