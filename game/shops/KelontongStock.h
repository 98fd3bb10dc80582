#pragma once
// How much of each kiosk entry the life holds, and the silver paint put into its bag: the
// catalogue's entries read against the life record.

#include <cstdint>

namespace kv {

class RentalGameState;

class KelontongStock {
public:
    // How much of the entry the player holds: sticks for a brand, else bag units.
    static std::int32_t Of(const RentalGameState& state, std::int32_t index);
    static std::int32_t PaintQuantity(const RentalGameState& state);
    static bool AddPaint(RentalGameState& state, std::int32_t count);
};

}  // namespace kv
