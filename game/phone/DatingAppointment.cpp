/*
 * Runs the dating cycle as a state machine on game seconds. Advance compares the given time with
 * messageAt or meetingAt, and both a completed and a missed meeting lead on to an invitation from
 * another profile. messageAt is reused for whichever message is due next.
 */
#include "game/phone/DatingAppointment.h"

#include "engine/base/Random.h"

namespace kv {

// The end is exclusive, matching Advance, which marks the meeting missed from that same instant.
bool DatingAppointment::IsWaitingAtShowroom(double now) const {
    return status == Accepted && !met && meetingAt <= now && now < meetingAt + WaitingSeconds;
}

void DatingAppointment::CompleteMeeting(double now) {
    met = true;
    messageAt = now + InvitationDelaySeconds;
}

void DatingAppointment::InviteFromAnotherProfile() {
    // Never the same profile twice in a row.
    const int step = engine::SharedRandom().Range(1, ProfileCount);
    // Sender 7 with step 5 gives 12 % 10 = 2. A negative stored sender leaves a negative
    // remainder, which the next line lifts back into 0 to 9.
    const std::int64_t next = (static_cast<std::int64_t>(sender) + step) % ProfileCount;
    sender = static_cast<std::int32_t>(next < 0 ? next + ProfileCount : next);
    met = false;
    status = Invited;
    unread = true;
}

bool DatingAppointment::Advance(double now) {
    switch (status) {
        case Matched:
            if (!(now >= messageAt))
                return false;
            status = Invited;
            unread = true;
            return true;
        case Accepted:
            if (!met) {
                if (!(now >= meetingAt + WaitingSeconds))
                    return false;
                unread = true;
                status = Missed;
                missedSender = sender;
                hasMissedMessage = true;
                // Counted from the end of the wait, not from now, so the message is due 28,800
                // seconds after meetingAt however late this runs.
                messageAt = meetingAt + WaitingSeconds + InvitationDelaySeconds;
                // A save loaded long after the missed meeting moves on in the same advance.
                if (now >= messageAt)
                    InviteFromAnotherProfile();
                return true;
            }
            // A met appointment without a follow-up time later than the meeting gets one counted
            // from now.
            if (messageAt <= meetingAt) {
                messageAt = now + InvitationDelaySeconds;
                return true;
            }
            if (!(now >= messageAt))
                return false;
            InviteFromAnotherProfile();
            return true;
        case Missed:
            if (!(now >= messageAt))
                return false;
            InviteFromAnotherProfile();
            return true;
        default:
            return false;
    }
}

}  // namespace kv
