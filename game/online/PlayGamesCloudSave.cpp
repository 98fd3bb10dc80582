/*
 * Signs in and then evens out the device's profile and the cloud slot in numbered rounds.
 * RequestSync starts a round on sign-in, on a timer, when the main menu loads and around pauses;
 * it goes on through Open, Read and a merge queued on the save writer to Reconciled, which commits
 * the merged bytes if the cloud needs them. Finish closes the round, sets the status text and
 * starts the one further round that requests made meanwhile add up to. The callbacks of a round
 * test Current before they touch anything.
 */
#include "game/online/PlayGamesCloudSave.h"

#include <exception>
#include <utility>

#include "engine/core/Boot.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/files/FileSystem.h"
#include "game/core/menus/MainMenuController.h"
#include "game/core/save/CloudSaveCodec.h"
#include "game/core/save/CloudSaveMerge.h"
#include "game/core/save/LifeSaveStore.h"
#include "game/core/save/LifeSaveWriter.h"
#include "game/core/save/SaveMigration.h"
#include "game/core/sound/GameAudioPreferences.h"
#include "game/online/PlayGamesScriptSteps.h"
#include "game/online/PlayGamesServices.h"

namespace kv {

namespace {

const engine::BootRegistrar kReset(engine::BootPhase::AtRegistration, "PlayGamesCloudSave",
                                   [] { PlayGamesCloudSave::ResetStatics(); });
// After the audio preferences (which migrate old saves) and before the first scene. Here, in a
// file the menu links in, so that the hook is never left out of the game.
const engine::BootRegistrar kBoot(
    engine::BootPhase::BeforeFirstScene, "PlayGamesCloudSave", [] { PlayGamesScriptSteps::Boot(); },
    50);

// The cloud copy as this account may use it: an empty slot is an empty profile.
LifeSaveProfile CloudProfile(const engine::Bytes& bytes, const std::string& account) {
    // A profile without an owner is accepted for whichever account is signed in; one owned by "a"
    // read under account "b" throws, which ends the round with that message.
    LifeSaveProfile cloud = bytes.empty() ? LifeSaveProfile{} : CloudSaveCodec::DecodeCloud(bytes);
    if (!cloud.owner.empty() && cloud.owner != account)
        throw SaveError::Invalid(PlayGamesCloudSave::CloudAccountError);
    return cloud;
}

}  // namespace

// What the merge on the writer thread found, for the main thread to act on.
struct PlayGamesCloudSave::Merge {
    // The device's profile belongs to another account, and nothing was merged.
    bool mismatch = false;
    // The cloud's life should replace the device's, but the menu was not idle; the merge stopped
    // before taking it.
    bool waitForMenu = false;
    // The device's profile took something over, so the game has to reload what it shows.
    bool restored = false;
    bool upload = false;
    // Encoded from the merged profile, and filled only when upload is set.
    engine::Bytes uploadBytes;

    bool Run(LifeSaveWriter::ProfileRead& read, const engine::Bytes& cloudBytes,
             const std::string& account, bool menuIdle);
};

// Changes read.profile in place and returns whether it is to be written. Both early returns give
// false, so the file stays as it was even if the profile in memory was already cleared.
bool PlayGamesCloudSave::Merge::Run(LifeSaveWriter::ProfileRead& read,
                                    const engine::Bytes& cloudBytes, const std::string& account,
                                    bool menuIdle) {
    LifeSaveProfile cloud = CloudProfile(cloudBytes, account);
    LifeSaveProfile& local = read.profile;
    // Set when the device's life is given up for the cloud's. It makes the merge wait for the menu
    // and counts as a local change, whatever the revisions say.
    bool unreadable = false;
    if (read.failure) {
        // Only a life from the cloud may take the place of a file that cannot be read.
        if (!read.failure->IsUnreadableData() || !cloud.HasLife())
            throw *read.failure;
        local = LifeSaveProfile{};
        unreadable = true;
    }
    // An empty owner means a profile not yet bound to an account; it passes here and is bound at
    // the first write below.
    if (!local.owner.empty() && local.owner != account) {
        mismatch = true;
        return false;
    }
    // A file can be read and still hold a life that cannot. Then only the life and its revision
    // are dropped, where a failed read above replaces the whole profile.
    try {
        SaveMigration::ValidateLife(local);
    } catch (const SaveError& e) {
        if (!e.IsUnreadableData() || !cloud.HasLife())
            throw;
        local.life.clear();
        local.lifeRevision = 0;
        unreadable = true;
    }
    const bool cloudNewer = CloudSaveMerge::HasNewerProgress(cloud, local);
    // Only replacing the life waits for the menu; newer preferences or added history are merged
    // during play too.
    if ((unreadable || cloudNewer) && !menuIdle) {
        waitForMenu = true;
        return false;
    }
    // Worked out before the merge, which changes local's revisions. With preferences at 3 in the
    // cloud and 5 here the cloud needs an upload; at 5 and 3 the copy goes the other way.
    const bool uploadWanted =
        cloud.ProgressReset || cloud.preferencesRevision < local.preferencesRevision;
    // Kept because either branch below may move the progress revision, and a moved revision means
    // that the file must be written.
    const std::int64_t oldProgress = local.progressRevision;
    const bool cloudPreferencesNewer = local.preferencesRevision < cloud.preferencesRevision;
    if (cloudNewer)
        CloudSaveMerge::TakeProgress(local, cloud);
    else
        CloudSaveMerge::CarryPending(local, cloud);
    const bool localChanged =
        unreadable || cloudNewer || cloudPreferencesNewer || local.progressRevision != oldProgress;
    // Asked after the progress merge, so it judges the progress that local holds now and not what
    // it came in with.
    const bool localNewer = CloudSaveMerge::HasNewerProgress(local, cloud);
    if (cloudPreferencesNewer) {
        local.preferences = cloud.preferences;
        local.preferencesRevision = cloud.preferencesRevision;
    }
    // The order matters: local first gains the cloud's entries, then the second call tells whether
    // the cloud lacks any of the united history. The cloud copy is changed only for that answer;
    // what gets uploaded is local.
    const bool gained = CloudSaveMerge::AddHistory(local, cloud);
    const bool cloudLacks = CloudSaveMerge::AddHistory(cloud, local);
    bool write = false;
    if (localChanged || gained) {
        restored = true;
        write = true;
    } else if (local.ProgressReset || local.owner != account || !read.fileExists) {
        // Binding the owner, settling a reset or creating the file needs a write but brings
        // nothing new to the player, so restored stays false.
        write = true;
    }
    // If nothing is written the owner already equals the account, by the condition above, so the
    // bytes encoded below carry the right owner either way.
    if (write)
        local.owner = account;
    if (uploadWanted || localNewer || cloudLacks) {
        upload = true;
        uploadBytes = CloudSaveCodec::EncodeCloud(local);
    }
    return write;
}

engine::Event<>& PlayGamesCloudSave::Changed() {
    static engine::Event<> event;
    return event;
}

engine::Event<>& PlayGamesCloudSave::Restored() {
    static engine::Event<> event;
    return event;
}

// The two events are function statics and outlive a run, so their old subscribers have to be
// dropped here.
void PlayGamesCloudSave::ResetStatics() {
    checking_ = false;
    ManualSignInFailed = false;
    SaveStatus = StatusLocal;
    Changed().Clear();
    Restored().Clear();
}

void PlayGamesCloudSave::Boot() {
    engine::GameObject& object = engine::GameObject::Create(ObjectName);
    engine::DontDestroyOnLoad(object);
    object.AddComponent<PlayGamesCloudSave>();
}

double PlayGamesCloudSave::Now() {
    return engine::Time::realtimeSinceStartup();
}

// Compares the time itself, so the answer turns false at the deadline even before Update has
// cleared the flag.
bool PlayGamesCloudSave::IsChecking() {
    return checking_ ||
           (instance_ && instance_->initialCheck_ && Now() < instance_->checkDeadline_);
}

void PlayGamesCloudSave::Connect() {
    if (instance_)
        instance_->Authenticate(true);
}

std::string PlayGamesCloudSave::Directory() const {
    return directory_.empty() ? engine::PersistentDataPath() : directory_;
}

void PlayGamesCloudSave::Start() {
    instance_ = this;
    // The window has to open before Authenticate: without a service the sign-in fails within that
    // call and closes the window again. Set afterwards, it would keep the menu waiting the full 10
    // s.
    initialCheck_ = true;
    checkDeadline_ = Now() + CheckWindowSeconds;
    nextPeriodic_ = Now() + PeriodSeconds;
    Authenticate(false);
}

void PlayGamesCloudSave::Update() {
    if (initialCheck_ && Now() >= checkDeadline_) {
        // The window ran out without an answer: the menu hears of it and lets the player on.
        initialCheck_ = false;
        Changed().Invoke();
    }
    if (Now() < nextPeriodic_)
        return;
    // Counted from now and not from the missed time, so a long gap is followed by one sync, not by
    // a burst.
    nextPeriodic_ = Now() + PeriodSeconds;
    RequestSync();
}

void PlayGamesCloudSave::OnEnable() {
    instance_ = this;
    // The handler captures this, so OnDisable has to give the token back. Loading the menu is also
    // when a restore that waits for it gets its next chance.
    sceneToken_ = engine::SceneManager::Get().SubscribeSceneLoaded(
        [this](engine::Scene& scene, engine::LoadSceneMode) {
            if (scene.name() == "MainMenu")
                RequestSync();
        });
}

void PlayGamesCloudSave::OnDisable() {
    engine::SceneManager::Get().UnsubscribeSceneLoaded(sceneToken_);
    sceneToken_ = 0;
}

void PlayGamesCloudSave::OnDestroy() {
    // Another instance may have taken the place already, and it must not be cleared.
    if (instance_ == this)
        instance_ = nullptr;
}

void PlayGamesCloudSave::OnApplicationPause(bool paused) {
    // Leaving the game syncs at once. On return a player who is not signed in gets a quiet new
    // attempt, except after a failed manual one: Authenticate would wipe ManualSignInFailed.
    if (paused || authenticated_ || ManualSignInFailed)
        RequestSync();
    else
        Authenticate(false);
}

void PlayGamesCloudSave::Authenticate(bool manual) {
    if (signingIn_ || authenticated_)
        return;
    signingIn_ = true;
    ManualSignInFailed = false;
    Changed().Invoke();
    PlayGamesServices* services = PlayGamesServices::Current();
    if (!services) {
        engine::Log::Warning(std::string(SignInLogPrefix) + "Layanan Play Games tidak tersedia.",
                             this);
        OnSignedIn(false, manual);
        return;
    }
    services->SignIn(manual, [this, manual](PlayStatus status) {
        if (instance_ == this)
            OnSignedIn(status == PlayStatus::Success, manual);
    });
}

void PlayGamesCloudSave::OnSignedIn(bool ok, bool manual) {
    signingIn_ = false;
    authenticated_ = ok;
    // A quiet failure leaves this false, so the next resume tries again.
    ManualSignInFailed = !ok && manual;
    if (ok) {
        account_ = PlayGamesServices::Current()->PlayerId();
        // The window starts afresh, so a sign-in that took 4 s does not shorten the time the first
        // sync has.
        initialCheck_ = true;
        checkDeadline_ = Now() + CheckWindowSeconds;
        RequestSync();
    } else {
        initialCheck_ = false;
    }
    Changed().Invoke();
}

bool PlayGamesCloudSave::MenuIdle() {
    engine::Scene* scene = engine::SceneManager::Get().activeScene();
    if (!scene || scene->name() != "MainMenu")
        return false;
    auto* menu = scene->FindFirstObjectOfType<MainMenuController>(true);
    return menu && !menu->NicknameOpen() && !menu->OverwriteOpen();
}

void PlayGamesCloudSave::RequestSync() {
    PlayGamesServices* services = PlayGamesServices::Current();
    if (!authenticated_ || !services || account_.empty()) {
        // While a sign-in is under way its answer will settle the first check, so the flag is left
        // alone.
        if (!signingIn_)
            initialCheck_ = false;
        return;
    }
    // However many requests come during a round, one flag makes them a single round afterwards.
    if (syncing_) {
        syncRequested_ = true;
        return;
    }
    // Taken before the checks so that the offline and exception paths have a number to finish. A
    // round that returns quietly just leaves a gap in the numbers.
    const std::uint64_t sync = ++sync_;
    try {
        const std::string id = services->PlayerId();
        if (id.empty())
            return;
        // What was remembered belongs to the former account, so the new one is judged from
        // scratch. This is the only place that lifts a mismatch; under the same account further
        // rounds stop below.
        if (id != account_) {
            account_ = id;
            lastSyncedWrite_ = engine::DateTime{};
            waitingForMenu_ = false;
            accountMismatch_ = false;
        } else if (accountMismatch_) {
            return;
        }
        engine::Scene* scene = engine::SceneManager::Get().activeScene();
        const bool inMenu = scene && scene->name() == "MainMenu";
        if (!inMenu && waitingForMenu_)
            return;
        if (!services->Reachable()) {
            Finish(sync, OfflineError);
            return;
        }
        // In the menu the round always goes on, as the cloud may hold news from another device.
        if (!inMenu) {
            // A stat of the file; nothing to send when it was not written since the last sync.
            engine::DateTime written;
            engine::FileSystem& files = engine::SharedFileSystem();
            const std::string path = LifeSaveStore(Directory(), files).SavePath();
            // A missing file gets the default time, which equals lastSyncedWrite_ until a sync has
            // set it, so there is nothing to send.
            if (!files.Exists(path) || !files.LastWriteTimeUtc(path, written))
                written = engine::DateTime{};
            if (written == lastSyncedWrite_)
                return;
        }
        // Set before Changed is raised, so that a listener which calls RequestSync is queued and
        // does not start a second round inside this one.
        syncing_ = true;
        SaveStatus = StatusSyncing;
        Changed().Invoke();
        services->Open(
            Slot,
            [this, sync](const SnapshotVersion& stored, const SnapshotVersion& other)
                -> std::optional<PlayGamesServices::Resolution> {
                if (!Current(sync))
                    return std::nullopt;
                try {
                    return ResolveConflict(stored, other);
                } catch (const std::exception& e) {
                    // Finishing first keeps the real cause: the failed open that follows is no
                    // longer Current, and its status is dropped.
                    Finish(sync, e.what());
                    return std::nullopt;
                }
            },
            [this, sync](PlayStatus status, const SnapshotMetadata& metadata) {
                if (!Current(sync))
                    return;
                if (status != PlayStatus::Success)
                    Finish(sync, PlayStatusName(status));
                else
                    ReadOpened(sync, metadata);
            });
    } catch (const std::exception& e) {
        Finish(sync, e.what());
    }
}

// Merges two cloud versions by the rules of Merge::Run, without touching the device's file.
// Progress and preferences are judged apart, so the result may have the life of one and the
// preferences of the other.
PlayGamesServices::Resolution PlayGamesCloudSave::ResolveConflict(const SnapshotVersion& stored,
                                                                  const SnapshotVersion& other) {
    const std::string id = PlayGamesServices::Current()->PlayerId();
    if (id != account_)
        throw SaveError::Invalid(AccountChangedError);
    LifeSaveProfile target = CloudProfile(stored.bytes, account_);
    LifeSaveProfile source = CloudProfile(other.bytes, account_);
    // Kept in a variable because the merge changes target, and the same answer picks the metadata
    // at the end.
    const bool sourceNewer = CloudSaveMerge::HasNewerProgress(source, target);
    if (sourceNewer)
        CloudSaveMerge::TakeProgress(target, source);
    else
        CloudSaveMerge::CarryPending(target, source);
    if (target.preferencesRevision < source.preferencesRevision) {
        target.preferences = source.preferences;
        target.preferencesRevision = source.preferencesRevision;
    }
    CloudSaveMerge::AddHistory(target, source);
    target.owner = account_;
    return {sourceNewer ? other.metadata : stored.metadata, CloudSaveCodec::EncodeCloud(target)};
}

void PlayGamesCloudSave::ReadOpened(std::uint64_t sync, const SnapshotMetadata& metadata) {
    PlayGamesServices::Current()->Read(
        metadata,
        [this, sync, metadata](PlayStatus status, const std::optional<engine::Bytes>& bytes) {
            if (!Current(sync))
                return;
            if (status != PlayStatus::Success)
                Finish(sync, PlayStatusName(status));
            else
                Reconcile(sync, metadata, bytes.value_or(engine::Bytes{}));
        });
}

void PlayGamesCloudSave::Reconcile(std::uint64_t sync, const SnapshotMetadata& metadata,
                                   engine::Bytes bytes) {
    if (PlayGamesServices::Current()->PlayerId() != account_) {
        Finish(sync, AccountChangedError);
        return;
    }
    // Shared by both callbacks: the first fills it on the writer's thread, the second reads it
    // afterwards. MenuIdle looks at the scene, so it is asked here on the main thread and its
    // answer travels along as a plain bool.
    auto merge = std::make_shared<Merge>();
    LifeSaveWriter::Shared().QueueProfileMerge(
        Directory(), engine::SharedFileSystem(),
        [merge, bytes = std::move(bytes), account = account_, idle = MenuIdle()](
            LifeSaveWriter::ProfileRead& read) { return merge->Run(read, bytes, account, idle); },
        [this, sync, metadata, merge](const LifeSaveWriter::ProfileOutcome& outcome) {
            if (Current(sync))
                Reconciled(sync, metadata, merge, outcome.ok, outcome.error, outcome.lastWriteUtc);
        });
}

void PlayGamesCloudSave::Reconciled(std::uint64_t sync, const SnapshotMetadata& metadata,
                                    const std::shared_ptr<Merge>& merge, bool ok,
                                    const std::string& error, engine::DateTime revision) {
    if (!ok) {
        Finish(sync, error);
        return;
    }
    if (merge->mismatch) {
        // Set before Finish, which chooses the status text from these flags.
        accountMismatch_ = true;
        Finish(sync, LocalAccountError);
        return;
    }
    if (merge->waitForMenu) {
        waitingForMenu_ = true;
        Finish(sync, {});
        return;
    }
    waitingForMenu_ = false;
    if (merge->restored) {
        // The preferences may have come from the cloud, so the sound follows them before the
        // listeners hear of the restore.
        GameAudioPreferences::Apply();
        Restored().Invoke();
    }
    if (!merge->upload) {
        lastSyncedWrite_ = revision;
        Finish(sync, {});
        return;
    }
    PlayGamesServices::Current()->Commit(
        metadata, merge->uploadBytes,
        [this, sync, revision](PlayStatus status, const SnapshotMetadata&) {
            if (!Current(sync))
                return;
            // Only a successful commit marks this write as synced. After a failed one the file's
            // time still differs, so the next periodic round during play tries again.
            if (status == PlayStatus::Success)
                lastSyncedWrite_ = revision;
            Finish(sync, status == PlayStatus::Success ? std::string{} : PlayStatusName(status));
        });
}

void PlayGamesCloudSave::Finish(std::uint64_t sync, const std::string& error) {
    if (sync != sync_ || finished_ == sync)
        return;
    finished_ = sync;
    syncing_ = false;
    initialCheck_ = false;
    // The two flags outrank the error text: a mismatch also passes an error, yet shows the
    // other-account status and not the pending one.
    if (accountMismatch_)
        SaveStatus = StatusOtherAccount;
    else if (waitingForMenu_)
        SaveStatus = StatusWaitMenu;
    else
        SaveStatus = error.empty() ? StatusSynced : StatusPending;
    if (!error.empty())
        engine::Log::Warning(LogPrefix + error, this);
    Changed().Invoke();
    if (syncRequested_) {
        // Cleared before the call, because an offline RequestSync comes straight back into Finish;
        // with the flag still set the two would call each other without end.
        syncRequested_ = false;
        RequestSync();
    }
}

}  // namespace kv
