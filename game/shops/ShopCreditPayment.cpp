/*
 * Pays off a shop debt by moving one amount out of both wallet and debt.
 */
#include "game/shops/ShopCreditPayment.h"

#include <algorithm>

#include "game/core/life/RentalGameState.h"
#include "game/shops/ShopCreditAccount.h"

namespace kv {

std::int32_t ShopCreditPayment::Pay(RentalGameState& state, ShopCreditAccount& account) {
    if (state.vitals.IsDead())
        return 0;
    // 3000 in the wallet against 5000 owed pays 3000.
    const std::int32_t amount = std::max(0, std::min(state.money, account.debt));
    state.money -= amount;
    account.debt -= amount;
    return amount;
}

}  // namespace kv
