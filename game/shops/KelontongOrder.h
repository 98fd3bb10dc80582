/*
 * Declares the basket's counts, limits and price factor. Add() is the way in that applies the
 * limits; packs itself is public and is read directly by the purchase.
 */
#pragma once
// The kiosk basket, indexed by shop index (KelontongPurchase buys it). Not saved.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/shops/KelontongPurchaseResult.h"

namespace kv {

class KelontongOrder {
public:
    static constexpr std::int32_t MaxUnits = 20;
    static constexpr std::int32_t MaxPerEntry = 9;
    // A refill sets the one cylinder to full, so a second exchange would buy nothing.
    static constexpr std::int32_t MaxGasExchanges = 1;

    KelontongOrder();

    std::vector<std::int32_t> packs;  // units per shop index
    // Scales every unit price; 100 means the catalogue price. Clear() leaves it as it is.
    std::int32_t PricePercent = 100;

    std::int32_t Quantity(std::int32_t index) const;
    std::int32_t Count() const;
    std::int32_t UnitPrice(std::int32_t index) const;
    std::int32_t Total() const;
    bool Add(std::int32_t index);
    void Remove(std::int32_t index);
    void Clear();
    std::string Summary() const;

    static std::optional<std::string> RestrictionMessage(
        std::optional<KelontongPurchaseResult> reason);

private:
    static std::int32_t GasExchangeIndex();
};

}  // namespace kv
