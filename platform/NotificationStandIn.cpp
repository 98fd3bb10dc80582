/*
 * Keeps channels and scheduled notifications in plain lists with at most one entry per id, and
 * runs the permission request as a small state machine. A channel has to be registered before a
 * notification can be scheduled on it.
 */
#include "platform/NotificationStandIn.h"

#include <algorithm>

namespace kv {

NotificationStandIn& NotificationStandIn::Shared() {
    static NotificationStandIn standIn;
    return standIn;
}

void NotificationStandIn::Reset() {
    channels_.clear();
    scheduled_.clear();
    failure_.clear();
    permission_ = NotificationPermission::Unknown;
    grants_ = true;
    posted_ = 0;
}

void NotificationStandIn::RegisterChannel(const NotificationChannel& channel) {
    ThrowIfFailing();
    std::erase_if(channels_, [&](const NotificationChannel& c) { return c.id == channel.id; });
    channels_.push_back(channel);
}

void NotificationStandIn::Schedule(const LocalNotification& notification) {
    ThrowIfFailing();
    const bool known = std::any_of(channels_.begin(), channels_.end(),
                                   [&](const auto& c) { return c.id == notification.channel; });
    if (!known)
        throw std::runtime_error("Saluran notifikasi belum terdaftar: " + notification.channel);
    // The channel check comes first, so a refused notification leaves the earlier one with the
    // same id in place.
    Cancel(notification.id);
    scheduled_.push_back(notification);
    ++posted_;
}

void NotificationStandIn::Cancel(std::int32_t id) {
    ThrowIfFailing();
    std::erase_if(scheduled_, [id](const LocalNotification& n) { return n.id == id; });
}

void NotificationStandIn::RequestPermission() {
    if (permission_ == NotificationPermission::Unknown)
        permission_ = NotificationPermission::Pending;
}

NotificationPermission NotificationStandIn::Permission() {
    // Returns the state from before this poll's step: after a request the first poll gives Pending
    // and the second the answer. The answer is fixed during that first poll.
    const NotificationPermission now = permission_;
    if (permission_ == NotificationPermission::Pending)
        permission_ = grants_ ? NotificationPermission::Granted : NotificationPermission::Denied;
    return now;
}

}  // namespace kv
