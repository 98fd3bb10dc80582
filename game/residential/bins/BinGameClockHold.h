#pragma once
// Holds the game clock still while a bin game's window is open, and gives it back as it was.
// The one place the windows touch the engine's time scale, so that moving them onto the
// session's own counted pause changes nothing else.

namespace kv {

class BinGameClockHold {
public:
    BinGameClockHold() = default;
    BinGameClockHold(const BinGameClockHold&) = delete;
    BinGameClockHold& operator=(const BinGameClockHold&) = delete;
    ~BinGameClockHold() { Release(); }

    void Hold();
    void Release();
    bool Holding() const { return holding_; }

private:
    bool holding_ = false;
    float previousScale_ = 1.0f;
};

}  // namespace kv
