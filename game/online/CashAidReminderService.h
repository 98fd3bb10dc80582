#pragma once
// The aid for coming back after an hour away. Leaving the game (pause or quit) starts the hour
// in the save profile and posts a reminder for the moment it ends; coming back removes the
// reminder, and clears the hour when it has not run out. The floating cash-aid button asks
// for a due aid every two seconds and shows what was paid. Lives for the whole run.

#include <cstdint>
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "platform/OnlineClock.h"

namespace kv {

class LifeGameSession;

class CashAidReminderService : public engine::Component {
public:
    static constexpr const char* ObjectName = "Cash Aid Reminders";
    static constexpr std::int32_t NotificationId = 596950;
    static constexpr const char* ChannelId = "cash_aid_available";
    static constexpr std::int32_t ReturnAidAmount = 100000;
    static constexpr std::int64_t ReminderIntervalTicks = 3600 * OnlineClock::TicksPerSecond;

    static void Reset();
    static void Create();
    static CashAidReminderService* Instance() { return instance_; }
    // At the last start or resume the aid was due.
    static bool ReturnAidDue() { return returnAidDue_; }
    // Pays a due aid into `session`'s life (or the stored one when null) through the save
    // writer; `paid` gets the amount paid (0 for none) on the main thread once it is on disk.
    // A claim asked while another is on its way pays nothing.
    static void ClaimReturnAid(LifeGameSession* session, std::function<void(std::int32_t)> paid);

    bool Scheduled() const { return scheduled_; }
    // The due time of a new absence could not be stored: the next pause schedules again.
    static void ScheduleFailed();
    void Schedule();
    void Cancel();
    void ReadReturnAid();

    void Awake() override;
    void Start() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;
    void OnDestroy() override;

private:
    static engine::Routine AskPermission();

    static inline CashAidReminderService* instance_ = nullptr;
    static inline bool returnAidDue_ = false;
    static inline bool claiming_ = false;
    bool scheduled_ = false;
    bool owner_ = false;
};

}  // namespace kv
