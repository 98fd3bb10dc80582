#include "game/residential/bins/BinGameClockHold.h"

#include "engine/core/Time.h"

namespace kv {

void BinGameClockHold::Hold() {
    if (holding_)
        return;
    holding_ = true;
    previousScale_ = engine::Time::timeScale();
    engine::Time::SetTimeScale(0.0f);
}

void BinGameClockHold::Release() {
    if (!holding_)
        return;
    holding_ = false;
    engine::Time::SetTimeScale(previousScale_);
}

}  // namespace kv
