#pragma once
// Which cars of the U-turn road have an engine voice: a few looping voices are shared among the
// through cars on screen, in the model's order, each car keeping its voice while it stays. A
// car that goes off screen fades out over 0.6 s rather than stopping dead, and a car that comes
// back during the fade takes its voice back at once.

#include <cstdint>
#include <span>
#include <vector>

namespace kv {

class TopDownVoicePool {
public:
    static constexpr float FadeSeconds = 0.6f;
    static constexpr float SilentVolume = 0.0001f;

    struct Voice {
        std::int32_t car = 0;  // 0: free
        float volume = 0.0f;
        float fadeLeft = 0.0f;
        float fadeFrom = 0.0f;
        bool Free() const { return car == 0; }
        bool Fading() const { return fadeLeft > 0.0f; }
    };

    // A car that may sound this refresh, and the volume it would sound at.
    struct Wish {
        std::int32_t car = 0;
        float volume = 0.0f;
    };

    explicit TopDownVoicePool(std::size_t voices = 0) : voices_(voices) {}

    // The cars that may sound now, in the model's order.
    void Refresh(std::span<const Wish> eligible);
    // Runs the fades; a voice that has faded out is free again.
    void Fade(float dt);
    void Reset();

    std::span<const Voice> Voices() const { return voices_; }
    // The voice of a car, or -1.
    int VoiceOf(std::int32_t car) const;
    int Sounding() const;

    static float SmoothStep(float u) { return u * u * (3.0f - 2.0f * u); }

private:
    std::vector<Voice> voices_;
};

}  // namespace kv
