/*
 * Refilling and burning both start from Liters(), so an untouched tank's assumed litre becomes a
 * stored level on first use.
 */
#include "game/player/MotorFuelTank.h"

#include <cmath>

namespace kv {

bool MotorFuelTank::IsValid() const {
    return !initialized || (std::isfinite(liters) && liters >= 0.0 && liters <= CapacityLiters);
}

float MotorFuelTank::RemainingRoadUnits() const {
    return static_cast<float>(Liters() * RoadUnitsPerLiter);
}

void MotorFuelTank::Refill(double addedLiters) {
    const double current = Liters();
    // With 3.5 litres in the tank, adding 1 gives 4, not 4.5.
    liters = addedLiters >= CapacityLiters - current ? CapacityLiters : current + addedLiters;
    initialized = true;
}

bool MotorFuelTank::Consume(double roadUnits, double playSeconds) {
    double level = Liters();
    if (roadUnits > IdleRoadUnits) {
        level -= roadUnits / RoadUnitsPerLiter;
    } else {
        // A minute of play is 1440 game seconds and burns 0.1 litre.
        level -= playSeconds * GameSecondsPerPlaySecond * IdleLitersPerGameHour / 3600.0;
    }
    if (level <= EmptyLiters)
        level = 0.0;
    liters = level;
    initialized = true;
    return liters <= 0.0;
}

}  // namespace kv
