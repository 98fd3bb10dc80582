#pragma once
// The dating cycle: a match writes, invites, waits at the showroom, and gives up or meets.

#include <cstdint>

#include "engine/base/FieldTable.h"

namespace kv {

struct DatingAppointment {
    enum Status : std::int32_t {
        None = 0,
        Matched = 1,
        Invited = 2,
        Declined = 3,
        Accepted = 4,
        Missed = 5,
    };

    static constexpr double WaitingSeconds = 21'600.0;
    static constexpr double InvitationDelaySeconds = 7'200.0;
    // Profiles in the dating app's table.
    static constexpr std::int32_t ProfileCount = 10;

    std::int32_t status = None;
    std::int32_t likedProfiles = 0;
    std::int32_t sender = 0;
    double messageAt = 0.0;
    double meetingAt = 0.0;
    bool unread = false;
    bool met = false;
    bool hasMissedMessage = false;
    std::int32_t missedSender = 0;

    bool IsWaitingAtShowroom(double now) const;
    void CompleteMeeting(double now);
    // Moves the appointment on to `now`; true when something changed. The next profile is
    // drawn from the shared random source.
    bool Advance(double now);

    friend bool operator==(const DatingAppointment&, const DatingAppointment&) = default;

private:
    void InviteFromAnotherProfile();
};

constexpr auto Fields(engine::RecordOf<DatingAppointment>) {
    using D = DatingAppointment;
    return engine::FieldList(
        engine::Field{"status", &D::status}, engine::Field{"likedProfiles", &D::likedProfiles},
        engine::Field{"sender", &D::sender}, engine::Field{"messageAt", &D::messageAt},
        engine::Field{"meetingAt", &D::meetingAt}, engine::Field{"unread", &D::unread},
        engine::Field{"met", &D::met}, engine::Field{"hasMissedMessage", &D::hasMissedMessage},
        engine::Field{"missedSender", &D::missedSender});
}

}  // namespace kv
