/*
 * Adds up what the life carries in whole milligrams and turns a load in kilograms into a drain on
 * the body's meters. Kilograms gives the load in the unit that Apply takes. Detail draws its row
 * texts from the same unit weights as the total.
 */
#include "game/phone/CarriedWeight.h"

#include <algorithm>
#include <cmath>

#include "game/core/life/RentalGameState.h"
#include "game/phone/InventoryEntry.h"
#include "game/phone/InventoryWeight.h"

namespace kv {

std::int64_t CarriedWeight::TotalMilligrams(const RentalGameState& state) {
    std::int64_t total = InventoryWeight::CashMilligrams(state.money);
    for (const OwnedItem& item : state.inventory.items) {
        // The quantity is widened first so that the product is formed in 64 bits.
        total += std::int64_t{item.quantity} * InventoryWeight::UnitMilligrams(item.id);
    }
    for (const std::int32_t sticks : state.cigarettes.sticks)
        total += sticks * InventoryWeight::CigaretteMilligrams;
    if (state.cigarettes.HasLit())
        total += InventoryWeight::CigaretteMilligrams;
    return total;
}

double CarriedWeight::Kilograms(const RentalGameState& state) {
    return static_cast<double>(TotalMilligrams(state)) / 1'000'000.0;
}

double CarriedWeight::Apply(PlayerVitals& vitals, double kilograms, double realSeconds) {
    // The negated comparison also turns NaN away; positive infinity passes it and is stopped by
    // the isfinite test.
    if (!(realSeconds > 0.0) || !std::isfinite(realSeconds) || vitals.IsDead())
        return 0.0;
    const double loss = InventoryWeight::PenaltyPerSecond(kilograms) * realSeconds;
    // Each meter stops at zero by itself, so the returned loss can exceed what a meter gave up:
    // with a loss of 5, a meter at 3 ends at 0 and 5 is still returned.
    for (double* meter : {&vitals.energy, &vitals.hunger, &vitals.hydration, &vitals.stamina}) {
        *meter = std::max(0.0, *meter - loss);
    }
    return loss;
}

std::string CarriedWeight::Detail(const InventoryEntry& entry, const RentalGameState& state) {
    constexpr const char* kCounted = "Termasuk dalam total beban karakter.";
    // Cash is weighed from the life's money, not from the entry's quantity, and gets no per-unit
    // line.
    if (entry.Kind == InventoryItemKind::Cash) {
        return "Berat bawaan: " +
               InventoryWeight::Format(InventoryWeight::CashMilligrams(state.money)) +
               " (estimasi pecahan Rp10.000)\n" + kCounted;
    }
    const bool cigarette =
        entry.Kind == InventoryItemKind::Cigarette || entry.Kind == InventoryItemKind::LitCigarette;
    const std::int64_t unit = cigarette ? InventoryWeight::CigaretteMilligrams
                                        : InventoryWeight::UnitMilligrams(entry.Id);
    const std::int64_t total = std::int64_t{entry.Quantity} * unit;
    return "Berat bawaan: " + InventoryWeight::Format(total) +
           "\nBerat per satuan: " + InventoryWeight::Format(unit) + "\n" + kCounted;
}

}  // namespace kv
