#pragma once
// Smoking the lit stick down: the cigarette case burns, and the body takes its energy when the
// stick is finished.

namespace kv {

class CigaretteInventory;
class PlayerVitals;

class CigaretteSmoking {
public:
    // Burns the lit stick by `seconds`; on the call in which it burns out the body gains its
    // energy (up to a full meter), `energyGain` tells how much, and the result is true. A dead
    // body does not smoke on.
    static bool Consume(CigaretteInventory& cigarettes, double seconds, PlayerVitals& vitals,
                        double& energyGain);
};

}  // namespace kv
