/*
 * Keeps one object alive across scenes that turns time away from the game into a claimable cash
 * aid. Pausing or quitting makes sure the saved profile holds a due time and schedules a local
 * notification for it; starting or resuming cancels the notification and decides from the stored
 * time whether the aid can be claimed. A claim credits the running life, or the stored one when
 * there is no session, through a queued profile write whose callback settles the claim flags and
 * tells the caller the amount. Those flags and the instance pointer are static, so queued
 * callbacks can use them without holding the component.
 */
#include "game/online/CashAidReminderService.h"

#include <exception>
#include <memory>
#include <optional>

#include "engine/core/Boot.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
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
    // The prefix doubles as a flag: non-empty text marks a write whose failure must clear
    // scheduled_.
    const bool scheduling = failure[0] != '\0';
    // The callback keeps failure as a bare pointer, so the text must outlive the queued write;
    // string literals do.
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

// Takes off what a credit added, keeping whatever else the wallet did since.
void TakeOff(RentalGameState& life, const RentalGameState::WalletValue& before,
             const RentalGameState::WalletValue& after) {
    // Subtracts the difference instead of restoring the old wallet. With 50,000 before and 150,000
    // after the credit, a wallet that has since grown to 170,000 ends at 70,000, keeping the
    // 20,000 earned meanwhile.
    RentalGameState::WalletValue wallet = life.Wallet();
    wallet.money -= after.money - before.money;
    wallet.halalIncome -= after.halalIncome - before.halalIncome;
    wallet.haramIncome -= after.haramIncome - before.haramIncome;
    life.SetWallet(wallet);
}

}  // namespace

void CashAidReminderService::ScheduleFailed() {
    // The write may report back after the component is gone, hence the null check.
    if (instance_ != nullptr)
        instance_->scheduled_ = false;
}

void CashAidReminderService::Reset() {
    instance_ = nullptr;
    returnAidDue_ = false;
    claiming_ = false;
}

void CashAidReminderService::Create() {
    if (instance_ != nullptr)
        return;
    engine::GameObject::Create(ObjectName).AddComponent<CashAidReminderService>();
}

void CashAidReminderService::Awake() {
    // A second copy destroys itself before it takes ownership; the later handlers check owner_, so
    // it must stay unset here.
    if (instance_ != nullptr) {
        engine::Destroy(&gameObject());
        return;
    }
    instance_ = this;
    owner_ = true;
    engine::DontDestroyOnLoad(gameObject());
    // A failed channel registration is only logged, so the steps below still run.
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
        // Reached only when the cancel did not throw; clearing the flag lets the next pause
        // schedule again.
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
        // Zero means no absence is recorded. With a due time of 1000, a clock at 1000 makes the
        // aid claimable, while 999 goes to the branch below and clears the time. A time that has
        // passed stays stored until a claim clears it.
        returnAidDue_ = due != 0 && now >= due;
        // Back within the hour: the next absence starts a new one.
        if (due != 0 && now < due) {
            ChangeProfile(
                store,
                [due](LifeSaveProfile& profile) {
                    // The change may run later on a newer profile, so it only clears the very time
                    // that was read here.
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
    // Pause and quit can both arrive for one absence; the second call then does nothing.
    if (scheduled_)
        return;
    try {
        LifeSaveStore store = LifeSaveStore::Default();
        const std::int64_t now = OnlineClock::UtcTicks();
        std::int64_t due = store.ReadProfile().offlineAidDueUtcTicks;
        // A stored time is kept, so leaving again with an unclaimed aid does not postpone it by
        // another interval.
        if (due == 0) {
            due = now + ReminderIntervalTicks;
            ChangeProfile(
                store,
                [due](LifeSaveProfile& profile) {
                    // A due time stored by someone else since the read wins over this one.
                    if (profile.offlineAidDueUtcTicks != 0)
                        return false;
                    profile.offlineAidDueUtcTicks = due;
                    return true;
                },
                "Notifikasi belum terjadwal: ");
        }
        System().Cancel(NotificationId);
        // The aid is already waiting, so there is no future moment to announce. The absence still
        // counts as handled.
        if (due <= now) {
            scheduled_ = true;
            return;
        }
        LocalNotification reminder;
        reminder.id = NotificationId;
        reminder.channel = ChannelId;
        reminder.title = "Bantuan Tunai";
        reminder.text = "Buka game untuk menerima Bantuan Tunai Rp100.000.";
        // Due times are stored in UTC, but the notification takes local ticks.
        reminder.fireLocalTicks = OnlineClock::ToLocal(due);
        reminder.autoCancel = true;
        reminder.intentData = "cash-aid";
        System().Schedule(reminder);
        // Set last, so that an exception above leaves the flag clear and the next pause tries
        // again.
        scheduled_ = true;
    } catch (const std::exception& e) {
        Warn("Notifikasi belum terjadwal: ", e);
    }
}

void CashAidReminderService::ClaimReturnAid(LifeGameSession* session,
                                            std::function<void(std::int32_t)> paid) {
    // Refused claims still answer through paid with 0, so the caller is not left waiting.
    if (!returnAidDue_ || claiming_ || (session != nullptr && session->State().vitals.IsDead())) {
        paid(0);
        return;
    }
    // Stays set until the write's callback runs, which turns away a second claim in between.
    claiming_ = true;
    // The scene's life is paid at once, so that the autosaves from now on carry the aid; the
    // write below takes it off again when it fails or finds the aid gone.
    engine::Ref<LifeGameSession> ref = session;
    std::shared_ptr<RentalGameState> snapshot;
    RentalGameState::WalletValue before, after;
    if (session != nullptr) {
        // The wallet is read on both sides of the credit, giving the exact difference to report or
        // take off later.
        RentalGameState& life = session->State();
        before = life.Wallet();
        life.CreditIncome(ReturnAidAmount, false, false);
        after = life.Wallet();
        // Copied after the credit, so the queued write stores the paid life whatever the running
        // one does next. A null snapshot tells the write to use the stored life.
        snapshot = std::make_shared<RentalGameState>(life.Copy());
    }
    struct Result {
        bool due = false;
        std::int32_t amount = 0;
    };
    // Shared by the two callbacks below: the first fills it in, the second reads it.
    auto result = std::make_shared<Result>();
    LifeSaveWriter::Shared().QueueProfileChange(
        LifeSaveStore::Default().Directory(), engine::SharedFileSystem(),
        [snapshot, result, before, after](LifeSaveProfile& profile) {
            // Checked again on the profile being written, since returnAidDue_ may be out of date
            // by then.
            result->due = profile.offlineAidDueUtcTicks != 0;
            if (!result->due)
                return false;
            std::optional<RentalGameState> stored;
            RentalGameState* life = snapshot.get();
            std::int32_t amount = after.money - before.money;
            if (life == nullptr) {
                // With no life, or a dead one, the change is declined but due stays true, so
                // returnAidDue_ survives and the aid can be claimed later.
                if (!profile.HasLife())
                    return false;
                stored = LifeSaveStore::Parse(profile.life);
                life = &*stored;
                if (life->vitals.IsDead())
                    return false;
                const std::int32_t cash = life->money;
                life->CreditIncome(ReturnAidAmount, false, false);
                amount = life->money - cash;
            }
            // The paid life and the cleared due time go into the same change, so neither is stored
            // without the other.
            LifeSaveStore::EmbedLife(profile, *life, false);
            profile.offlineAidDueUtcTicks = 0;
            result->amount = amount;
            return true;
        },
        [ref, result, before, after,
         paid = std::move(paid)](const LifeSaveWriter::ProfileOutcome& outcome) {
            claiming_ = false;
            const bool written = outcome.ok && outcome.written;
            if (!outcome.ok)
                engine::Log::Warning("[Bantuan Tunai] " + outcome.error);
            // Paid, or nothing due any more (paid elsewhere or never stored).
            if (written || (outcome.ok && !result->due))
                returnAidDue_ = false;
            // The session may have gone while the write was queued; then there is no running
            // wallet to correct.
            if (LifeGameSession* s = ref.get()) {
                if (!written)
                    TakeOff(s->State(), before, after);
                s->Refresh();
            }
            paid(written ? result->amount : 0);
        });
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
    // The pointer is cleared only by the object it names, so destroying a duplicate leaves the
    // live instance in place.
    if (owner_ && instance_ == this)
        instance_ = nullptr;
}

}  // namespace kv
