#include "game/online/CashAidReminderService.h"

#include <exception>
#include <optional>

#include "engine/core/Boot.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/core/life/RentalGameState.h"
#include "game/core/save/LifeSaveStore.h"
#include "game/core/session/LifeGameSession.h"
#include "platform/NotificationStandIn.h"

namespace kv {

namespace {

const engine::BootRegistrar kReset(engine::BootPhase::AtRegistration, "CashAidReminderService",
                                   [] { CashAidReminderService::Reset(); });
const engine::BootRegistrar kCreate(engine::BootPhase::BeforeFirstScene, "CashAidReminderService",
                                    [] { CashAidReminderService::Create(); });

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

}  // namespace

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
        LifeSaveProfile profile = store.ReadProfile();
        const std::int64_t now = OnlineClock::UtcTicks();
        const std::int64_t due = profile.offlineAidDueUtcTicks;
        returnAidDue_ = due != 0 && now >= due;
        if (due != 0 && now < due) {
            profile.offlineAidDueUtcTicks = 0;
            store.WriteProfile(profile);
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
        LifeSaveProfile profile = store.ReadProfile();
        const std::int64_t now = OnlineClock::UtcTicks();
        if (profile.offlineAidDueUtcTicks == 0) {
            profile.offlineAidDueUtcTicks = now + ReminderIntervalTicks;
            store.WriteProfile(profile);
        }
        const std::int64_t due = profile.offlineAidDueUtcTicks;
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
