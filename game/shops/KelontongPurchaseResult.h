/*
 * Tells how a purchase ended: Purchased is the success, and the other values name what stopped it.
 */
#pragma once

#include <cstdint>

namespace kv {

enum class KelontongPurchaseResult : std::int32_t {
    Purchased = 0,
    Empty = 1,
    InsufficientFunds = 2,
    InventoryFull = 3,
    Dead = 4,
    CreditLimit = 5,
    NoCylinder = 6,
    NoResidence = 7,
    CylinderNotEmpty = 8,
};

}  // namespace kv
