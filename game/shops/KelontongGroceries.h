#pragma once
// The kiosk's groceries and its category filter, by shop index.

#include <cstdint>
#include <string>
#include <vector>

#include "game/shops/GroceryProduct.h"

namespace kv {

class KelontongGroceries {
public:
    static constexpr const char* GasExchangeId = "kelontong/tukar-gas-3kg";

    static const std::vector<GroceryProduct>& Products();
    // Index 0 means no filter.
    static const std::vector<std::string>& Categories();
    // The grocery at a shop index, or nullptr for brands, the paint and out-of-range indices.
    static const GroceryProduct* AtShopIndex(std::int32_t index);
    static std::string Category(std::int32_t index);
    static std::int32_t FirstShopIndex();
};

}  // namespace kv
