#pragma once
// Holds the game clock still while a bin game's window is open, as one owner of the clock's
// counted pause (ClockPause): the clock runs again when the last owner lets go.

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
