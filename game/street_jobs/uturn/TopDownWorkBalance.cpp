/*
 * Turns an impact speed into damage and charges it to the player's vitals, along with a flat cost
 * in energy and stamina.
 */
#include "game/street_jobs/uturn/TopDownWorkBalance.h"

#include <algorithm>
#include <cmath>

namespace kv {

double TopDownWorkBalance::ImpactDamage(double speed, double staminaBeforeImpact) {
    if (!std::isfinite(speed) || speed <= 0.05)
        return 0.0;
    double damage = 0.0;
    // Damage jumps between bands: speed 5 gives 10, while just above it starts at 15; speed 12
    // gives 25, then 30.
    if (speed <= 5.0)
        damage = 5.0 + 5.0 * std::clamp(speed / 5.0, 0.0, 1.0);
    else if (speed <= 12.0)
        damage = 15.0 + 10.0 * std::clamp((speed - 5.0) / 7.0, 0.0, 1.0);
    else
        damage = 30.0 + 10.0 * std::clamp((speed - 12.0) / 7.5, 0.0, 1.0);
    if (staminaBeforeImpact < 50.0)
        damage *= 1.5;
    return damage;
}

double TopDownWorkBalance::ApplyImpact(PlayerVitals* vitals, double speed) {
    if (vitals == nullptr || vitals->IsDead())
        return 0.0;
    // Reads stamina before this hit drains it, so a player at 55 takes no 1.5 factor until the
    // next impact.
    const double damage = ImpactDamage(speed, vitals->stamina);
    if (damage <= 0.0)
        return 0.0;
    vitals->hp = std::max(0.0, vitals->hp - damage);
    if (vitals->IsDead())
        vitals->deathCause = DeathCause;
    vitals->energy = std::max(0.0, vitals->energy - 5.0);
    vitals->stamina = std::max(0.0, vitals->stamina - 10.0);
    return damage;
}

}  // namespace kv
