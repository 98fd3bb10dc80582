#pragma once
// Holds the game clock still while a bin game's window is open, through the session's counted
// pause, and lets go of it when the window closes or goes away.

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
};

}  // namespace kv
