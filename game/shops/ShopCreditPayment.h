#pragma once
// Paying a shop's kasbon from the life's wallet.

#include <cstdint>

namespace kv {

class RentalGameState;
class ShopCreditAccount;

class ShopCreditPayment {
public:
    // Pays what the wallet allows of `account` (one of the life's own); returns the amount paid
    // (0 for a dead player).
    static std::int32_t Pay(RentalGameState& state, ShopCreditAccount& account);
};

}  // namespace kv
