#pragma once
// The sound set-up of the gameplay scenes: which clips the loops, the music, the death cry and
// the crowd use, and the footstep loop's volume. A configuration record in the resource store
// ("GameplayAudioSettings"); clip fields hold resource paths of clips.

#include <memory>
#include <optional>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/base/Json.h"

namespace kv {

struct GameplayAudioSettings {
    std::string footstepLoop;
    std::string motorEngineLoop;
    std::string backgroundMusic;
    std::string deathCry;
    std::string crowdPanic;
    std::string caughtPanic;
    std::string caughtPanic3D;
    std::string crowdKick;
    float footstepVolume = 0.5f;

    // The record from the resource store, read once per run; nothing when it is missing or
    // unreadable (the loops then have no clips and the music is silent).
    static const GameplayAudioSettings* Get();
    // The clip a field names, or nullptr.
    static std::shared_ptr<const engine::AudioClip> ClipAt(const std::string& path);
};

void from_json(const engine::Json& j, GameplayAudioSettings& s);

}  // namespace kv
