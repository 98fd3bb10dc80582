#include "game/residential/bins/BinGameClockHold.h"

#include "game/core/session/LifeGameSession.h"

namespace kv {

void BinGameClockHold::Hold() {
    if (holding_)
        return;
    holding_ = true;
    LifeGameSession::Pause(this);
}

void BinGameClockHold::Release() {
    if (!holding_)
        return;
    holding_ = false;
    LifeGameSession::Resume(this);
}

}  // namespace kv
