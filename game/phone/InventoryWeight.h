#pragma once
// What the player carries weighs on the body: unit weights of the bag's items, the whole load,
// the drain above 25 kg and the weight texts. Weights are 64-bit milligrams.

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

namespace kv {

class RentalGameState;
class PlayerVitals;
struct InventoryEntry;

struct InventoryWeight {
    static constexpr double FreeKilograms = 25.0;
    static constexpr double LossPerExcessKilogram = 0.1;
    static constexpr std::int64_t CigaretteMilligrams = 1'000;
    static constexpr std::int64_t DefaultMilligrams = 100'000;

    // Weight of one unit by item id.
    static const std::unordered_map<std::string_view, std::int64_t>& Milligrams();

    // One unit of a bag or display id ("owned/" dropped); 0 for an empty id.
    static std::int64_t UnitMilligrams(std::string_view id);
    static std::int64_t CashMilligrams(std::int64_t rupiah);
    static std::int64_t TotalMilligrams(const RentalGameState& state);
    static double Kilograms(const RentalGameState& state);
    static double PenaltyPerSecond(double kilograms);
    // Drains energy, hunger, hydration and stamina alike; returns the loss per meter.
    static double Apply(PlayerVitals& vitals, double kilograms, double realSeconds);
    static std::string Format(std::int64_t milligrams);
    // The weight lines of one row of the bag panel.
    static std::string Detail(const InventoryEntry& entry, const RentalGameState& state);
};

}  // namespace kv
