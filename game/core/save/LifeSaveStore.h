#pragma once
// Everything durable of the game lives in one file, the profile: the life (as a JSON text), the
// death history, preferences, a pending cash-aid receipt and the revisions the cloud copy is
// merged by. A store holds only its directory and re-reads the file for every operation.
//
// Writes go to a temporary file that is synced and then renamed over the save file, so the
// save file is always either the old one or the complete new one. A file that cannot be read is
// never overwritten by an ordinary save.
//
// The profile last read or written is kept with the file's bytes: while the file holds those
// bytes it is not inflated, parsed and validated again. Operations wait for the background
// autosave (LifeSaveWriter) first, so they always see the newest save.
//
// Operations throw SaveError on failure unless a result is stated.

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/base/Bytes.h"
#include "engine/files/FileSystem.h"
#include "game/core/save/CloudSaveCodec.h"
#include "game/core/save/LifeSaveProfile.h"
#include "game/core/save/SavePayload.h"

namespace kv {

class RentalGameState;

class LifeSaveStore {
public:
    using Profile = LifeSaveProfile;
    using Preferences = LifeSavePreferences;
    using CashAidReceipt = kv::CashAidReceipt;
    using WarningSink = std::function<void(const std::string&)>;

    static constexpr std::uint32_t Magic = SavePayload::Magic;
    static constexpr std::uint32_t ProfileMagic = SavePayload::ProfileMagic;
    static constexpr std::size_t MaxCloudBytes = CloudSaveCodec::MaxCloudBytes;
    static constexpr std::int32_t CurrentProfileFormat = LifeSaveProfile::CurrentFormat;
    static constexpr std::array<const char*, 5> LegacyPreferenceKeys = {
        "KVN.Audio.Effects", "KVN.Audio.Music", "KVN.Pedestrian.HideFightConfirmation",
        "KVN.Pocong.HideFightConfirmation", "KVN.PakOgah.HideTutorial"};

    static constexpr const char* SaveFileName = "kalvanor-life-v1.dat";
    static constexpr const char* LegacyLifeFileName = "kalvanor-life-v1.json";
    static constexpr const char* LegacyHistoryFileName = "death-history-v1.json";
    static constexpr const char* LegacyPendingFileName = "cash-aid-pending.json";
    static constexpr const char* TempSuffix = ".tmp";
    // A save file the game could not read, kept beside it before it is replaced.
    static constexpr const char* BackupSuffix = ".bak";

    // A store over `directory`. Warnings go to the engine's log unless a sink is given.
    explicit LifeSaveStore(std::string directory,
                           engine::FileSystem& files = engine::SharedFileSystem(),
                           WarningSink warn = {});
    // A new store over the persistent-data directory.
    static LifeSaveStore Default();

    const std::string& Directory() const { return directory_; }
    std::string SavePath() const;
    std::string LegacyPath() const;
    std::string LegacyHistory() const;
    std::string LegacyPending() const;

    // False without a file; otherwise whether its profile holds a life. A file that cannot be
    // read counts as existing, so that callers ask before overwriting it.
    bool Exists();
    // The profile in the file, or a new one (with the preferences of the legacy keys) when
    // there is no file or an older-format one.
    Profile ReadProfile();
    // The profile a life is about to be written into. Fails, as ReadProfile does, when the file
    // cannot be read, and also when the life stored in it cannot be (a record that breaks a
    // rule), so that no ordinary write replaces a life the player could still recover. With
    // replaceUnreadable such content gives way: an unreadable file to a new profile, a broken
    // life to the one about to be written (the rest of the profile stays).
    Profile ReadProfileForLife(bool replaceUnreadable = false);
    // Validates and durably replaces the file; deletes the files of older versions.
    void WriteProfile(const Profile& profile);

    // The saved life, migrated and validated, or a new life when the profile holds none. Writes
    // the profile when there is no save file yet.
    RentalGameState Load();
    // Writes the life into the profile. Only with replaceUnreadable does a file whose content
    // cannot be read give way to a fresh profile (the player agreed to start over).
    void Save(RentalGameState& state, bool replaceUnreadable = false);
    // Validates the life, ends a run-out charm when asked, embeds the life with new life and
    // progress revisions and writes the profile.
    void WriteLife(Profile& profile, RentalGameState& state, bool expireProtection);
    // WriteLife without the write, for a change of the profile on the save writer's thread.
    static void EmbedLife(Profile& profile, RentalGameState& state, bool expireProtection);

    // The stored preferences, or the defaults when the file cannot be read.
    Preferences ReadPreferences();
    // Applies `action` to the stored preferences with a new preferences revision; false (with
    // the warning "Pengaturan belum tersimpan: ") when reading or writing fails.
    bool UpdatePreferences(const std::function<void(Preferences&)>& action);
    // Stores a receipt, or clears the stored one with nullopt; writes only on a change.
    void WritePending(const std::optional<CashAidReceipt>& receipt);

    // Removes the life and keeps the rest of the profile; a profile with nothing else worth
    // keeping (or one that cannot be read) is deleted as a whole.
    void Delete();
    // The boot step that turns the files of older versions into a profile. Never throws: a
    // failure is logged ("Migrasi save ditunda: ") and tried again at the next start.
    void Migrate();

    // max(current UTC ticks, previous + 1): follows the clock, and still grows when the clock
    // stands still or goes back.
    static std::int64_t NextRevision(std::int64_t previous);
    // Forgets the profile kept from the last read or write, so that the next read inflates,
    // parses and validates the file again (a cold start, for benchmarks).
    static void ForgetKnownProfile();
    // The clock revisions follow; nullptr restores the system clock. For tests.
    static void SetUtcTicksSource(std::int64_t (*source)());
    // The life of a stored profile, migrated and with its name held to the nickname rules.
    static RentalGameState Parse(std::string_view json);

private:
    // ReadProfile, telling whether the life in it is known to pass ValidateLife.
    Profile ReadProfile(bool& lifeChecked);
    void WriteProfile(const Profile& profile, bool lifeChecked);
    std::string PathOf(std::string_view name) const;
    bool LegacyKeysExist();
    Preferences LegacyPreferences(bool& anyKey);
    void DeleteOldFiles();
    // Copies the save file (when there is one) beside itself under a name saying `why` and
    // when, and logs where; throws when the copy cannot be made.
    void KeepCopy(std::string_view why);
    void RemoveIfPresent(const std::string& path);
    void Warn(const std::string& message) const;

    std::string directory_;
    engine::FileSystem* files_;
    WarningSink warn_;
};

}  // namespace kv
