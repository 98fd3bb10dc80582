/*
 * Plays scripted visits against a new RoomEviction each time and checks what the room asks for and
 * which step it reaches. An event is either a frame, which polls Next, or the reply from a talk or
 * the duel, which calls the matching method. Only frames have their Due compared, while the step
 * is compared after every event, so a row follows the whole path in order. All times are game
 * seconds, and the eviction sees them only as the clock values passed in.
 */
#include "game/room/interior/RoomEviction.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kv {
namespace {

using Step = RoomEviction::Step;
using Due = RoomEviction::Due;
using Answer = RoomEviction::Answer;

// One visit of the room, as a list of events: a frame (door, rent due, the clock, a duel
// running) with what it must bring, or an answer from a talk or the duel.
struct Event {
    // The order of the fields matters: At, Do and the two events written in full below fill them
    // by position.
    enum Kind { Frame, Stay, Fight, Quit, DuelStarts, DuelRefused, DuelEnds, FarewellEnds, SonOut };
    Kind kind;
    double now = 0;
    bool doorOpen = false;
    bool rentDue = true;
    bool duelActive = false;
    Due due = Due::Nothing;
    // Read only for Fight; 150 is far above the limit of 15, so a fight leads to a duel unless a
    // row lowers it.
    double hp = 150;
    bool won = false;
    Step after = Step::FirstWarning;
};

// A frame with the door closed and rent due, the setting in which warnings can come.
Event At(double now, Due due, Step after, bool duelActive = false) {
    return {Event::Frame, now, false, true, duelActive, due, 150, false, after};
}
// A reply event. Its Due stays Nothing because Play does not look at it here.
Event Do(Event::Kind kind, double now, Step after, double hp = 150, bool won = false) {
    return {kind, now, false, true, false, Due::Nothing, hp, won, after};
}

void Play(const std::string& what, const std::vector<Event>& events) {
    RoomEviction eviction;
    // Counted from 1 before the checks, so "#3" in a failure message is the third event of that
    // row.
    int line = 0;
    for (const Event& e : events) {
        ++line;
        switch (e.kind) {
            case Event::Frame:
                EXPECT_EQ(eviction.Next(e.doorOpen, e.rentDue, e.now, e.duelActive), e.due)
                    << what << " #" << line;
                break;
            case Event::Stay:
                eviction.Stayed(e.now);
                break;
            case Event::Fight:
            case Event::Quit: {
                const Answer answer = eviction.Answered(e.kind == Event::Fight, e.hp);
                // The limit is inclusive: at 15 HP the answer is the farewell, at 16 it is a duel.
                const Answer expected = e.kind == Event::Quit ? Answer::Leave
                                        : e.hp <= 15          ? Answer::LowHealthFarewell
                                                              : Answer::Duel;
                EXPECT_EQ(answer, expected) << what << " #" << line;
                // The test does the caller's part here: Resolve must follow for the row to end in
                // Step::Resolved. A Duel answer needs no such call and leaves the step at Son
                // until DuelStarted.
                if (answer == Answer::LowHealthFarewell)
                    eviction.Resolve();
                break;
            }
            case Event::DuelStarts:
                eviction.DuelStarted();
                break;
            case Event::DuelRefused:
                eviction.DuelRefused(e.now);
                break;
            case Event::DuelEnds:
                eviction.DuelOver(e.won);
                break;
            case Event::FarewellEnds:
                eviction.FarewellClosed();
                break;
            case Event::SonOut:
                eviction.SonOut();
                break;
        }
        EXPECT_EQ(eviction.step(), e.after) << what << " #" << line;
    }
}

TEST(RoomEvictionTable, EveryPathOfAVisit) {
    // Written out because At always closes the door. Rent is due here, so the open door alone
    // holds the first warning back.
    const Event open{Event::Frame,      0, true, true, false, Due::Nothing, 150, false,
                     Step::FirstWarning};
    const Event notDue{Event::Frame, 0,   false, false,         false,
                       Due::Leave,   150, false, Step::Resolved};
    Play("an open door: nothing happens", {open, open});
    Play("locked with nothing due: sent out at once, without warnings",
         {notDue, At(1, Due::Nothing, Step::Resolved)});
    // The wait counts from the moment the talk is answered, not from when it appeared: Stay at 10
    // gives 10 + 300 = 310, and Stay at 320 gives 620. Quitting leaves the step at Son.
    Play("two warnings five game minutes apart, then the son, who is answered by leaving",
         {At(0, Due::Warning, Step::FirstWarning), Do(Event::Stay, 10, Step::SecondWarning),
          At(309, Due::Nothing, Step::SecondWarning),
          At(310, Due::FinalWarning, Step::SecondWarning), Do(Event::Stay, 320, Step::Son),
          At(619, Due::Nothing, Step::Son), At(620, Due::Ultimatum, Step::Son),
          Do(Event::Quit, 620, Step::Son)});
    // Two Stays at 0 reach the son without any frames, so his ultimatum falls due at 0 + 300.
    Play("15 HP is too weak to fight: the farewell, then evicted",
         {Do(Event::Stay, 0, Step::SecondWarning), Do(Event::Stay, 0, Step::Son),
          At(300, Due::Ultimatum, Step::Son), Do(Event::Fight, 300, Step::Resolved, 15),
          At(301, Due::Nothing, Step::Resolved)});
    Play("a refused duel: the question again 24 game seconds later",
         {Do(Event::Stay, 0, Step::SecondWarning), Do(Event::Stay, 0, Step::Son),
          At(300, Due::Ultimatum, Step::Son), Do(Event::Fight, 300, Step::Son, 16),
          Do(Event::DuelRefused, 300, Step::Son), At(323, Due::Nothing, Step::Son),
          At(324, Due::Ultimatum, Step::Son)});
    // In Step::Duel, a frame with no duel active means the duel vanished without a result. That
    // frame goes back to Son, and the next one at the same clock, 302, asks again without the 24
    // second wait of a refusal.
    Play("a duel over without a result asks again at once",
         {Do(Event::Stay, 0, Step::SecondWarning), Do(Event::Stay, 0, Step::Son),
          At(300, Due::Ultimatum, Step::Son), Do(Event::DuelStarts, 300, Step::Duel),
          At(301, Due::DuelRunning, Step::Duel, true), At(302, Due::DuelAbandoned, Step::Son),
          At(302, Due::Ultimatum, Step::Son)});
    Play("the player beaten: evicted", {Do(Event::DuelStarts, 0, Step::Duel),
                                        Do(Event::DuelEnds, 0, Step::Resolved, 150, false)});
    // From here the door is open, and the farewell and walk must come anyway, unlike the first
    // warning.
    Event wonDoorOpen = At(5, Due::Farewell, Step::Won);
    wonDoorOpen.doorOpen = true;
    Event walking = At(6, Due::WalkSonOut, Step::LeavingSon);
    walking.doorOpen = true;
    Play("the son beaten: his farewell and his walk out, the room kept",
         {Do(Event::DuelStarts, 0, Step::Duel), Do(Event::DuelEnds, 0, Step::Won, 150, true),
          wonDoorOpen, Do(Event::FarewellEnds, 5, Step::LeavingSon), walking,
          Do(Event::SonOut, 7, Step::Resolved)});
}

}  // namespace
}  // namespace kv
