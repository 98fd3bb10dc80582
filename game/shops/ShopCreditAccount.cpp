#include "game/shops/ShopCreditAccount.h"

#include <algorithm>

#include "game/shops/ShopJson.h"

namespace kv {

std::int32_t ShopCreditAccount::Available() const {
    return static_cast<std::int32_t>(
        std::clamp<std::int64_t>(static_cast<std::int64_t>(Limit) - debt, 0, Limit));
}

bool ShopCreditAccount::CanBorrow(std::int32_t amount) const {
    const std::int64_t total = static_cast<std::int64_t>(debt) + amount;
    return debt >= 0 && total >= 0 && total <= Limit;
}

void to_json(engine::Json& j, const ShopCreditAccount& account) {
    j = engine::Json::object();
    j["debt"] = account.debt;
}

void from_json(const engine::Json& j, ShopCreditAccount& account) {
    RequireObject(j, "ShopCreditAccount");
    engine::ReadKey(j, "debt", account.debt);
}

}  // namespace kv
