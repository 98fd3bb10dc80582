#pragma once
// Buying the kiosk basket: what the life may not buy now, and the purchase itself, which takes
// the money (or runs up the kiosk's kasbon) and fills the bag and the cigarette case.

#include <cstdint>
#include <optional>

#include "game/shops/KelontongPurchaseResult.h"

namespace kv {

class KelontongOrder;
class RentalGameState;

class KelontongPurchase {
public:
    // Why a grocery cannot be bought now, or nothing.
    static std::optional<KelontongPurchaseResult> ProductRestriction(const RentalGameState& state,
                                                                     std::int32_t index);
    // Buys the whole basket in cash or on the kiosk's kasbon and empties it. Any refusal leaves
    // the life and the basket untouched; the caller saves after Purchased.
    static KelontongPurchaseResult Buy(KelontongOrder& order, RentalGameState& state,
                                       bool onCredit);
};

}  // namespace kv
