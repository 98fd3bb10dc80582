#pragma once
// The audio of panel sounds: a few 2D voices on the persistent "Speech Bubble SFX" object, used
// one-shot style so overlapping panel sounds mix. Volume 1 (the listener's effects volume still
// applies); keeps playing through a listener pause.

#include <memory>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"

namespace kv {

class SpeechBubbleSfxSource : public engine::Component {
public:
    static constexpr const char* ObjectName = "Speech Bubble SFX";
    // Sounds that can overlap; one more while all are busy is dropped.
    static constexpr std::size_t MaxVoices = 8;

    // Starts the clip on a free voice.
    void PlayOneShot(std::shared_ptr<const engine::AudioClip> clip);

    std::size_t voiceCount() const { return voices_.size(); }
    const engine::AudioSource& voice(std::size_t index) const { return *voices_[index]; }
    // Voices playing now.
    int Playing() const;

    void OnDestroy() override { voices_.clear(); }

private:
    std::vector<std::unique_ptr<engine::AudioSource>> voices_;
};

}  // namespace kv
