#pragma once
// The weight of everything the life carries, and what a load above the free weight takes from
// the body. Unit weights and the weight texts are InventoryWeight's.

#include <cstdint>
#include <string>

namespace kv {

class PlayerVitals;
class RentalGameState;
struct InventoryEntry;

class CarriedWeight {
public:
    // Cash, the bag and the cigarettes (the lit one too), in milligrams.
    static std::int64_t TotalMilligrams(const RentalGameState& state);
    static double Kilograms(const RentalGameState& state);
    // Drains energy, hunger, hydration and stamina alike; returns the loss per meter.
    static double Apply(PlayerVitals& vitals, double kilograms, double realSeconds);
    // The weight lines of one row of the bag panel.
    static std::string Detail(const InventoryEntry& entry, const RentalGameState& state);
};

}  // namespace kv
