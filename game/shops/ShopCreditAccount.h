#pragma once
// Kasbon: buy now at a shop and pay later, up to a fixed limit owed in all. No due date, no
// interest, no penalty; the debt rises by credit purchases and falls only by ShopCreditPayment.

#include <cstdint>

#include "engine/base/Json.h"

namespace kv {

class ShopCreditAccount {
public:
    static constexpr std::int32_t Limit = 50000;

    std::int32_t debt = 0;

    std::int32_t Available() const;
    bool CanBorrow(std::int32_t amount) const;
    bool IsValid() const { return debt >= 0; }

    friend bool operator==(const ShopCreditAccount&, const ShopCreditAccount&) = default;
};

void to_json(engine::Json& j, const ShopCreditAccount& account);
void from_json(const engine::Json& j, ShopCreditAccount& account);

}  // namespace kv
