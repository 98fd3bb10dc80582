/*
 * Runs a looping rustle and short one-shots on two separate sources, so a pickup sound doesn't
 * interrupt the search. Every play call passes through Load first, and when that returns false no
 * source is made or touched.
 */
#include "game/residential/ScavengeSounds.h"

#include "engine/audio/AudioClipStore.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"

namespace kv {

// A failed load leaves the clip null, so the next call tries again.
bool ScavengeSounds::Load(ClipPtr& clip, std::string_view path) {
    if (!clip)
        clip = engine::AudioClipStore::Instance().Load(path);
    // Tests and tools run without an engine playing: nothing to hear there.
    return clip != nullptr && engine::Application::isPlaying();
}

std::unique_ptr<engine::AudioSource> ScavengeSounds::MakeVoice(bool loop) {
    auto voice = engine::AudioSystem::Instance().CreateSource();
    voice->SetLoop(loop);
    voice->SetVolume(1.0f);
    return voice;
}

void ScavengeSounds::PlayOnce(ClipPtr& clip, std::string_view path) {
    if (!Load(clip, path))
        return;
    if (!oneShotVoice_)
        oneShotVoice_ = MakeVoice(false);
    // Offered and Gained share this voice, so whatever it still plays is cut before the clip
    // changes.
    oneShotVoice_->Stop();
    oneShotVoice_->SetClip(clip);
    oneShotVoice_->Play();
}

void ScavengeSounds::StartRustle() {
    if (!Load(rustle_, RustlePath))
        return;
    if (!rustleVoice_)
        rustleVoice_ = MakeVoice(true);
    rustleVoice_->SetClip(rustle_);
    rustleVoice_->Play();
}

void ScavengeSounds::StopRustle() {
    if (rustleVoice_)
        rustleVoice_->Stop();
}

bool ScavengeSounds::Rustling() const {
    return rustleVoice_ && rustleVoice_->IsPlaying();
}

}  // namespace kv
