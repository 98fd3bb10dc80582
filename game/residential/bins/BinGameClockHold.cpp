/*
 * Tracks one hold on the shared clock pause; the flag turns repeated calls into no-ops, so Pause
 * and Resume stay paired.
 */
#include "game/residential/bins/BinGameClockHold.h"

#include "game/core/session/ClockPause.h"

namespace kv {

void BinGameClockHold::Hold() {
    if (holding_)
        return;
    holding_ = true;
    ClockPause::Shared().Pause(this);
}

void BinGameClockHold::Release() {
    if (!holding_)
        return;
    holding_ = false;
    ClockPause::Shared().Resume(this);
}

}  // namespace kv
