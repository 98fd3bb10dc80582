/*
 * Reads, changes and replaces the one profile file. A read flushes the background writer, takes
 * the raw bytes and either recalls the profile remembered for exactly those bytes or decodes,
 * parses and remembers it. A change is made on the returned copy, given a new revision and handed
 * to WriteProfile, which validates, encodes, swaps the file through a temporary one and remembers
 * the result. The remembered profile is shared by the stores of the process under a mutex, with a
 * flag for whether its life was validated; ReadProfileForLife uses that flag to skip a repeated
 * check.
 */
#include "game/core/save/LifeSaveStore.h"

#include <algorithm>
#include <atomic>
#include <limits>
#include <mutex>
#include <utility>

#include "engine/base/Calendar.h"
#include "engine/base/Format.h"
#include "engine/base/JsonRecord.h"
#include "engine/core/Log.h"
#include "game/core/life/NicknameRules.h"
#include "game/core/life/RentalGameState.h"
#include "game/core/save/LifeSaveWriter.h"
#include "game/core/save/SaveError.h"
#include "game/core/save/SaveMigration.h"
#include "game/core/save/SaveValidator.h"
#include "platform/LegacyPreferenceStore.h"

namespace kv {
namespace {

// Null means the system clock. Atomic because revisions are also drawn on the save writer's
// thread, through EmbedLife.
std::atomic<std::int64_t (*)()> gUtcTicks{nullptr};

// Translates a file error into the SaveError kind callers branch on; errors without a case of
// their own, Missing among them, become Io.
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

// The last profile read or written, with the bytes of the file it came from. A file whose bytes
// are the same holds this profile, so it need not be inflated, parsed and validated again; any
// change made behind the game's back shows as other bytes and is read afresh.
struct KnownProfile {
    // Compared as an identity only, so that two file systems with the same path are not mixed up.
    const engine::FileSystem* files = nullptr;
    std::string path;
    engine::Bytes bytes;
    LifeSaveProfile profile;
    // Kept apart from the profile because a plain read does not check the life; false only means
    // that the check is still to be done.
    bool lifeChecked = false;  // its life passed ValidateLife
};

// Guards gKnown, which is one slot: reading through a store with another path replaces the entry.
std::mutex gKnownMutex;
KnownProfile gKnown;

bool RecallKnown(const engine::FileSystem* files, const std::string& path,
                 const engine::Bytes& bytes, LifeSaveProfile& profile, bool& lifeChecked) {
    std::lock_guard lock(gKnownMutex);
    // The whole content is compared, not a time or a hash. The file is therefore still read each
    // time; what a match saves is the decoding and checking.
    if (gKnown.files != files || gKnown.path != path || gKnown.bytes != bytes)
        return false;
    profile = gKnown.profile;
    lifeChecked = gKnown.lifeChecked;
    return true;
}

void RememberKnown(const engine::FileSystem* files, const std::string& path, engine::Bytes bytes,
                   LifeSaveProfile profile, bool lifeChecked) {
    std::lock_guard lock(gKnownMutex);
    gKnown.files = files;
    gKnown.path = path;
    gKnown.bytes = std::move(bytes);
    gKnown.profile = std::move(profile);
    gKnown.lifeChecked = lifeChecked;
}

void MarkKnownLifeChecked(const engine::FileSystem* files, const std::string& path) {
    std::lock_guard lock(gKnownMutex);
    // If another path has taken the slot since, its flag must not be set by this check.
    if (gKnown.files == files && gKnown.path == path)
        gKnown.lifeChecked = true;
}

// Main-thread operations wait for the background writer, so that one thread at a time touches
// the disk and every read sees the newest save.
void AwaitWriter() {
    LifeSaveWriter::Shared().Flush();
}

}  // namespace

// The file system is kept as a pointer and not owned, so it must outlive the store.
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
    // With previous 900 and a clock at 500 the result is 901; with previous 100 it is 500. At the
    // largest value the number stays put instead of overflowing, and from there it no longer
    // grows.
    const std::int64_t next =
        previous < std::numeric_limits<std::int64_t>::max() ? previous + 1 : previous;
    return std::max(now, next);
}

void LifeSaveStore::ForgetKnownProfile() {
    std::lock_guard lock(gKnownMutex);
    gKnown = KnownProfile{};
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
    // Tells stored values that happen to equal the defaults from no stored values at all;
    // ReadProfile gives only the former a revision.
    anyKey = std::any_of(LegacyPreferenceKeys.begin(), LegacyPreferenceKeys.end(),
                         [&](const char* k) { return keys.HasKey(k); });
    Preferences p;
    // The index ties each value to its place in LegacyPreferenceKeys, so reordering that array
    // would swap settings. Volumes outside 0 to 1 are clamped: 1.7 becomes 1.
    p.effects = std::clamp(keys.GetFloat(LegacyPreferenceKeys[0], 1.0f), 0.0f, 1.0f);
    p.music = std::clamp(keys.GetFloat(LegacyPreferenceKeys[1], 0.65f), 0.0f, 1.0f);
    // Only a stored 1 counts as true; another number, like a missing key, reads as false.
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
    bool lifeChecked = false;
    return ReadProfile(lifeChecked);
}

LifeSaveStore::Profile LifeSaveStore::ReadProfile(bool& lifeChecked) {
    AwaitWriter();
    // Reset here so that the paths which never reach the recall report an unchecked life.
    lifeChecked = false;
    Profile profile;
    const std::string path = SavePath();
    if (files_->Exists(path)) {
        engine::Bytes bytes;
        Check(files_->ReadAll(path, bytes));
        if (RecallKnown(files_, path, bytes, profile, lifeChecked))
            return profile;
        SavePayload::Decoded payload = SavePayload::Decode(bytes);
        if (payload.magic == ProfileMagic) {
            profile = WithStoredNames(SaveMigration::ParseProfile(payload.text));
            // Remembered with the names already cut, so a later recall gives the same profile as
            // this read. The flag is false because ParseProfile does not check the life.
            RememberKnown(files_, path, std::move(bytes), profile, false);
            return profile;
        }
        // An older life format: its text is given up and a fresh profile takes its place.
        profile.ProgressReset = true;
    }
    bool anyKey = false;
    profile.preferences = LegacyPreferences(anyKey);
    // Ranks imported preferences above untouched defaults at 0, yet low enough for Delete not to
    // count them as a reason to keep the file.
    if (anyKey)
        profile.preferencesRevision = 1;
    // This profile is not remembered: an older-format file is decoded again on each read until
    // WriteProfile replaces it.
    SaveValidator::ValidateProfile(profile);
    return profile;
}

bool LifeSaveStore::Exists() {
    AwaitWriter();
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

void LifeSaveStore::KeepCopy(std::string_view why) {
    const std::string path = SavePath();
    if (!files_->Exists(path))
        return;
    engine::Bytes bytes;
    // Copies the raw bytes without decoding them, so a file that cannot be parsed can be kept too.
    Check(files_->ReadAll(path, bytes));
    const std::string stamp = engine::FormatDate(engine::DateTime::UtcNow(), "yyyyMMdd-HHmmss");
    std::string copy = path + "." + std::string(why) + "-" + stamp + BackupSuffix;
    // The stamp is exact to the second only. A second copy within it ends in -2.bak, a third in
    // -3.bak, and no earlier copy is overwritten.
    for (int n = 2; files_->Exists(copy); ++n)
        copy = path + "." + std::string(why) + "-" + stamp + "-" + std::to_string(n) + BackupSuffix;
    // Nothing is replaced unless the copy is safe on the disk.
    Check(files_->WriteAtomic(copy, bytes));
    Warn("Save lama disalin ke " + copy + " sebelum diganti.");
}

void LifeSaveStore::RemoveIfPresent(const std::string& path) {
    // The result is dropped on purpose of the callers' flow: a leftover file does not turn their
    // finished work into a failure.
    if (files_->Exists(path))
        files_->Delete(path);
}

void LifeSaveStore::DeleteOldFiles() {
    for (const std::string& path : {LegacyPath(), LegacyHistory(), LegacyPending()}) {
        if (!files_->Exists(path))
            continue;
        const engine::FileResult r = files_->Delete(path);
        // Missing counts as success, since the file may vanish between the test and the delete.
        if (r || r.error == engine::FileError::Missing)
            continue;
        // The new save is already in place here, so a file that is locked or fails to delete only
        // warns; the next WriteProfile tries again.
        if (r.error == engine::FileError::Io || r.error == engine::FileError::Access) {
            Warn(r.message);
            continue;
        }
        ThrowFile(r);
    }
}

void LifeSaveStore::WriteProfile(const Profile& profile) {
    // The life was not checked on this path, so the next ReadProfileForLife validates it, even
    // after a mere change of preferences.
    WriteProfile(profile, false);
}

void LifeSaveStore::WriteProfile(const Profile& profile, bool lifeChecked) {
    AwaitWriter();
    SaveValidator::ValidateProfile(profile);
    // A file of an older format gives up its life and history: keep it as it was.
    if (profile.ProgressReset)
        KeepCopy("format-lama");
    // Encoded before the disk is touched: a profile that cannot be encoded writes nothing.
    const engine::Bytes bytes = SavePayload::Encode(profile);
    Check(files_->CreateDirectories(directory_));
    const std::string path = SavePath();
    // Lies in the same directory as the save, so that the replacement is a rename within one
    // volume.
    const std::string temp = path + TempSuffix;
    try {
        Check(files_->WriteAll(temp, bytes));
        Check(files_->ReplaceAtomic(temp, path));
        // What reading these bytes back would give: the flag is never written.
        Profile stored = WithStoredNames(profile);
        stored.ProgressReset = false;
        // Only after the replacement succeeded; remembered earlier, the slot would describe bytes
        // that may never have reached the save file.
        RememberKnown(files_, path, bytes, std::move(stored), lifeChecked);
        // Comes last, so the older files are still there if writing the new one fails.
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
        // Works on a copy of the profile; if the action throws, the file stays as it was.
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
    // A receipt counts as progress, so the life revision stays and HasNewerProgress still sees the
    // same life.
    profile.progressRevision = NextRevision(profile.progressRevision);
    WriteProfile(profile);
}

// ---- the life

RentalGameState LifeSaveStore::Load() {
    AwaitWriter();
    const Profile profile = ReadProfile();
    RentalGameState state = profile.HasLife() ? Parse(profile.life) : RentalGameState();
    // Tested after parsing, so a life that fails to parse throws before anything is written. An
    // older-format file does exist and is left for Migrate or the next write.
    if (!files_->Exists(SavePath()))
        WriteProfile(profile);
    return state;
}

LifeSaveStore::Profile LifeSaveStore::ReadProfileForLife(bool replaceUnreadable) {
    Profile profile;
    bool lifeChecked = false;
    try {
        profile = ReadProfile(lifeChecked);
    } catch (const SaveError& e) {
        // Only a new game the player confirmed may give up a file that cannot be read.
        if (!replaceUnreadable || !e.IsUnreadableData())
            throw;
        KeepCopy("tidak-terbaca");
        // The unreadable file itself stays in place until the caller writes; its history, owner
        // and preferences then live on only in the copy.
        return Profile{};
    }
    if (lifeChecked)
        return profile;  // a life this game wrote or already checked
    try {
        // ReadProfile accepts a profile whose life text is broken, so the life is checked here
        // before a new one replaces it.
        SaveMigration::ValidateLife(profile);
        MarkKnownLifeChecked(files_, SavePath());
    } catch (const SaveError& e) {
        if (!replaceUnreadable || !e.IsUnreadableData())
            throw;
        // Falls through with the broken life still in the profile; EmbedLife overwrites that text
        // while history and preferences survive.
        KeepCopy("tidak-terbaca");
    }
    return profile;
}

void LifeSaveStore::Save(RentalGameState& state, bool replaceUnreadable) {
    Profile profile = ReadProfileForLife(replaceUnreadable);
    WriteLife(profile, state, true);
}

void LifeSaveStore::WriteLife(Profile& profile, RentalGameState& state, bool expireProtection) {
    EmbedLife(profile, state, expireProtection);
    WriteProfile(profile, true);  // the life is the one just validated
}

void LifeSaveStore::EmbedLife(Profile& profile, RentalGameState& state, bool expireProtection) {
    // Comes first, so a state that breaks a rule throws with the profile unchanged.
    SaveValidator::Validate(state);
    if (expireProtection)
        state.ExpireBatuBacan();
    // Compact text without indentation. With the replace handler, invalid UTF-8 in a string
    // becomes the replacement character; the default handler would throw and the save would fail.
    profile.life = engine::Json(state).dump(-1, ' ', false, engine::Json::error_handler_t::replace);
    // Drawn from the progress revision, which is never the smaller of the two, and given to both,
    // so progress does not fall below life.
    const std::int64_t r = NextRevision(profile.progressRevision);
    profile.lifeRevision = r;
    profile.progressRevision = r;
}

void LifeSaveStore::Delete() {
    AwaitWriter();
    const std::string path = SavePath();
    std::optional<Profile> profile;
    try {
        profile = ReadProfile();
    } catch (const SaveError& e) {
        // Other failures leave the profile empty and the file is deleted below. Denied access says
        // nothing about the content, so the file is left alone.
        if (e.Kind() == SaveErrorKind::Access)
            throw;
    }
    // Revision 1 is what ReadProfile gives preferences imported from the legacy keys, and these
    // alone do not keep the file. A change through UpdatePreferences takes its revision from the
    // clock and does.
    const bool keep = profile && (!profile->history.entries.empty() || profile->Pending() ||
                                  profile->preferencesRevision > 1 || !profile->owner.empty());
    if (keep) {
        profile->life.clear();
        // Having no life is newer progress too: with a raised life revision, a cloud copy that
        // still holds the old life loses the comparison instead of bringing it back.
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
    AwaitWriter();
    try {
        const bool anyFile = files_->Exists(SavePath()) || files_->Exists(LegacyPath()) ||
                             files_->Exists(LegacyHistory()) || files_->Exists(LegacyPending());
        // The legacy keys are looked up only when no file was found; with neither, a first start
        // writes nothing.
        if (!anyFile && !LegacyKeysExist())
            return;
        const Profile profile = ReadProfile();
        // A save file already in the current format is only read, so an ordinary start does not
        // rewrite it.
        if (profile.ProgressReset || !files_->Exists(SavePath()))
            WriteProfile(profile);
    } catch (const std::exception& e) {
        Warn(std::string("Migrasi save ditunda: ") + e.what());
    }
}

}  // namespace kv
