#pragma once
// The phone's notification system of this build: there is none on the desktop, so this
// stand-in records what the game registers, schedules and cancels, and shows nothing. A
// permission request stays pending for one poll, then answers as told.

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace kv {

struct NotificationChannel {
    std::string id;
    std::string name;
    std::string description;
    int importance = 3;
    bool showBadge = false;
    bool lights = false;
    bool vibration = false;
    bool bypassDoNotDisturb = false;
    bool privateOnLockScreen = true;
};

struct LocalNotification {
    std::int32_t id = 0;
    std::string channel;
    std::string title;
    std::string text;
    std::int64_t fireLocalTicks = 0;  // 100 ns ticks since 0001-01-01, local time
    bool autoCancel = false;
    std::string intentData;
};

enum class NotificationPermission { Unknown, Pending, Granted, Denied };

class NotificationStandIn {
public:
    static NotificationStandIn& Shared();

    // ---- control
    void Reset();
    // While set, every call of the system throws std::runtime_error with `error`.
    void SetFailing(std::string error) { failure_ = std::move(error); }
    void SetPermissionAnswer(bool granted) { grants_ = granted; }
    const std::vector<NotificationChannel>& Channels() const { return channels_; }
    const std::vector<LocalNotification>& Scheduled() const { return scheduled_; }
    // Notifications ever posted (a replaced one counts again).
    int Posted() const { return posted_; }

    // ---- system
    void RegisterChannel(const NotificationChannel& channel);
    // Posts `notification` for its fire time, replacing one with the same id.
    void Schedule(const LocalNotification& notification);
    void Cancel(std::int32_t id);
    void RequestPermission();
    // Pending once after a request, then the answer.
    NotificationPermission Permission();

private:
    void ThrowIfFailing() const {
        if (!failure_.empty())
            throw std::runtime_error(failure_);
    }

    std::vector<NotificationChannel> channels_;
    std::vector<LocalNotification> scheduled_;
    std::string failure_;
    NotificationPermission permission_ = NotificationPermission::Unknown;
    bool grants_ = true;
    int posted_ = 0;
};

}  // namespace kv
