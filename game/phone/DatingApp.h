#pragma once
// The two moves the dating app makes on the appointment: the match chosen among the liked
// profiles as the player leaves the app, and his answer to an invitation, with the meeting set
// for 15:00 of the next calendar day.

#include <cstdint>

#include "engine/base/Calendar.h"
#include "game/phone/DatingAppointment.h"

namespace engine {
class IRandom;
}

namespace kv {

class DatingApp {
public:
    static constexpr double SwipeSeconds = 0.28;

    // Marks profile `profile` liked; false for a profile outside the table.
    static bool Like(DatingAppointment& dating, std::int32_t profile);
    // Leaving the app after likes with no match pending (status none or declined): one liked
    // profile, drawn uniformly, writes in two game hours. False when nothing changed.
    static bool ChooseMatch(DatingAppointment& dating, double now, engine::IRandom& random);
    // The answer in the invited status: accepted sets the meeting, declined does not. False in
    // any other status.
    static bool Answer(DatingAppointment& dating, bool accept, const engine::DateTime& start,
                       double now);
    // Game seconds (from `start`) of 15:00 on the calendar day after the one `now` falls on.
    static double NextDayMeeting(const engine::DateTime& start, double now);
};

}  // namespace kv
