#pragma once
// The game clock's one pause, counted by owner. Windows that stop the clock (the profile, the
// settings, the game-over card, a trip's loading card) each hold it under their own name, and
// the clock runs again only when the last of them lets go, at the speed it had before the first
// took it. A night's sleep asks for a faster clock the same way; a pause still stops it.
//
// The engine clock is one for the process, so the ledger is one too: a trip's card holds it
// across the scene change that destroys the session it started in.

#include <vector>

namespace kv {

class ClockPause {
public:
    // Adding an owner twice holds once; a resume by an owner that holds nothing is ignored.
    void Pause(const void* owner);
    void Resume(const void* owner);
    // The clock runs `scale` times faster while `owner` asks for it (a night's sleep); a scale
    // of 1 or less, or Normal(owner), gives it back.
    void SpeedUp(const void* owner, float scale);
    void Normal(const void* owner);

    bool Paused() const { return !owners_.empty(); }
    bool Holds(const void* owner) const;
    // The scale the clock runs at now under this ledger.
    float Scale() const;

    // The ledger the engine clock follows.
    static ClockPause& Shared();

private:
    // Puts the engine clock where the ledger says; with nothing held it gives back the speed
    // found when the first hold began.
    void Apply();

    std::vector<const void*> owners_;
    const void* speedOwner_ = nullptr;
    float speed_ = 1.0f;
    float found_ = 1.0f;
    bool holding_ = false;
};

}  // namespace kv
