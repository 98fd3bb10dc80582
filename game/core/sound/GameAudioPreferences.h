#pragma once
// The two volumes the player sets: sound effects (the listener volume, which scales every sound
// but the music) and music (the run's one music source, owned here). A change takes effect at
// once and is written to the save profile at the next saving point.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"

namespace kv {

class GameAudioPreferences final : public engine::Component {
public:
    static constexpr const char* EffectsKey = "KVN.Audio.Effects";
    static constexpr const char* MusicKey = "KVN.Audio.Music";
    static constexpr const char* ObjectName = "Game Audio Preferences";
    static constexpr int MusicPriority = 220;

    // The pending value if there is one, else the stored one.
    static float EffectsVolume();
    static float MusicVolume();
    // Makes the value (clamped to 0..1) pending and applies it; nothing is written.
    static void SetEffects(float value);
    static void SetMusic(float value);
    static void Apply();
    // Hands the pending values to the save writer, which stores them in the newest profile off
    // the main thread; when that write fails they are pending again (unless changed meanwhile).
    static void Save();
    static engine::AudioSource* MusicSource();
    static bool HasPending() { return pendingEffects_.has_value() || pendingMusic_.has_value(); }

    // At registration: forgets the instance and any pending value.
    static void Reset();
    // Before the first scene: migrates old save data, creates the component and starts the
    // music.
    static void Boot();
    static GameAudioPreferences* Instance() { return instance_; }

    void Awake() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

private:
    static void Saved(std::uint64_t number, bool ok, const std::string& error);

    static GameAudioPreferences* instance_;
    static std::optional<float> pendingEffects_;
    static std::optional<float> pendingMusic_;
    // Handed over and not yet known to be on disk: what the volumes read meanwhile.
    static std::optional<float> savingEffects_;
    static std::optional<float> savingMusic_;
    static std::uint64_t saveNumber_;
    std::unique_ptr<engine::AudioSource> music_;
};

}  // namespace kv
