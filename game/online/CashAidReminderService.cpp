#include "game/online/CashAidReminderService.h"

#include <exception>
#include <optional>

#include "engine/core/Boot.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/files/FileSystem.h"
#include "game/core/life/RentalGameState.h"
#include "game/core/save/LifeSaveStore.h"
#include "game/core/save/LifeSaveWriter.h"
#include "game/core/session/LifeGameSession.h"
#include "game/online/FirstSceneCreation.h"
#include "platform/NotificationStandIn.h"

namespace kv {

namespace {

const engine::BootRegistrar kReset(engine::BootPhase::AtRegistration, "CashAidReminderService",
                                   [] { CashAidReminderService::Reset(); });
const engine::BootRegistrar kCreate(engine::BootPhase::BeforeFirstScene, "CashAidReminderService",
                                    [] {
                                        FirstSceneCreation::Run(
                                            [] { CashAidReminderService::Create(); });
                                    });

NotificationStandIn& System() {
    return NotificationStandIn::Shared();
}

void RegisterChannel() {
    NotificationChannel channel;
    channel.id = CashAidReminderService::ChannelId;
    channel.name = "Bantuan Tunai";
    channel.description = "Pengingat bantuan tunai tersedia saat tidak bermain.";
    channel.importance = 3;
    System().RegisterChannel(channel);
}

void Warn(const char* prefix, const std::exception& e) {
    engine::Log::Warning(std::string("[Bantuan Tunai] ") + prefix + e.what());
}

// The due time goes through the one save writer, as a change of the newest profile, so that it
// never undoes what another writer stored meanwhile. A failed write is logged; a failed due time
// of a new absence lets the next pause try again.
void ChangeProfile(LifeSaveStore& store, LifeSaveWriter::ProfileChange change,
                   const char* failure) {
    const bool scheduling = failure[0] != '\0';
    LifeSaveWriter::Shared().QueueProfileChange(
        store.Directory(), engine::SharedFileSystem(), std::move(change),
        [failure, scheduling](const LifeSaveWriter::ProfileOutcome& outcome) {
            if (outcome.ok)
                return;
            engine::Log::Warning(std::string("[Bantuan Tunai] ") + failure + outcome.error);
            if (scheduling)
                CashAidReminderService::ScheduleFailed();
        });
}

}  // namespace

void CashAidReminderService::ScheduleFailed() {
    if (instance_ != nullptr)
        instance_->scheduled_ = false;
}

void CashAidReminderService::Reset() {
    instance_ = nullptr;
    returnAidDue_ = false;
}

void CashAidReminderService::Create() {
    if (instance_ != nullptr)
        return;
    engine::GameObject::Create(ObjectName).AddComponent<CashAidReminderService>();
}

void CashAidReminderService::Awake() {
    if (instance_ != nullptr) {
        engine::Destroy(&gameObject());
        return;
    }
    instance_ = this;
    owner_ = true;
    engine::DontDestroyOnLoad(gameObject());
    try {
        RegisterChannel();
    } catch (const std::exception& e) {
        Warn("", e);
    }
    Cancel();
    ReadReturnAid();
}

void CashAidReminderService::Start() {
    if (owner_)
        StartRoutine(AskPermission());
}

// The answer is not needed: the reminder is scheduled either way, and the system drops it
// when the player said no.
engine::Routine CashAidReminderService::AskPermission() {
    co_await engine::NextFrame();
    System().RequestPermission();
    while (System().Permission() == NotificationPermission::Pending)
        co_await engine::NextFrame();
}

void CashAidReminderService::Cancel() {
    try {
        System().Cancel(NotificationId);
        scheduled_ = false;
    } catch (const std::exception& e) {
        Warn("Pengingat belum dibersihkan: ", e);
    }
}

void CashAidReminderService::ReadReturnAid() {
    try {
        LifeSaveStore store = LifeSaveStore::Default();
        const std::int64_t now = OnlineClock::UtcTicks();
        const std::int64_t due = store.ReadProfile().offlineAidDueUtcTicks;
        returnAidDue_ = due != 0 && now >= due;
        // Back within the hour: the next absence starts a new one.
        if (due != 0 && now < due) {
            ChangeProfile(
                store,
                [due](LifeSaveProfile& profile) {
                    if (profile.offlineAidDueUtcTicks != due)
                        return false;
                    profile.offlineAidDueUtcTicks = 0;
                    return true;
                },
                "");
        }
    } catch (const std::exception& e) {
        Warn("", e);
    }
}

void CashAidReminderService::Schedule() {
    if (scheduled_)
        return;
    try {
        LifeSaveStore store = LifeSaveStore::Default();
        const std::int64_t now = OnlineClock::UtcTicks();
        std::int64_t due = store.ReadProfile().offlineAidDueUtcTicks;
        if (due == 0) {
            due = now + ReminderIntervalTicks;
            ChangeProfile(
                store,
                [due](LifeSaveProfile& profile) {
                    if (profile.offlineAidDueUtcTicks != 0)
                        return false;
                    profile.offlineAidDueUtcTicks = due;
                    return true;
                },
                "Notifikasi belum terjadwal: ");
        }
        System().Cancel(NotificationId);
        if (due <= now) {
            scheduled_ = true;
            return;
        }
        LocalNotification reminder;
        reminder.id = NotificationId;
        reminder.channel = ChannelId;
        reminder.title = "Bantuan Tunai";
        reminder.text = "Buka game untuk menerima Bantuan Tunai Rp100.000.";
        reminder.fireLocalTicks = OnlineClock::ToLocal(due);
        reminder.autoCancel = true;
        reminder.intentData = "cash-aid";
        System().Schedule(reminder);
        scheduled_ = true;
    } catch (const std::exception& e) {
        Warn("Notifikasi belum terjadwal: ", e);
    }
}

std::int32_t CashAidReminderService::ClaimReturnAid(LifeGameSession* session) {
    if (!returnAidDue_)
        return 0;
    RentalGameState* life = nullptr;
    std::optional<RentalGameState> stored;
    std::optional<RentalGameState::WalletValue> wallet;
    try {
        LifeSaveStore store = LifeSaveStore::Default();
        LifeSaveProfile profile = store.ReadProfile();
        if (profile.offlineAidDueUtcTicks == 0) {
            returnAidDue_ = false;
            return 0;
        }
        if (session != nullptr) {
            life = &session->State();
        } else if (profile.HasLife()) {
            stored = store.Load();
            life = &*stored;
            profile = store.ReadProfile();
        }
        if (life == nullptr || life->vitals.IsDead())
            return 0;
        wallet = life->Wallet();
        life->CreditIncome(ReturnAidAmount, false, false);
        profile.offlineAidDueUtcTicks = 0;
        store.WriteLife(profile, *life, false);
        returnAidDue_ = false;
    } catch (const std::exception& e) {
        if (life != nullptr && wallet)
            life->SetWallet(*wallet);
        Warn("", e);
        return 0;
    }
    if (session != nullptr)
        session->Refresh();
    return life->money - wallet->money;
}

void CashAidReminderService::OnApplicationPause(bool paused) {
    if (!owner_)
        return;
    if (paused) {
        Schedule();
        return;
    }
    Cancel();
    ReadReturnAid();
}

void CashAidReminderService::OnApplicationQuit() {
    if (owner_)
        Schedule();
}

void CashAidReminderService::OnDestroy() {
    if (owner_ && instance_ == this)
        instance_ = nullptr;
}

}  // namespace kv
