#pragma once
// The game's one-shot sound player: any code plays a short clip by name. Twelve voices, a
// per-name cooldown on unscaled time, optional pitch variation. A sound that cannot play is
// dropped silently: no voice is ever taken from a playing sound.

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"

namespace kv {

class GameplaySfx final : public engine::Component {
public:
    static constexpr int VoiceCount = 12;
    static constexpr int VoicePriority = 80;
    static constexpr const char* ObjectName = "Gameplay SFX";

    static void Play(std::string_view name, float volume = 1.0f, float cooldown = 0.08f,
                     bool vary = false, bool restartExisting = false);
    // The clip under that name, loaded on first request ("Death" is the settings' death cry);
    // nullptr without a player or a clip.
    static std::shared_ptr<const engine::AudioClip> Clip(std::string_view name);

    // Boot: before the first scene. ResetStatics: at registration, before everything else.
    static void Boot();
    static void ResetStatics();
    // The player, created (kept across scene loads) while the application plays.
    static GameplaySfx* Ensure();
    static GameplaySfx* Instance() { return instance_; }

    // Run statistics; nothing in the game reads them.
    static int PlayedCount() { return playedCount_; }
    static const std::string& LastPlayed() { return lastPlayed_; }
    static int Count(std::string_view name);

    // The voice objects, for tests and the settings' pause handling.
    const engine::AudioSource& Voice(int index) const { return *voices_[index]; }
    bool Suspended() const { return suspended_; }

    void Awake() override;
    void OnDestroy() override;
    void OnApplicationFocus(bool hasFocus) override;
    void OnApplicationPause(bool paused) override;

private:
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const {
            return std::hash<std::string_view>{}(s);
        }
    };
    template <class V>
    using NameMap = std::unordered_map<std::string, V, Hash, std::equal_to<>>;

    std::shared_ptr<const engine::AudioClip> LookUp(std::string_view name);
    void PlayNow(std::string_view name, float volume, float cooldown, bool vary, bool restart);
    int ChooseVoice(const engine::AudioClip* clip, bool restart);
    void Suspend(bool suspended);

    static GameplaySfx* instance_;
    static int playedCount_;
    static std::string lastPlayed_;

    NameMap<std::shared_ptr<const engine::AudioClip>> clips_;
    NameMap<float> nextAllowed_;
    NameMap<int> playCounts_;
    std::array<std::unique_ptr<engine::AudioSource>, VoiceCount> voices_;
    bool suspended_ = false;
};

}  // namespace kv
