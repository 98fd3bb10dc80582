#include "game/shops/ShopCreditAccount.h"

#include <algorithm>

#include "game/core/life/RentalGameState.h"

namespace kv {

std::int32_t ShopCreditAccount::Available() const {
    return static_cast<std::int32_t>(
        std::clamp<std::int64_t>(static_cast<std::int64_t>(Limit) - debt, 0, Limit));
}

bool ShopCreditAccount::CanBorrow(std::int32_t amount) const {
    const std::int64_t total = static_cast<std::int64_t>(debt) + amount;
    return debt >= 0 && total >= 0 && total <= Limit;
}

std::int32_t ShopCreditAccount::Pay(RentalGameState& state) {
    if (state.vitals.IsDead())
        return 0;
    const std::int32_t amount = std::max(0, std::min(state.money, debt));
    state.money -= amount;
    debt -= amount;
    return amount;
}

}  // namespace kv
