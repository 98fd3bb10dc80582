#pragma once
// RoomEviction: the forced eviction of a tenant found inside a locked room with the rent due.
// Bu Ratna warns him twice, five game minutes apart; then her son gives him the choice to go
// quietly or to fight. The room asks Next() in every frame it may interact and does what it is
// told (a talk, the way out, the son's walk); the talks and the duel report back through the
// event calls. Nothing of it is saved: every visit of the room starts again at the first warning.

#include <cstdint>

namespace kv {

class RoomEviction {
public:
    enum class Step : std::int32_t {
        FirstWarning = 0,
        SecondWarning = 1,
        Son = 2,
        Duel = 3,
        Won = 4,
        LeavingSon = 5,
        Resolved = 6,
    };
    // What this frame must do.
    enum class Due {
        Nothing,
        WalkSonOut,    // the son walks on to the door; the frame stays the player's
        Leave,         // send the player out (no rent due: nothing to evict him for)
        Warning,       // Bu Ratna's first in-room warning
        FinalWarning,  // her last one
        Ultimatum,     // the son's question, spawning him first when he is not there
        DuelRunning,
        DuelAbandoned,  // he faces the player again and asks once more
        Farewell,       // the son's words after the lost duel
    };
    // What the player's answer to the son leads to.
    enum class Answer { Leave, LowHealthFarewell, Duel };

    static constexpr double WarningDelay = 300.0;
    static constexpr double DuelRetryDelay = 24.0;
    static constexpr double LowDuelHealth = 15.0;

    static bool LowHealthForDuel(double hp) { return hp <= LowDuelHealth; }
    // Whether a Due takes the frame (the action button stays hidden).
    static bool TakesFrame(Due due) { return due != Due::Nothing && due != Due::WalkSonOut; }

    Step step() const { return step_; }
    double nextAt() const { return nextAt_; }

    Due Next(bool doorOpen, bool rentDue, double now, bool duelActive);

    // A warning closed without "Keluar": he stays, the next event comes five minutes later.
    void Stayed(double now);
    Answer Answered(bool fight, double hp) const;
    void DuelStarted() { step_ = Step::Duel; }
    void DuelRefused(double now) { nextAt_ = now + DuelRetryDelay; }
    // The duel's end: beaten, he is evicted (Resolved); the son beaten, the room is his.
    void DuelOver(bool won) { step_ = won ? Step::Won : Step::Resolved; }
    void FarewellClosed() { step_ = Step::LeavingSon; }
    void SonOut() { step_ = Step::Resolved; }
    void Resolve() { step_ = Step::Resolved; }

private:
    Step step_ = Step::FirstWarning;
    double nextAt_ = 0.0;
};

}  // namespace kv
