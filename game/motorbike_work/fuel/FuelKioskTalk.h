#pragma once
// What Siskae and the player say at "BensinEceran" before her kiosk opens: three lines, the
// last telling her credit terms. Her last Next opens the kiosk (on the bill alone when the
// player came without a bike) or, with neither a bike nor a debt to talk about, ends the talk.

#include <string>

namespace kv {

class FuelKioskTalk {
public:
    static constexpr int LineCount = 3;

    enum class After { NextLine, Close, OpenKiosk };

    struct Line {
        bool fromPlayer = false;
        std::string text;
        std::string caption;
    };

    // The line of `step` for a player with (or without) a bike at hand and a fuel debt.
    static Line LineAt(int step, bool motor, bool debt);
    // What Next on `step` does.
    static After NextAfter(int step, bool motor, bool debt);
    // The kiosk opens on the debt view when no bike came along.
    static bool OpensOnDebt(bool motor) { return !motor; }
};

}  // namespace kv
