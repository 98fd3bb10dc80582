/*
 * Keeps the effects and music volumes, applies them to the audio system and plays the background
 * music across scene changes. A volume passes through three stages: pending once set, saving once
 * handed to the writer, and stored once on disk; reads take the newest stage that has a value.
 * Save moves values from the first stage to the second, and the writer's answer either clears them
 * or puts them back to pending. These stages are static, so volumes can be read and set even when
 * no music object exists.
 */
#include "game/core/sound/GameAudioPreferences.h"

#include <algorithm>

#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/files/FileSystem.h"
#include "game/core/save/LifeSaveStore.h"
#include "game/core/save/LifeSaveWriter.h"
#include "game/core/sound/GameplayAudioSettings.h"

namespace kv {

GameAudioPreferences* GameAudioPreferences::instance_ = nullptr;
std::optional<float> GameAudioPreferences::pendingEffects_;
std::optional<float> GameAudioPreferences::pendingMusic_;
std::optional<float> GameAudioPreferences::savingEffects_;
std::optional<float> GameAudioPreferences::savingMusic_;
// Number of the newest save job; answers carrying an older number are ignored.
std::uint64_t GameAudioPreferences::saveNumber_ = 0;

namespace {

LifeSavePreferences Stored() {
    return LifeSaveStore::Default().ReadPreferences();
}

}  // namespace

// If 0.4 is pending while 0.6 is still being written, the result is 0.4; the store is read only
// when both stages are empty.
float GameAudioPreferences::EffectsVolume() {
    if (std::optional<float> v = pendingEffects_ ? pendingEffects_ : savingEffects_)
        return *v;
    return Stored().effects;
}

float GameAudioPreferences::MusicVolume() {
    if (std::optional<float> v = pendingMusic_ ? pendingMusic_ : savingMusic_)
        return *v;
    return Stored().music;
}

void GameAudioPreferences::SetEffects(float value) {
    // Out-of-range input is pulled to the nearest end, so 1.3 is kept as 1.
    pendingEffects_ = std::clamp(value, 0.0f, 1.0f);
    Apply();
}

void GameAudioPreferences::SetMusic(float value) {
    pendingMusic_ = std::clamp(value, 0.0f, 1.0f);
    Apply();
}

// The listener volume serves as the effects volume. The music source ignores it and is set
// separately, so effects at 0.2 leave music at 0.5 untouched.
void GameAudioPreferences::Apply() {
    engine::AudioSystem::Instance().SetListenerVolume(EffectsVolume());
    if (instance_ && instance_->music_) {
        instance_->music_->SetVolume(MusicVolume());
    }
}

void GameAudioPreferences::Save() {
    if (!HasPending())
        return;
    // A job carries everything not yet known to be on disk, so a newer one covers an older one
    // that fails.
    if (pendingEffects_)
        savingEffects_ = pendingEffects_;
    if (pendingMusic_)
        savingMusic_ = pendingMusic_;
    pendingEffects_.reset();
    pendingMusic_.reset();
    const std::uint64_t number = ++saveNumber_;
    // Copied for the job, because the static values can change or be cleared before it runs. If
    // effects 0.4 goes out as job 1 and music 0.7 follows before an answer, job 2 carries both.
    const std::optional<float> effects = savingEffects_, music = savingMusic_;
    LifeSaveWriter::Shared().QueueProfileChange(
        LifeSaveStore::Default().Directory(), engine::SharedFileSystem(),
        [effects, music](LifeSaveProfile& profile) {
            // A volume the job does not carry stays as the profile has it.
            if (effects)
                profile.preferences.effects = *effects;
            if (music)
                profile.preferences.music = *music;
            profile.preferencesRevision = LifeSaveStore::NextRevision(profile.preferencesRevision);
            return true;
        },
        [number](const LifeSaveWriter::ProfileOutcome& outcome) {
            Saved(number, outcome.ok, outcome.error);
        });
}

void GameAudioPreferences::Saved(std::uint64_t number, bool ok, const std::string& error) {
    // Only the newest job speaks: it holds everything the older ones did.
    if (number != saveNumber_)
        return;
    if (!ok) {
        engine::Log::Warning("Pengaturan belum tersimpan: " + error);
        // The failed value becomes pending again, so the next Save retries it, unless the player
        // has chosen a newer one meanwhile.
        if (!pendingEffects_)
            pendingEffects_ = savingEffects_;
        if (!pendingMusic_)
            pendingMusic_ = savingMusic_;
    }
    // Cleared on either outcome: after success reads fall through to the store, after failure the
    // pending values answer.
    savingEffects_.reset();
    savingMusic_.reset();
}

engine::AudioSource* GameAudioPreferences::MusicSource() {
    return instance_ ? instance_->music_.get() : nullptr;
}

void GameAudioPreferences::Reset() {
    instance_ = nullptr;
    ++saveNumber_;  // an answer still on its way belongs to the run before
    savingEffects_.reset();
    savingMusic_.reset();
    pendingEffects_.reset();
    pendingMusic_.reset();
}

void GameAudioPreferences::Boot() {
    if (instance_)
        return;
    // Comes before Apply, which makes the first read of the stored volumes here.
    LifeSaveStore::Default().Migrate();
    auto& object = engine::GameObject::Create(ObjectName);
    engine::DontDestroyOnLoad(object);
    object.AddComponent<GameAudioPreferences>();
    // Relies on Awake having claimed instance_ and made the source. Applying before Play lets the
    // music start at the player's volume.
    Apply();
    if (instance_ && instance_->music_->Clip())
        instance_->music_->Play();
}

void GameAudioPreferences::Awake() {
    // A second component leaves the first in charge and creates no source of its own.
    if (instance_ && instance_ != this)
        return;
    instance_ = this;
    music_ = engine::AudioSystem::Instance().CreateSource();
    music_->SetLoop(true);
    // Otherwise turning the effects down would quiet the music too.
    music_->SetIgnoreListenerVolume(true);
    music_->SetPriority(MusicPriority);
    if (const GameplayAudioSettings* settings = GameplayAudioSettings::Get()) {
        music_->SetClip(GameplayAudioSettings::ClipAt(settings->backgroundMusic));
    }
}

void GameAudioPreferences::OnDestroy() {
    // An extra component being destroyed must not clear the one in use.
    if (instance_ == this)
        instance_ = nullptr;
}

void GameAudioPreferences::OnApplicationPause(bool paused) {
    // An app in the background can be ended without a quit call, so changes are queued on the way
    // out; returning needs nothing.
    if (paused)
        Save();
}

void GameAudioPreferences::OnApplicationQuit() {
    Save();
    // The process may end right after this frame, before static objects are torn down in an
    // order nobody chose: the volumes reach the disk now.
    LifeSaveWriter::Shared().Flush();
}

}  // namespace kv
