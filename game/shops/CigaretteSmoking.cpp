/*
 * Turns the burn-out reported by the inventory into energy for the body.
 */
#include "game/shops/CigaretteSmoking.h"

#include <algorithm>

#include "game/core/life/PlayerVitals.h"
#include "game/shops/CigaretteInventory.h"

namespace kv {

bool CigaretteSmoking::Consume(CigaretteInventory& cigarettes, double seconds, PlayerVitals& vitals,
                               double& energyGain) {
    energyGain = 0.0;
    // Death is tested first, so a dead body's stick keeps its remaining time.
    if (vitals.IsDead() || !cigarettes.Burn(seconds))
        return false;
    // With 4 missing from the meter, the gain is 4 rather than 10.
    const double gain =
        std::min(CigaretteInventory::EnergyPerStick, PlayerVitals::MaxMeter - vitals.energy);
    vitals.energy += gain;
    energyGain = gain;
    return true;
}

}  // namespace kv
