#pragma once
// The life Pak Ujang's window opens on in its tests: 1 November at 10:00, the first morning, with
// the day's pool of jobs drawn and an engine job added for the gear board.

#include "game/core/life/RentalGameState.h"
#include "game/motorbike_work/WorkshopShift.h"

namespace kv::test {

inline RentalGameState WorkshopMorning() {
    RentalGameState life;
    life.gameSeconds = 2 * 3'600.0;
    WorkshopShift::RefreshDay(life);
    life.workshop.engineJobs = 1;
    return life;
}

}  // namespace kv::test
