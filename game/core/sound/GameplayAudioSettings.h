#pragma once
// The sound set-up of the gameplay scenes: which clips the loops, the music, the death cry and
// the crowd use, and the footstep loop's volume. A configuration record in the resource store
// ("GameplayAudioSettings"); clip fields hold resource paths of clips.

#include <memory>
#include <optional>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/base/FieldTable.h"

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

// The settings file's keys; a missing key keeps the default.
constexpr auto Fields(engine::RecordOf<GameplayAudioSettings>) {
    using S = GameplayAudioSettings;
    return engine::FieldList(engine::Field{"footstepLoop", &S::footstepLoop},
                             engine::Field{"motorEngineLoop", &S::motorEngineLoop},
                             engine::Field{"backgroundMusic", &S::backgroundMusic},
                             engine::Field{"deathCry", &S::deathCry},
                             engine::Field{"crowdPanic", &S::crowdPanic},
                             engine::Field{"caughtPanic", &S::caughtPanic},
                             engine::Field{"caughtPanic3D", &S::caughtPanic3D},
                             engine::Field{"crowdKick", &S::crowdKick},
                             engine::Field{"footstepVolume", &S::footstepVolume});
}

}  // namespace kv
