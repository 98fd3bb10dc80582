#pragma once
// The run's one audio mixer front: the listener (a volume over every source except those that
// ignore it, and a pause) and the sources. Without a device it runs on NullAudioBackend.

#include <memory>
#include <vector>

#include "engine/audio/AudioSource.h"

namespace engine {

class AudioSystem {
public:
    static AudioSystem& Instance();
    // Replaces the backend (nullptr restores the silent one). Existing sources are re-created on
    // the new backend, stopped.
    void SetBackend(std::unique_ptr<AudioBackend> backend);
    AudioBackend& Backend() { return *backend_; }

    std::unique_ptr<AudioSource> CreateSource();

    void SetListenerVolume(float volume);  // clamped to 0..1
    float ListenerVolume() const { return listenerVolume_; }
    void SetListenerPaused(bool paused);
    bool ListenerPaused() const { return listenerPaused_; }

    void Update(double realDeltaSeconds) { backend_->Update(realDeltaSeconds); }

private:
    friend class AudioSource;
    AudioSystem();
    void Forget(AudioSource* source);

    std::unique_ptr<AudioBackend> backend_;
    std::vector<AudioSource*> sources_;
    float listenerVolume_ = 1.0f;
    bool listenerPaused_ = false;
};

}  // namespace engine
