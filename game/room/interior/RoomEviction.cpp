/*
 * Turns the current step, the door, the rent and the clock into one order per frame. The son's
 * farewell and exit are tested before the door and the rent, so neither can cut them short. A
 * warning or the ultimatum is returned again each time until an event call moves step_ or nextAt_.
 */
#include "game/room/interior/RoomEviction.h"

namespace kv {

RoomEviction::Due RoomEviction::Next(bool doorOpen, bool rentDue, double now, bool duelActive) {
    if (step_ == Step::LeavingSon)
        return Due::WalkSonOut;
    if (step_ == Step::Won)
        return Due::Farewell;
    if (doorOpen || step_ == Step::Resolved)
        return Due::Nothing;
    if (!rentDue) {
        step_ = Step::Resolved;
        return Due::Leave;
    }
    if (now < nextAt_)
        return Due::Nothing;
    switch (step_) {
        case Step::FirstWarning:
            return Due::Warning;
        case Step::SecondWarning:
            return Due::FinalWarning;
        case Step::Son:
            return Due::Ultimatum;
        case Step::Duel:
            if (duelActive)
                return Due::DuelRunning;
            // Over without a result: the son asks again at once (the delay is long past).
            step_ = Step::Son;
            return Due::DuelAbandoned;
        default:
            return Due::Nothing;
    }
}

void RoomEviction::Stayed(double now) {
    if (step_ == Step::FirstWarning)
        step_ = Step::SecondWarning;
    else if (step_ == Step::SecondWarning)
        step_ = Step::Son;
    else
        return;
    // Closing the first warning at 1000 puts the final one at 1300; outside the two warnings the
    // early return leaves nextAt_ alone.
    nextAt_ = now + WarningDelay;
}

RoomEviction::Answer RoomEviction::Answered(bool fight, double hp) const {
    if (!fight)
        return Answer::Leave;
    return LowHealthForDuel(hp) ? Answer::LowHealthFarewell : Answer::Duel;
}

}  // namespace kv
