#include "game/core/save/LifeSaveStore.h"

#include <algorithm>
#include <atomic>
#include <limits>
#include <utility>

#include "engine/base/Calendar.h"
#include "engine/core/Log.h"
#include "game/core/life/NicknameRules.h"
#include "game/core/life/RentalGameState.h"
#include "game/core/save/SaveError.h"
#include "game/core/save/SaveMigration.h"
#include "game/core/save/SaveValidator.h"
#include "platform/LegacyPreferenceStore.h"

namespace kv {
namespace {

std::atomic<std::int64_t (*)()> gUtcTicks{nullptr};

[[noreturn]] void ThrowFile(const engine::FileResult& r) {
    switch (r.error) {
        case engine::FileError::Access:
            throw SaveError(SaveErrorKind::Access, r.message);
        case engine::FileError::InvalidData:
            throw SaveError::Invalid(r.message);
        default:
            throw SaveError(SaveErrorKind::Io, r.message);
    }
}

void Check(const engine::FileResult& r) {
    if (!r)
        ThrowFile(r);
}

}  // namespace

LifeSaveStore::LifeSaveStore(std::string directory, engine::FileSystem& files, WarningSink warn)
    : directory_(std::move(directory)), files_(&files), warn_(std::move(warn)) {}

LifeSaveStore LifeSaveStore::Default() {
    return LifeSaveStore(engine::PersistentDataPath());
}

std::string LifeSaveStore::PathOf(std::string_view name) const {
    return engine::JoinPath(directory_, name);
}
std::string LifeSaveStore::SavePath() const {
    return PathOf(SaveFileName);
}
std::string LifeSaveStore::LegacyPath() const {
    return PathOf(LegacyLifeFileName);
}
std::string LifeSaveStore::LegacyHistory() const {
    return PathOf(LegacyHistoryFileName);
}
std::string LifeSaveStore::LegacyPending() const {
    return PathOf(LegacyPendingFileName);
}

void LifeSaveStore::Warn(const std::string& message) const {
    if (warn_) {
        warn_(message);
    } else {
        engine::Log::Warning(message);
    }
}

std::int64_t LifeSaveStore::NextRevision(std::int64_t previous) {
    const auto source = gUtcTicks.load();
    const std::int64_t now = source != nullptr ? source() : engine::DateTime::UtcNow().Ticks();
    const std::int64_t next =
        previous < std::numeric_limits<std::int64_t>::max() ? previous + 1 : previous;
    return std::max(now, next);
}

void LifeSaveStore::SetUtcTicksSource(std::int64_t (*source)()) {
    gUtcTicks.store(source);
}

RentalGameState LifeSaveStore::Parse(std::string_view json) {
    RentalGameState state = SaveMigration::Parse(json);
    state.nickname = NicknameRules::FromSave(state.nickname);
    return state;
}

// Names come back from a file that anyone may have edited: they are held to the rules a name
// typed in the game follows, so no screen has to cope with a name of megabytes.
static LifeSaveStore::Profile WithStoredNames(LifeSaveStore::Profile profile) {
    for (DeathRecord& record : profile.history.entries)
        record.nickname = NicknameRules::CutFromSave(record.nickname);
    return profile;
}

// ---- reading

LifeSaveStore::Preferences LifeSaveStore::LegacyPreferences(bool& anyKey) {
    const LegacyPreferenceStore keys(directory_, *files_);
    anyKey = std::any_of(LegacyPreferenceKeys.begin(), LegacyPreferenceKeys.end(),
                         [&](const char* k) { return keys.HasKey(k); });
    Preferences p;
    p.effects = std::clamp(keys.GetFloat(LegacyPreferenceKeys[0], 1.0f), 0.0f, 1.0f);
    p.music = std::clamp(keys.GetFloat(LegacyPreferenceKeys[1], 0.65f), 0.0f, 1.0f);
    p.hideFight = keys.GetInt(LegacyPreferenceKeys[2], 0) == 1;
    p.hidePocongFight = keys.GetInt(LegacyPreferenceKeys[3], 0) == 1;
    p.hidePakOgahTutorial = keys.GetInt(LegacyPreferenceKeys[4], 0) == 1;
    return p;
}

bool LifeSaveStore::LegacyKeysExist() {
    bool any = false;
    LegacyPreferences(any);
    return any;
}

LifeSaveStore::Profile LifeSaveStore::ReadProfile() {
    Profile profile;
    const std::string path = SavePath();
    if (files_->Exists(path)) {
        engine::Bytes bytes;
        Check(files_->ReadAll(path, bytes));
        SavePayload::Decoded payload = SavePayload::Decode(bytes);
        if (payload.magic == ProfileMagic)
            return WithStoredNames(SaveMigration::ParseProfile(payload.text));
        // An older life format: its text is given up and a fresh profile takes its place.
        profile.ProgressReset = true;
    }
    bool anyKey = false;
    profile.preferences = LegacyPreferences(anyKey);
    if (anyKey)
        profile.preferencesRevision = 1;
    SaveValidator::ValidateProfile(profile);
    return profile;
}

bool LifeSaveStore::Exists() {
    if (!files_->Exists(SavePath()))
        return false;
    try {
        return ReadProfile().HasLife();
    } catch (const SaveError&) {
        return true;
    }
}

LifeSaveStore::Preferences LifeSaveStore::ReadPreferences() {
    try {
        return ReadProfile().preferences;
    } catch (const SaveError&) {
        return Preferences{};
    }
}

// ---- writing

void LifeSaveStore::RemoveIfPresent(const std::string& path) {
    if (files_->Exists(path))
        files_->Delete(path);
}

void LifeSaveStore::DeleteOldFiles() {
    for (const std::string& path : {LegacyPath(), LegacyHistory(), LegacyPending()}) {
        if (!files_->Exists(path))
            continue;
        const engine::FileResult r = files_->Delete(path);
        if (r || r.error == engine::FileError::Missing)
            continue;
        if (r.error == engine::FileError::Io || r.error == engine::FileError::Access) {
            Warn(r.message);
            continue;
        }
        ThrowFile(r);
    }
}

void LifeSaveStore::WriteProfile(const Profile& profile) {
    SaveValidator::ValidateProfile(profile);
    // Encoded before the disk is touched: a profile that cannot be encoded writes nothing.
    const engine::Bytes bytes = SavePayload::Encode(profile);
    Check(files_->CreateDirectories(directory_));
    const std::string path = SavePath();
    const std::string temp = path + TempSuffix;
    try {
        Check(files_->WriteAll(temp, bytes));
        Check(files_->ReplaceAtomic(temp, path));
        DeleteOldFiles();
    } catch (...) {
        RemoveIfPresent(temp);
        throw;
    }
    RemoveIfPresent(temp);
}

bool LifeSaveStore::UpdatePreferences(const std::function<void(Preferences&)>& action) {
    try {
        Profile profile = ReadProfile();
        action(profile.preferences);
        profile.preferencesRevision = NextRevision(profile.preferencesRevision);
        WriteProfile(profile);
        return true;
    } catch (const SaveError& e) {
        Warn(std::string("Pengaturan belum tersimpan: ") + e.what());
        return false;
    }
}

void LifeSaveStore::WritePending(const std::optional<CashAidReceipt>& receipt) {
    Profile profile = ReadProfile();
    if (receipt && receipt->id == profile.pendingId && receipt->amount == profile.pendingAmount)
        return;
    profile.SetPending(receipt);
    profile.progressRevision = NextRevision(profile.progressRevision);
    WriteProfile(profile);
}

// ---- the life

RentalGameState LifeSaveStore::Load() {
    const Profile profile = ReadProfile();
    RentalGameState state = profile.HasLife() ? Parse(profile.life) : RentalGameState();
    if (!files_->Exists(SavePath()))
        WriteProfile(profile);
    return state;
}

LifeSaveStore::Profile LifeSaveStore::ReadProfileForLife(bool replaceUnreadable) {
    Profile profile;
    try {
        profile = ReadProfile();
    } catch (const SaveError& e) {
        // Only a new game the player confirmed may give up a file that cannot be read.
        if (!replaceUnreadable || !e.IsUnreadableData())
            throw;
        return Profile{};
    }
    try {
        SaveMigration::ValidateLife(profile);
    } catch (const SaveError& e) {
        if (!replaceUnreadable || !e.IsUnreadableData())
            throw;
    }
    return profile;
}

void LifeSaveStore::Save(RentalGameState& state, bool replaceUnreadable) {
    Profile profile = ReadProfileForLife(replaceUnreadable);
    WriteLife(profile, state, true);
}

void LifeSaveStore::WriteLife(Profile& profile, RentalGameState& state, bool expireProtection) {
    SaveValidator::Validate(state);
    if (expireProtection)
        state.ExpireBatuBacan();
    profile.life = engine::Json(state).dump(-1, ' ', false, engine::Json::error_handler_t::replace);
    const std::int64_t r = NextRevision(profile.progressRevision);
    profile.lifeRevision = r;
    profile.progressRevision = r;
    WriteProfile(profile);
}

void LifeSaveStore::Delete() {
    const std::string path = SavePath();
    std::optional<Profile> profile;
    try {
        profile = ReadProfile();
    } catch (const SaveError& e) {
        if (e.Kind() == SaveErrorKind::Access)
            throw;
    }
    const bool keep = profile && (!profile->history.entries.empty() || profile->Pending() ||
                                  profile->preferencesRevision > 1 || !profile->owner.empty());
    if (keep) {
        profile->life.clear();
        const std::int64_t r = NextRevision(profile->progressRevision);
        profile->lifeRevision = r;
        profile->progressRevision = r;
        WriteProfile(*profile);
    } else if (files_->Exists(path)) {
        const engine::FileResult r = files_->Delete(path);
        if (!r && r.error != engine::FileError::Missing)
            ThrowFile(r);
    }
    RemoveIfPresent(path + TempSuffix);
    RemoveIfPresent(LegacyPath());
    RemoveIfPresent(LegacyPath() + TempSuffix);
}

void LifeSaveStore::Migrate() {
    try {
        const bool anyFile = files_->Exists(SavePath()) || files_->Exists(LegacyPath()) ||
                             files_->Exists(LegacyHistory()) || files_->Exists(LegacyPending());
        if (!anyFile && !LegacyKeysExist())
            return;
        const Profile profile = ReadProfile();
        if (profile.ProgressReset || !files_->Exists(SavePath()))
            WriteProfile(profile);
    } catch (const std::exception& e) {
        Warn(std::string("Migrasi save ditunda: ") + e.what());
    }
}

}  // namespace kv
