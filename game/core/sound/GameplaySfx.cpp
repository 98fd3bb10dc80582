#include "game/core/sound/GameplaySfx.h"

#include <algorithm>

#include "engine/audio/AudioClipStore.h"
#include "engine/audio/AudioSystem.h"
#include "engine/base/Random.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/headless/ScriptRunner.h"
#include "game/core/sound/GameplayAudioSettings.h"

namespace kv {

GameplaySfx* GameplaySfx::instance_ = nullptr;
int GameplaySfx::playedCount_ = 0;
std::string GameplaySfx::lastPlayed_;

void GameplaySfx::ResetStatics() {
    instance_ = nullptr;
    playedCount_ = 0;
    lastPlayed_.clear();
}

void GameplaySfx::Boot() {
    Ensure();
    // A scripted run checks what the player heard by these counts.
    engine::ScriptRunner::SetSoundCounter([](std::string_view name) { return Count(name); });
}

GameplaySfx* GameplaySfx::Ensure() {
    if (instance_ || !engine::Application::isPlaying())
        return instance_;
    auto& object = engine::GameObject::Create(ObjectName);
    engine::DontDestroyOnLoad(object);
    object.AddComponent<GameplaySfx>();
    return instance_;
}

void GameplaySfx::Awake() {
    if (instance_ && instance_ != this)
        return;
    instance_ = this;
    for (auto& voice : voices_) {
        voice = engine::AudioSystem::Instance().CreateSource();
        voice->SetPriority(VoicePriority);
    }
}

void GameplaySfx::OnDestroy() {
    if (instance_ == this)
        instance_ = nullptr;
}

void GameplaySfx::OnApplicationFocus(bool hasFocus) {
    Suspend(!hasFocus);
}

void GameplaySfx::OnApplicationPause(bool paused) {
    Suspend(paused);
}

void GameplaySfx::Suspend(bool suspended) {
    suspended_ = suspended;
    if (!suspended)
        return;
    for (auto& voice : voices_) {
        if (voice)
            voice->Stop();
    }
}

int GameplaySfx::Count(std::string_view name) {
    if (!instance_)
        return 0;
    auto it = instance_->playCounts_.find(name);
    return it == instance_->playCounts_.end() ? 0 : it->second;
}

std::shared_ptr<const engine::AudioClip> GameplaySfx::Clip(std::string_view name) {
    GameplaySfx* player = Ensure();
    return player ? player->LookUp(name) : nullptr;
}

std::shared_ptr<const engine::AudioClip> GameplaySfx::LookUp(std::string_view name) {
    if (auto it = clips_.find(name); it != clips_.end())
        return it->second;
    std::shared_ptr<const engine::AudioClip> clip;
    if (name == "Death") {
        const GameplayAudioSettings* settings = GameplayAudioSettings::Get();
        if (settings)
            clip = GameplayAudioSettings::ClipAt(settings->deathCry);
    } else {
        clip = engine::AudioClipStore::Instance().Load("GameplaySfx/" + std::string(name));
    }
    clips_.emplace(std::string(name), clip);
    return clip;
}

void GameplaySfx::Play(std::string_view name, float volume, float cooldown, bool vary,
                       bool restartExisting) {
    GameplaySfx* player = Ensure();
    if (!player || player->suspended_ || engine::AudioSystem::Instance().ListenerPaused()) {
        return;
    }
    player->PlayNow(name, volume, cooldown, vary, restartExisting);
}

void GameplaySfx::PlayNow(std::string_view name, float volume, float cooldown, bool vary,
                          bool restart) {
    const float now = engine::Time::unscaledTime();
    auto next = nextAllowed_.find(name);
    if (next != nextAllowed_.end() && now < next->second)
        return;
    auto clip = LookUp(name);
    if (!clip)
        return;
    int index = ChooseVoice(clip.get(), restart);
    if (index < 0)
        return;  // every voice busy: dropped, and no cooldown starts

    if (next == nextAllowed_.end())
        next = nextAllowed_.emplace(std::string(name), 0.0f).first;
    next->second = now + cooldown;

    engine::AudioSource& voice = *voices_[index];
    voice.SetClip(clip);
    voice.SetVolume(std::clamp(volume, 0.0f, 1.0f));
    voice.SetPitch(vary ? engine::SharedRandom().Range(0.94f, 1.06f) : 1.0f);
    voice.Play();

    ++playedCount_;
    lastPlayed_.assign(name);
    auto count = playCounts_.find(name);
    if (count == playCounts_.end())
        count = playCounts_.emplace(std::string(name), 0).first;
    ++count->second;
}

int GameplaySfx::ChooseVoice(const engine::AudioClip* clip, bool restart) {
    int chosen = -1;
    if (restart) {
        for (int i = 0; i < VoiceCount; ++i) {
            if (voices_[i]->Clip().get() == clip) {
                voices_[i]->Stop();
                if (chosen < 0)
                    chosen = i;
            }
        }
        if (chosen >= 0)
            return chosen;
    }
    for (int i = 0; i < VoiceCount; ++i) {
        if (!voices_[i]->IsPlaying())
            return i;
    }
    return -1;
}

}  // namespace kv
