#pragma once
// Working at Pak Ujang's workshop as it meets the life: a job starts only for a body with the
// energy for it and costs that energy and hunger, a finished repair pays its wage into the
// wallet, and the wallet pays the workshop's debt.

#include <cstdint>

#include "game/motorbike_work/WorkshopAccount.h"

namespace kv {

class RentalGameState;

class WorkshopShift {
public:
    // Brings the job pool to the life's day; true when the day changed.
    static bool RefreshDay(RentalGameState& state);
    static int AvailableJobs(RentalGameState& state);
    static bool CanBegin(RentalGameState& state, WorkshopJob kind = WorkshopJob::Tire);
    // Starts a tyre job with its leak at `hole` degrees.
    static bool Begin(RentalGameState& state, float hole);
    static bool BeginRepair(RentalGameState& state, WorkshopJob kind);
    // Paid once when the job starts, whatever its outcome.
    static void SpendWorkVitals(RentalGameState& state, WorkshopJob kind);
    static bool AdvanceRepair(RentalGameState& state);
    // Stops the tyre's pump needle: the green pays the wage, above it the tyre bursts.
    static bool StopPump(RentalGameState& state);
    static bool MoveWire(RentalGameState& state, float horizontal, float vertical);
    static bool PlaceEngineGear(RentalGameState& state, int gear, int shaft);
    // Pays what the wallet allows of the workshop's debt; 0 for a dead player.
    static std::int32_t Pay(RentalGameState& state);
};

}  // namespace kv
