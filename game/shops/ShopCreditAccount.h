#pragma once
// Kasbon: buy now at a shop and pay later, up to a fixed limit owed in all. No due date, no
// interest, no penalty; the debt rises by credit purchases and falls only by ShopCreditPayment.

#include <cstdint>

#include "engine/base/FieldTable.h"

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

constexpr auto Fields(engine::RecordOf<ShopCreditAccount>) {
    return engine::FieldList(engine::Field{"debt", &ShopCreditAccount::debt});
}

}  // namespace kv
