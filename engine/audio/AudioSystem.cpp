/*
 * Combines each source's own settings with the listener's volume and pause and hands the result to
 * the current backend. Sources keep their settings themselves, so a listener change or a new
 * backend is handled by walking the registered sources and pushing again. The caller owns a
 * source, while the system keeps a plain pointer that the source's destructor removes, so the
 * system must outlive its sources.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>

namespace engine {

AudioSystem& AudioSystem::Instance() {
    static AudioSystem system;
    return system;
}

AudioSystem::AudioSystem() : backend_(MakeNullAudioBackend()) {}

void AudioSystem::SetBackend(std::unique_ptr<AudioBackend> backend) {
    // Voice ids belong to the backend that issued them, so they are given back before it is
    // replaced.
    for (AudioSource* s : sources_)
        backend_->DestroyVoice(s->voice_);
    backend_ = backend ? std::move(backend) : MakeNullAudioBackend();
    for (AudioSource* s : sources_) {
        s->voice_ = backend_->CreateVoice();
        s->started_ = false;
        s->paused_ = false;
        s->PushParams();
    }
}

std::unique_ptr<AudioSource> AudioSystem::CreateSource() {
    std::unique_ptr<AudioSource> source(new AudioSource(*this, backend_->CreateVoice()));
    sources_.push_back(source.get());
    source->PushParams();
    return source;
}

void AudioSystem::SetListenerVolume(float volume) {
    listenerVolume_ = std::clamp(volume, 0.0f, 1.0f);
    for (AudioSource* s : sources_)
        s->PushParams();
}

void AudioSystem::SetListenerPaused(bool paused) {
    listenerPaused_ = paused;
    for (AudioSource* s : sources_)
        s->ApplyPause();
}

void AudioSystem::Forget(AudioSource* source) {
    sources_.erase(std::remove(sources_.begin(), sources_.end(), source), sources_.end());
    backend_->DestroyVoice(source->voice_);
}

AudioSource::AudioSource(AudioSystem& system, AudioBackend::VoiceId voice)
    : system_(&system), voice_(voice) {}

AudioSource::~AudioSource() {
    system_->Forget(this);
}

void AudioSource::SetLoop(bool loop) {
    loop_ = loop;
    PushParams();
}

void AudioSource::SetVolume(float volume) {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    PushParams();
}

void AudioSource::SetPitch(float pitch) {
    // Zero, negative and NaN pitches keep the previous value.
    if (pitch > 0.0f)
        pitch_ = pitch;
    PushParams();
}

void AudioSource::SetPan(float pan) {
    pan_ = std::clamp(pan, -1.0f, 1.0f);
    PushParams();
}

void AudioSource::SetIgnoreListenerVolume(bool ignore) {
    ignoreListenerVolume_ = ignore;
    PushParams();
}

void AudioSource::SetIgnoreListenerPause(bool ignore) {
    ignoreListenerPause_ = ignore;
    ApplyPause();
}

void AudioSource::PushParams() {
    // A source at 0.5 under a listener at 0.4 gets a gain of 0.2, or 0.5 if it ignores the
    // listener volume.
    float gain = volume_ * (ignoreListenerVolume_ ? 1.0f : system_->ListenerVolume());
    system_->Backend().SetParams(voice_, gain, pitch_, pan_, loop_);
}

void AudioSource::ApplyPause() {
    bool listenerHolds = system_->ListenerPaused() && !ignoreListenerPause_;
    // Either hold is enough, so lifting the listener's pause does not resume a source that was
    // paused by its own Pause().
    system_->Backend().SetPaused(voice_, paused_ || listenerHolds);
}

void AudioSource::Play() {
    if (!clip_)
        return;
    PushParams();
    system_->Backend().Start(voice_, clip_, startOffset_, loop_);
    started_ = true;
    paused_ = false;
    // Must follow Start, which may clear the voice's pause as NullAudioBackend does; this restores
    // a listener pause.
    ApplyPause();
}

void AudioSource::Stop() {
    system_->Backend().Stop(voice_);
    started_ = false;
    paused_ = false;
    ApplyPause();
}

void AudioSource::Pause() {
    if (!started_)
        return;
    paused_ = true;
    ApplyPause();
}

void AudioSource::UnPause() {
    paused_ = false;
    ApplyPause();
}

bool AudioSource::IsPlaying() const {
    // started_ stays true after a clip runs out, so the backend is asked too.
    return started_ && !paused_ && system_->Backend().IsActive(voice_);
}

double AudioSource::Time() const {
    return system_->Backend().Position(voice_);
}

}  // namespace engine
