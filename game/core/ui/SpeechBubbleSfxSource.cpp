/*
 * Plays each clip on the first voice that is idle and creates a voice only when all the existing
 * ones are busy. Voices are kept for reuse, so their number follows the largest overlap so far, up
 * to MaxVoices.
 */
#include "game/core/ui/SpeechBubbleSfxSource.h"

#include "engine/audio/AudioSystem.h"

namespace kv {

void SpeechBubbleSfxSource::PlayOneShot(std::shared_ptr<const engine::AudioClip> clip) {
    engine::AudioSource* free = nullptr;
    for (auto& v : voices_) {
        if (!v->IsPlaying()) {
            free = v.get();
            break;
        }
    }
    if (free == nullptr) {
        if (voices_.size() >= MaxVoices)
            return;
        voices_.push_back(engine::AudioSystem::Instance().CreateSource());
        free = voices_.back().get();
        // Set once at creation; a reused voice keeps these settings.
        free->SetVolume(1.0f);
        free->SetIgnoreListenerPause(true);
        free->SetPan(0.0f);
    }
    free->SetClip(std::move(clip));
    free->Play();
}

int SpeechBubbleSfxSource::Playing() const {
    int n = 0;
    for (const auto& v : voices_)
        n += v->IsPlaying() ? 1 : 0;
    return n;
}

}  // namespace kv
