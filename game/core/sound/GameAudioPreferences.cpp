#include "game/core/sound/GameAudioPreferences.h"

#include <algorithm>

#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "game/core/save/LifeSaveStore.h"
#include "game/core/sound/GameplayAudioSettings.h"

namespace kv {

GameAudioPreferences* GameAudioPreferences::instance_ = nullptr;
std::optional<float> GameAudioPreferences::pendingEffects_;
std::optional<float> GameAudioPreferences::pendingMusic_;

namespace {

LifeSavePreferences Stored() {
    return LifeSaveStore::Default().ReadPreferences();
}

}  // namespace

float GameAudioPreferences::EffectsVolume() {
    return pendingEffects_ ? *pendingEffects_ : Stored().effects;
}

float GameAudioPreferences::MusicVolume() {
    return pendingMusic_ ? *pendingMusic_ : Stored().music;
}

void GameAudioPreferences::SetEffects(float value) {
    pendingEffects_ = std::clamp(value, 0.0f, 1.0f);
    Apply();
}

void GameAudioPreferences::SetMusic(float value) {
    pendingMusic_ = std::clamp(value, 0.0f, 1.0f);
    Apply();
}

void GameAudioPreferences::Apply() {
    LifeSavePreferences stored = Stored();
    engine::AudioSystem::Instance().SetListenerVolume(pendingEffects_.value_or(stored.effects));
    if (instance_ && instance_->music_) {
        instance_->music_->SetVolume(pendingMusic_.value_or(stored.music));
    }
}

void GameAudioPreferences::Save() {
    if (!HasPending())
        return;
    std::optional<float> effects = pendingEffects_, music = pendingMusic_;
    bool saved = LifeSaveStore::Default().UpdatePreferences([&](LifeSavePreferences& p) {
        if (effects)
            p.effects = *effects;
        if (music)
            p.music = *music;
    });
    if (saved) {
        pendingEffects_.reset();
        pendingMusic_.reset();
    }
}

engine::AudioSource* GameAudioPreferences::MusicSource() {
    return instance_ ? instance_->music_.get() : nullptr;
}

void GameAudioPreferences::Reset() {
    instance_ = nullptr;
    pendingEffects_.reset();
    pendingMusic_.reset();
}

void GameAudioPreferences::Boot() {
    if (instance_)
        return;
    LifeSaveStore::Default().Migrate();
    auto& object = engine::GameObject::Create(ObjectName);
    engine::DontDestroyOnLoad(object);
    object.AddComponent<GameAudioPreferences>();
    Apply();
    if (instance_ && instance_->music_->Clip())
        instance_->music_->Play();
}

void GameAudioPreferences::Awake() {
    if (instance_ && instance_ != this)
        return;
    instance_ = this;
    music_ = engine::AudioSystem::Instance().CreateSource();
    music_->SetLoop(true);
    music_->SetIgnoreListenerVolume(true);
    music_->SetPriority(MusicPriority);
    if (const GameplayAudioSettings* settings = GameplayAudioSettings::Get()) {
        music_->SetClip(GameplayAudioSettings::ClipAt(settings->backgroundMusic));
    }
}

void GameAudioPreferences::OnDestroy() {
    if (instance_ == this)
        instance_ = nullptr;
}

void GameAudioPreferences::OnApplicationPause(bool paused) {
    if (paused)
        Save();
}

void GameAudioPreferences::OnApplicationQuit() {
    Save();
}

}  // namespace kv
