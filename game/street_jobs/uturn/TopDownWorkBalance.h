#pragma once
// What a car does to the player's body when it reaches him. The bands jump at 5 and 12 m/s so
// that a car still rolling at walking pace bruises while one at road speed can kill; a tired
// body (stamina under 50) takes half as much again.

#include "game/core/life/PlayerVitals.h"

namespace kv {

class TopDownWorkBalance {
public:
    static constexpr const char* DeathCause = "Tertabrak kendaraan";

    // The health lost to an impact at `speed` m/s; 0 for a graze or a speed that is no number.
    static double ImpactDamage(double speed, double staminaBeforeImpact);
    // Takes the damage off health (naming the car as the cause when it kills), and 5 energy
    // and 10 stamina with it; returns the damage, 0 for a body that was already dead.
    static double ApplyImpact(PlayerVitals* vitals, double speed);
};

}  // namespace kv
