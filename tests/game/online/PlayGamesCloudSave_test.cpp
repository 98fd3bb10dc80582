#include "game/online/PlayGamesCloudSave.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "game/core/save/CloudSaveCodec.h"
#include "game/core/save/LifeSaveWriter.h"
#include "game/online/LocalPlayGamesServices.h"
#include "game/online/PlayGamesScriptSteps.h"
#include "game/scenes/MainMenuScene.h"
#include "tests/game/core/menus/MenuTestSupport.h"
#include "tests/game/online/StandInServicesMenu.h"

namespace kv {
namespace {

using menus_test::World;

// The menu and a gameplay scene, the stand-in service over the scratch data folder and the
// cloud-save service on it, signed in (interactively: the scratch phone was never set up).
class CloudSync : public online_test::StandInServicesMenu {
public:
    // The scene is opened before the subscriptions, so the counters start with the menu or street
    // already in place. A sync is counted when a change is announced while the status reads
    // syncing, which lets tests see that a request was skipped even if the status ends up the
    // same.
    explicit CloudSync(const std::string& first = MainMenuScene::Name) {
        world.Open(first);
        restoredToken = PlayGamesCloudSave::Restored().Subscribe([this] { ++restored; });
        changedToken = PlayGamesCloudSave::Changed().Subscribe([this] {
            if (PlayGamesCloudSave::SaveStatus == PlayGamesCloudSave::StatusSyncing)
                ++syncsStarted;
        });
    }
    // The object is set by Start, or by the tests that boot the service on their own. Those must
    // set it too, or the service would not be destroyed here.
    ~CloudSync() {
        if (object)
            engine::Destroy(object);
    }

    // Boots the service (which tries a silent sign-in) and then connects.
    void Start() {
        // Boot tries a silent sign-in, which cannot succeed on a phone that was never set up. Its
        // frames have to pass before Connect makes the interactive try that does.
        PlayGamesCloudSave::Boot();
        object = &PlayGamesCloudSave::Instance()->gameObject();
        Settle(3);
        PlayGamesCloudSave::Connect();
        Settle(8);
    }
    // Frames in which the save writer finishes what the last one queued.
    void Settle(int frames) {
        world.Settle(frames);
        LifeSaveWriter::Shared().Flush();
    }
    PlayGamesCloudSave& Service() { return *PlayGamesCloudSave::Instance(); }
    void Sync(int frames = 8) {
        Service().RequestSync();
        Settle(frames);
    }
    void Load(const std::string& scene) {
        world.eng().scenes().LoadScene(scene);
        Settle(8);
    }
    std::optional<LifeSaveProfile> Cloud() {
        auto v = services->StandIn().Stored(PlayServicesStandIn::DefaultAccountId);
        if (!v)
            return std::nullopt;
        return CloudSaveCodec::DecodeCloud(v->bytes);
    }
    static void StoreLife(const std::string& nickname, std::int32_t money) {
        RentalGameState s;
        s.nickname = nickname;
        s.money = money;
        World::Store(s);
    }
    void OtherDeviceWrites(const std::string& nickname, std::int32_t money, bool conflict = false) {
        services->StandIn().OtherDeviceCommits(
            PlayServicesStandIn::DefaultAccountId,
            PlayGamesScriptSteps::OtherDeviceLife(PlayServicesStandIn::DefaultAccountId, nickname,
                                                  money),
            conflict);
    }

    engine::GameObject* object = nullptr;
    int restored = 0;
    int syncsStarted = 0;
    engine::EventToken restoredToken = 0, changedToken = 0;
};

TEST(PlayGamesCloudSave, AnEmptyCloudBindsTheLocalLifeAndTakesItsUpload) {
    CloudSync sync;
    // Stored before Start, so that the sync after signing in finds a life to upload.
    CloudSync::StoreLife("Joko", 4321);
    sync.Start();
    ASSERT_TRUE(PlayGamesCloudSave::IsConnected());
    EXPECT_EQ(PlayGamesCloudSave::SaveStatus, PlayGamesCloudSave::StatusSynced);
    EXPECT_EQ(LifeSaveStore::Default().ReadProfile().owner, PlayServicesStandIn::DefaultAccountId);
    auto cloud = sync.Cloud();
    ASSERT_TRUE(cloud.has_value());
    EXPECT_EQ(LifeSaveStore::Parse(cloud->life).money, 4321);
    EXPECT_EQ(cloud->owner, PlayServicesStandIn::DefaultAccountId);
    EXPECT_EQ(sync.restored, 0) << "nothing came from the cloud";
    EXPECT_FALSE(PlayGamesCloudSave::IsChecking());
}

TEST(PlayGamesCloudSave, NewerCloudProgressWaitsOutsideTheMenuAndRestoresInIt) {
    CloudSync sync;
    CloudSync::StoreLife("Joko", 100);
    sync.Start();
    sync.Load("GamePlay");
    // The changed money matters: in play an unchanged file skips the sync, and the newer cloud
    // life would then go unnoticed.
    CloudSync::StoreLife("Joko", 150);  // an autosave in play, then the other phone plays on
    sync.OtherDeviceWrites("Sari", 99'000);
    sync.Sync();
    EXPECT_EQ(PlayGamesCloudSave::SaveStatus, PlayGamesCloudSave::StatusWaitMenu);
    EXPECT_EQ(World::Stored().money, 150) << "nothing is written in play";
    const int before = sync.syncsStarted;
    sync.Sync();
    // Once a restore is waiting for the menu, further requests in play start nothing, so the count
    // stays where it was.
    EXPECT_EQ(sync.syncsStarted, before) << "triggers outside the menu wait for it";

    // No sync is requested here; arriving in the menu is enough to fetch the waiting life and
    // write it over the local one.
    sync.Load(MainMenuScene::Name);
    EXPECT_EQ(World::Stored().nickname, "Sari");
    EXPECT_EQ(World::Stored().money, 99'000);
    EXPECT_EQ(sync.restored, 1);
    EXPECT_EQ(PlayGamesCloudSave::SaveStatus, PlayGamesCloudSave::StatusSynced);
}

TEST(PlayGamesCloudSave, AProfileOfAnotherAccountIsBlockedUntilTheAccountChanges) {
    CloudSync sync;
    CloudSync::StoreLife("Joko", 100);
    LifeSaveStore store = LifeSaveStore::Default();
    LifeSaveProfile p = store.ReadProfile();
    // The owner is written into the profile before Start, so the account that signs in finds a
    // save bound to someone else. Neither side may then change: nothing is uploaded and the owner
    // stays.
    p.owner = "g-someone-else";
    store.WriteProfile(p);
    sync.Start();
    EXPECT_EQ(PlayGamesCloudSave::SaveStatus, PlayGamesCloudSave::StatusOtherAccount);
    EXPECT_FALSE(sync.Cloud().has_value()) << "nothing uploaded";
    EXPECT_EQ(LifeSaveStore::Default().ReadProfile().owner, "g-someone-else");
    const int before = sync.syncsStarted;
    sync.Sync();
    EXPECT_EQ(sync.syncsStarted, before);

    // The phone now signs in as the account that owns the save.
    sync.services->StandIn().UseAccount({"g-someone-else", "Sari", true}, true);
    sync.services->StandIn().SignIn(false);
    // The block is lifted by the next request, which sees that the signed-in account now matches
    // the profile's owner.
    sync.Sync();
    EXPECT_EQ(PlayGamesCloudSave::SaveStatus, PlayGamesCloudSave::StatusSynced);
    EXPECT_FALSE(sync.Service().AccountMismatch());
}

TEST(PlayGamesCloudSave, AnUnreadableLocalFileGivesWayOnlyToACloudLife) {
    struct Case {
        bool cloudLife;
        const char* status;
    } cases[] = {{false, PlayGamesCloudSave::StatusPending},
                 {true, PlayGamesCloudSave::StatusSynced}};
    // The same damaged file meets an empty cloud and then a cloud with a life. Without a cloud
    // life the bytes must stay untouched and the status pending, since replacing or uploading them
    // could lose a save. With one, the cloud life takes their place.
    for (const Case& c : cases) {
        CloudSync sync;
        const std::string path = LifeSaveStore::Default().SavePath();
        const engine::Bytes garbage = engine::ToBytes("KVN2 not a gzip stream");
        ASSERT_TRUE(engine::SharedFileSystem().WriteAll(path, garbage).Ok());
        if (c.cloudLife)
            sync.OtherDeviceWrites("Sari", 5000);
        sync.Start();
        EXPECT_EQ(PlayGamesCloudSave::SaveStatus, c.status) << c.cloudLife;
        engine::Bytes now;
        ASSERT_TRUE(engine::SharedFileSystem().ReadAll(path, now).Ok());
        if (c.cloudLife) {
            EXPECT_EQ(World::Stored().nickname, "Sari");
            EXPECT_EQ(sync.restored, 1);
        } else {
            // Compared byte for byte, because a damaged file cannot be parsed to see whether it
            // changed.
            EXPECT_EQ(now, garbage);
            EXPECT_EQ(sync.restored, 0);
        }
    }
}

TEST(PlayGamesCloudSave, AConflictSettlesOnTheNewerProgress) {
    CloudSync sync;
    CloudSync::StoreLife("Joko", 100);
    sync.Start();
    // The local life has 100 and the other device's has 77'000. The choice must reach both sides,
    // so the cloud and the local file are each checked for Sari.
    sync.OtherDeviceWrites("Sari", 77'000, true);
    sync.Sync();
    auto cloud = sync.Cloud();
    ASSERT_TRUE(cloud.has_value());
    EXPECT_EQ(LifeSaveStore::Parse(cloud->life).nickname, "Sari");
    EXPECT_EQ(World::Stored().nickname, "Sari") << "the menu took the settled cloud life";
}

TEST(PlayGamesCloudSave, QuietFilesOfflineAndRequestsMidSync) {
    CloudSync sync;
    CloudSync::StoreLife("Joko", 100);
    sync.Start();
    sync.Load("GamePlay");
    int before = sync.syncsStarted;
    sync.Sync();
    EXPECT_EQ(sync.syncsStarted, before) << "an unchanged file skips the sync in play";

    sync.Load(MainMenuScene::Name);  // in the menu every request syncs
    // Holds the first sync in its open step, so the second and third requests arrive while it
    // runs. They are folded into a single follow-up: one sync for the first request plus one for
    // the other two makes before + 2, not before + 3.
    sync.services->SetDelay(LocalPlayGamesServices::Operation::Open, 5);
    before = sync.syncsStarted;
    sync.Service().RequestSync();
    sync.Service().RequestSync();
    sync.Service().RequestSync();
    sync.Settle(30);
    EXPECT_EQ(sync.syncsStarted, before + 2) << "requests during a sync give one more";

    sync.services->StandIn().SetReachable(false);
    // Entering the menu starts a sync by itself, and with the service out of reach it ends as
    // pending.
    sync.Load(MainMenuScene::Name);
    EXPECT_EQ(PlayGamesCloudSave::SaveStatus, PlayGamesCloudSave::StatusPending);
}

TEST(PlayGamesCloudSave, TheFirstCheckEndsAfterTenSecondsWithoutAnAnswer) {
    CloudSync sync;
    // Signing in and out again leaves a phone that knows the account, so the silent try at boot is
    // a real one that can hang.
    sync.services->StandIn().SignIn(true);  // the phone knows the account: silent sign-in
    sync.services->StandIn().SignOut();
    // Far longer than the frames run below, so the answer does not come and the time limit alone
    // can end the check.
    sync.services->SetDelay(LocalPlayGamesServices::Operation::SignIn, 100'000);
    PlayGamesCloudSave::Boot();
    sync.object = &PlayGamesCloudSave::Instance()->gameObject();
    sync.world.Frames(2);
    EXPECT_TRUE(PlayGamesCloudSave::IsChecking());
    EXPECT_TRUE(PlayGamesCloudSave::IsSigningIn());
    // Nine one-second frames stay under the ten-second limit, and the two that follow bring the
    // total to eleven and cross it.
    sync.world.Frames(9, 1.0);
    EXPECT_TRUE(PlayGamesCloudSave::IsChecking());
    int changes = 0;
    // Subscribed this late so that changes announced while booting are not counted, leaving the
    // one that ends the check.
    PlayGamesCloudSave::Changed().Subscribe([&changes] { ++changes; });
    sync.world.Frames(2, 1.0);
    EXPECT_FALSE(PlayGamesCloudSave::IsChecking());
    EXPECT_EQ(changes, 1) << "the menu is told, so that it drops its waiting message";
}

TEST(PlayGamesCloudSave, AResumedGameRetriesSilentlyUnlessTheLastTryWasThePlayers) {
    for (bool manual : {false, true}) {
        CloudSync sync;
        sync.services->StandIn().SignIn(true);  // a phone set up before
        sync.services->StandIn().SignOut();
        // Makes the try at boot fail, so both cases reach the pause without a connection.
        sync.services->StandIn().SetSignInFails(true);
        PlayGamesCloudSave::Boot();
        sync.object = &PlayGamesCloudSave::Instance()->gameObject();
        sync.Settle(3);
        if (manual) {
            PlayGamesCloudSave::Connect();
            sync.Settle(3);
            EXPECT_TRUE(PlayGamesCloudSave::ManualSignInFailed);
        }
        ASSERT_FALSE(PlayGamesCloudSave::IsConnected());
        // Signing in would work from here on, so whether the game connects depends on the service
        // choosing to try again. After a failed try by the player it must not, which is why the
        // expected result is the opposite of manual.
        sync.services->StandIn().SetSignInFails(false);
        sync.Service().OnApplicationPause(true);
        sync.Service().OnApplicationPause(false);
        sync.Settle(8);
        EXPECT_EQ(PlayGamesCloudSave::IsConnected(), !manual) << manual;
    }
}

}  // namespace
}  // namespace kv
