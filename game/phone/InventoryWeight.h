#pragma once
// What the player carries weighs on the body: unit weights of the bag's items, the drain above
// 25 kg and the weight texts (CarriedWeight weighs the whole load of a life). Weights are 64-bit
// milligrams.

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

namespace kv {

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
    static double PenaltyPerSecond(double kilograms);
    static std::string Format(std::int64_t milligrams);
};

}  // namespace kv
