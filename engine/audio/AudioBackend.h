#pragma once
// What a sound device must do for the engine: independent voices that play one clip each.
// The window build drives a real device; headless runs and tests use NullAudioBackend, which
// only keeps time, so playback state can be checked without hearing anything.

#include <memory>

#include "engine/audio/AudioClip.h"

namespace engine {

class AudioBackend {
public:
    using VoiceId = int;

    virtual ~AudioBackend() = default;
    virtual VoiceId CreateVoice() = 0;
    virtual void DestroyVoice(VoiceId voice) = 0;
    // Starts `clip` from `offsetSeconds` (clamped into the clip).
    virtual void Start(VoiceId voice, std::shared_ptr<const AudioClip> clip, double offsetSeconds,
                       bool loop) = 0;
    virtual void Stop(VoiceId voice) = 0;
    virtual void SetPaused(VoiceId voice, bool paused) = 0;
    // gain 0..1, pitch > 0 (playback rate), pan -1 (left) .. 1 (right).
    virtual void SetParams(VoiceId voice, float gain, float pitch, float pan, bool loop) = 0;
    // True from Start until Stop or the end of a non-looping clip; a pause does not end it.
    virtual bool IsActive(VoiceId voice) const = 0;
    virtual double Position(VoiceId voice) const = 0;
    // Called once per frame with the real time that passed.
    virtual void Update(double realDeltaSeconds) { (void)realDeltaSeconds; }
};

std::unique_ptr<AudioBackend> MakeNullAudioBackend();

}  // namespace engine
