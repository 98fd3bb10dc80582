#pragma once
// The residential street's own two voices: the rustle that runs while a bin is searched, and
// the short sounds of a pickup offered and of a piece gained. Each voice and clip is made on
// first use, so a street walked without scavenging never loads them.

#include <memory>
#include <string_view>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"

namespace kv {

class ScavengeSounds {
public:
    static constexpr std::string_view RustlePath = "Sound/BinSearchRustle";
    static constexpr std::string_view OfferPath = "Sound/POK";
    static constexpr std::string_view GainPath = "Sound/FarmerDropWheat";

    void Offered() { PlayOnce(offer_, OfferPath); }
    void Gained() { PlayOnce(gain_, GainPath); }
    void StartRustle();
    void StopRustle();
    bool Rustling() const;

private:
    using ClipPtr = std::shared_ptr<const engine::AudioClip>;
    static bool Load(ClipPtr& clip, std::string_view path);
    static std::unique_ptr<engine::AudioSource> MakeVoice(bool loop);
    void PlayOnce(ClipPtr& clip, std::string_view path);

    ClipPtr rustle_, offer_, gain_;
    std::unique_ptr<engine::AudioSource> rustleVoice_, oneShotVoice_;
};

}  // namespace kv
