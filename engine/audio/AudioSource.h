#pragma once
// A playable sound channel with its settings; created by AudioSystem and owned by whoever made
// it (usually a component). Settings take effect at once, also while playing.

#include <memory>

#include "engine/audio/AudioBackend.h"

namespace engine {

class AudioSystem;

class AudioSource {
public:
    ~AudioSource();
    AudioSource(const AudioSource&) = delete;
    AudioSource& operator=(const AudioSource&) = delete;

    void SetClip(std::shared_ptr<const AudioClip> clip) { clip_ = std::move(clip); }
    const std::shared_ptr<const AudioClip>& Clip() const { return clip_; }

    void SetLoop(bool loop);
    bool Loop() const { return loop_; }
    void SetVolume(float volume);  // clamped to 0..1
    float Volume() const { return volume_; }
    void SetPitch(float pitch);  // playback rate, > 0
    float Pitch() const { return pitch_; }
    void SetPan(float pan);  // -1 .. 1
    float Pan() const { return pan_; }
    void SetPriority(int priority) { priority_ = priority; }
    int Priority() const { return priority_; }
    // Music ignores the listener volume; panel sounds keep playing through a listener pause.
    void SetIgnoreListenerVolume(bool ignore);
    bool IgnoreListenerVolume() const { return ignoreListenerVolume_; }
    void SetIgnoreListenerPause(bool ignore);
    bool IgnoreListenerPause() const { return ignoreListenerPause_; }
    // Where the next Play starts, in seconds into the clip.
    void SetStartOffset(double seconds) { startOffset_ = seconds; }

    void Play();
    void Stop();
    void Pause();
    void UnPause();
    // Playing: started, not stopped, not paused by its owner and not finished. A listener pause
    // does not count as stopping.
    bool IsPlaying() const;
    bool IsPaused() const { return paused_; }
    double Time() const;

private:
    friend class AudioSystem;
    AudioSource(AudioSystem& system, AudioBackend::VoiceId voice);
    void PushParams();
    void ApplyPause();

    AudioSystem* system_;
    AudioBackend::VoiceId voice_;
    std::shared_ptr<const AudioClip> clip_;
    bool loop_ = false;
    float volume_ = 1.0f;
    float pitch_ = 1.0f;
    float pan_ = 0.0f;
    int priority_ = 128;
    bool ignoreListenerVolume_ = false;
    bool ignoreListenerPause_ = false;
    double startOffset_ = 0.0;
    bool started_ = false;
    bool paused_ = false;
};

}  // namespace engine
