/*
 * Carries out the steps of an appointment that the player causes: likes gather as bits in one
 * mask, a match is drawn from that mask, and an invitation is answered. A step that does not apply
 * returns false and leaves the appointment alone. ChooseMatch ends in Matched, so Answer has to
 * wait until DatingAppointment::Advance has turned that into Invited.
 */
#include "game/phone/DatingApp.h"

#include "engine/base/Random.h"
#include "game/phone/DatingProfiles.h"

namespace kv {

bool DatingApp::Like(DatingAppointment& dating, std::int32_t profile) {
    if (!DatingProfiles::Known(profile))
        return false;
    dating.likedProfiles |= std::int32_t{1} << profile;
    return true;
}

bool DatingApp::ChooseMatch(DatingAppointment& dating, double now, engine::IRandom& random) {
    const bool free =
        dating.status == DatingAppointment::None || dating.status == DatingAppointment::Declined;
    if (dating.likedProfiles == 0 || !free)
        return false;
    // One pass over the table: the k-th liked profile takes the place with chance 1/k, so each
    // liked profile ends up chosen with the same chance.
    int seen = 0;
    std::int32_t chosen = -1;
    for (std::int32_t k = 0; k < DatingAppointment::ProfileCount; ++k) {
        if ((dating.likedProfiles & (std::int32_t{1} << k)) == 0)
            continue;
        ++seen;
        if (random.Range(0, seen) == 0)
            chosen = k;
    }
    // Reached when the mask is not zero but holds only bits outside the table, such as bit 10.
    if (chosen < 0)
        return false;
    dating.sender = chosen;
    dating.met = false;
    dating.status = DatingAppointment::Matched;
    dating.likedProfiles = 0;
    dating.unread = false;
    dating.messageAt = now + DatingAppointment::InvitationDelaySeconds;
    return true;
}

bool DatingApp::Answer(DatingAppointment& dating, bool accept, const engine::DateTime& start,
                       double now) {
    if (dating.status != DatingAppointment::Invited)
        return false;
    dating.status = accept ? DatingAppointment::Accepted : DatingAppointment::Declined;
    if (accept)
        dating.meetingAt = NextDayMeeting(start, now);
    return true;
}

double DatingApp::NextDayMeeting(const engine::DateTime& start, double now) {
    const engine::DateTime today = start.AddSeconds(now).Date();
    // Midnight of the current day plus 24 and 15 hours: at 23:00 the meeting is 16 hours away, at
    // 00:30 it is 38.5 hours away.
    const std::int64_t meeting =
        today.Ticks() + engine::DateTime::kTicksPerDay + 15 * engine::DateTime::kTicksPerHour;
    return static_cast<double>(meeting - start.Ticks()) /
           static_cast<double>(engine::DateTime::kTicksPerSecond);
}

}  // namespace kv
