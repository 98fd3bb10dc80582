#pragma once
// Signs the player in to the games service and keeps the one save profile in step with his
// cloud slot. The two copies merge by their revisions; the profile is bound to one account by
// its owner, and a profile of another account is neither overwritten nor uploaded.
//
// Syncs are numbered and Finish runs once per number, so a late answer never ends a newer sync.
// The merge itself (inflating, parsing, writing) runs on the save writer's thread; the frame
// only hands it over and hears back.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/base/Bytes.h"
#include "engine/base/Calendar.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "game/online/PlayGamesServices.h"
#include "platform/PlayServicesStandIn.h"

namespace kv {

class LifeSaveProfile;

class PlayGamesCloudSave : public engine::Component {
public:
    static constexpr const char* ObjectName = "Play Games Cloud Save";
    static constexpr const char* Slot = "kalvanor-life-v1.dat";
    static constexpr double CheckWindowSeconds = 10.0;
    static constexpr double PeriodSeconds = 15.0;

    static constexpr const char* StatusLocal = "Save tersimpan di perangkat";
    static constexpr const char* StatusSyncing = "Sinkronisasi save...";
    static constexpr const char* StatusSynced = "Save tersinkron";
    static constexpr const char* StatusPending = "Save lokal · sinkronisasi tertunda";
    static constexpr const char* StatusWaitMenu = "Kembali ke Main Menu untuk memulihkan save";
    static constexpr const char* StatusOtherAccount = "Save tertaut ke akun Play Games lain";
    static constexpr const char* OfflineError = "Perangkat offline.";
    static constexpr const char* AccountChangedError = "Akun Play Games berubah saat sinkronisasi.";
    static constexpr const char* CloudAccountError = "Akun save cloud berbeda.";
    static constexpr const char* LocalAccountError =
        "Akun Play Games berbeda dari akun yang terhubung ke save ini.";
    static constexpr const char* LogPrefix = "[Play Games Saved Games] ";
    static constexpr const char* SignInLogPrefix = "[Play Games] ";

    // Creates the service's object, which lives for the whole run.
    static void Boot();
    static PlayGamesCloudSave* Instance() { return instance_; }

    static bool IsConnected() { return instance_ && instance_->authenticated_; }
    static bool IsSigningIn() { return instance_ && instance_->signingIn_; }
    // True while the first check after start or sign-in runs, for at most 10 s of real time.
    static bool IsChecking();
    // Forces IsChecking on (tests of the menu use it without a service).
    static void SetChecking(bool checking) { checking_ = checking; }
    static void Connect();

    static inline bool ManualSignInFailed = false;
    static inline std::string SaveStatus = StatusLocal;

    // The connection or the save status changed (also at the end of a synchronisation).
    static engine::Event<>& Changed();
    // A synchronisation wrote a restored profile to the device.
    static engine::Event<>& Restored();

    // Forgets the run's state (at registration and in tests).
    static void ResetStatics();

    void Start() override;
    void Update() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;

    void Authenticate(bool manual);
    void RequestSync();

    bool Syncing() const { return syncing_; }
    bool WaitingForMenu() const { return waitingForMenu_; }
    bool AccountMismatch() const { return accountMismatch_; }
    const std::string& Account() const { return account_; }
    // The data folder whose profile is synced; the persistent-data folder unless set (tests).
    void UseDirectory(std::string directory) { directory_ = std::move(directory); }

private:
    struct Merge;

    std::string Directory() const;
    void OnSignedIn(bool ok, bool manual);
    PlayGamesServices::Resolution ResolveConflict(const SnapshotVersion& stored,
                                                  const SnapshotVersion& other);
    void ReadOpened(std::uint64_t sync, const SnapshotMetadata& metadata);
    void Reconcile(std::uint64_t sync, const SnapshotMetadata& metadata, engine::Bytes bytes);
    void Reconciled(std::uint64_t sync, const SnapshotMetadata& metadata,
                    const std::shared_ptr<Merge>& merge, bool ok, const std::string& error,
                    engine::DateTime revision);
    void Finish(std::uint64_t sync, const std::string& error);
    // The sync is the newest one and has not finished.
    bool Current(std::uint64_t sync) const {
        return instance_ == this && sync == sync_ && finished_ != sync;
    }
    static bool MenuIdle();
    static double Now();

    bool authenticated_ = false;
    bool signingIn_ = false;
    bool syncing_ = false;
    bool initialCheck_ = false;
    bool syncRequested_ = false;
    bool waitingForMenu_ = false;
    bool accountMismatch_ = false;
    std::string account_;
    double checkDeadline_ = 0.0;
    engine::DateTime lastSyncedWrite_;
    std::uint64_t sync_ = 0;      // the number of the newest sync
    std::uint64_t finished_ = 0;  // the number Finish last ran for
    double nextPeriodic_ = 0.0;
    std::uint64_t sceneToken_ = 0;
    std::string directory_;

    static inline PlayGamesCloudSave* instance_ = nullptr;
    static inline bool checking_ = false;
};

}  // namespace kv
