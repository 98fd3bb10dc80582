/*
 * Measures debt against the fixed Limit, using 64 bits so sums cannot overflow.
 */
#include "game/shops/ShopCreditAccount.h"

#include <algorithm>

namespace kv {

std::int32_t ShopCreditAccount::Available() const {
    return static_cast<std::int32_t>(
        std::clamp<std::int64_t>(static_cast<std::int64_t>(Limit) - debt, 0, Limit));
}

bool ShopCreditAccount::CanBorrow(std::int32_t amount) const {
    // With 45000 owed, 5000 more is accepted and 5001 is refused.
    const std::int64_t total = static_cast<std::int64_t>(debt) + amount;
    return debt >= 0 && total >= 0 && total <= Limit;
}

}  // namespace kv
