#pragma once
// Cigarettes the player holds, as sticks per brand, and the one stick that may be burning.

#include <cstdint>
#include <vector>

#include "engine/base/FieldTable.h"

namespace kv {

class CigaretteInventory {
public:
    static constexpr std::int32_t BurnSeconds = 30;
    static constexpr double LegacyMaxSeconds = 120.0;
    static constexpr double EnergyPerStick = 10.0;

    CigaretteInventory();

    std::vector<std::int32_t> sticks;  // one count per brand, in kiosk order
    std::int32_t selected = 0;
    std::int32_t litProduct = -1;
    double remainingSeconds = 0.0;
    std::int32_t durationSeconds = 0;  // 0: a record of an older save, or never lit

    bool HasLit() const { return litProduct >= 0 && remainingSeconds > 0.0; }
    std::int64_t Total() const;
    bool Select(std::int32_t index);
    bool TryLight();
    // True only on the call in which the lit stick burns out.
    bool Burn(double seconds);
    void MigrateDuration();
    bool IsValid() const;

    friend bool operator==(const CigaretteInventory&, const CigaretteInventory&) = default;
};

constexpr auto Fields(engine::RecordOf<CigaretteInventory>) {
    using C = CigaretteInventory;
    return engine::FieldList(engine::Field{"sticks", &C::sticks}.NullIsNew(),
                             engine::Field{"selected", &C::selected},
                             engine::Field{"litProduct", &C::litProduct},
                             engine::Field{"remainingSeconds", &C::remainingSeconds},
                             engine::Field{"durationSeconds", &C::durationSeconds});
}

}  // namespace kv
