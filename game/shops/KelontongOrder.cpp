/*
 * Keeps the basket as one unit count per shop index and works out its size, price and text. Add()
 * enforces the limits and Remove() stops at zero, while the other methods read the counts. Prices
 * and names are looked up in the catalogue on each call, so a changed PricePercent shows in the
 * next Total().
 */
#include "game/shops/KelontongOrder.h"

#include <algorithm>
#include <numeric>

#include "game/shops/KelontongCatalog.h"
#include "game/shops/KelontongGroceries.h"

namespace kv {

// One zeroed slot per shop entry, so Add() can index packs directly after its range check.
KelontongOrder::KelontongOrder() : packs(KelontongCatalog::ShopCount(), 0) {}

// Searched once and then remembered, since the table does not change. The row is found by Id(), so
// it may move within the table. If it were absent, -1 would match no index that Add() accepts.
std::int32_t KelontongOrder::GasExchangeIndex() {
    static const std::int32_t index = [] {
        const auto& products = KelontongGroceries::Products();
        for (std::size_t i = 0; i < products.size(); ++i) {
            if (products[i].Id() == KelontongGroceries::GasExchangeId)
                return KelontongGroceries::FirstShopIndex() + static_cast<std::int32_t>(i);
        }
        return -1;
    }();
    return index;
}

std::int32_t KelontongOrder::Quantity(std::int32_t index) const {
    if (index < 0 || index >= static_cast<std::int32_t>(packs.size()))
        return 0;
    return packs[index];
}

std::int32_t KelontongOrder::Count() const {
    return std::accumulate(packs.begin(), packs.end(), 0);
}

std::int32_t KelontongOrder::UnitPrice(std::int32_t index) const {
    // Adding 50 before dividing by 100 rounds to the nearest whole amount: 2550 at 85 percent is
    // 216750, plus 50 is 216800, giving 2168. At 100 percent the price is unchanged.
    return (KelontongCatalog::ShopProduct(index).Price * PricePercent + 50) / 100;
}

std::int32_t KelontongOrder::Total() const {
    std::int32_t total = 0;
    for (std::int32_t i = 0; i < static_cast<std::int32_t>(packs.size()); ++i) {
        if (packs[i] > 0)
            total += packs[i] * UnitPrice(i);
    }
    return total;
}

bool KelontongOrder::Add(std::int32_t index) {
    if (index < 0 || index >= KelontongCatalog::ShopCount())
        return false;
    // The cap on the whole basket comes before the cap per entry, so 20 mixed units block even an
    // entry that is still at zero.
    if (Count() >= MaxUnits)
        return false;
    const std::int32_t limit = index == GasExchangeIndex() ? MaxGasExchanges : MaxPerEntry;
    if (packs[index] >= limit)
        return false;
    ++packs[index];
    return true;
}

void KelontongOrder::Remove(std::int32_t index) {
    // Quantity() returns 0 for an index out of range, so this one test also guards the access
    // below.
    if (Quantity(index) > 0)
        --packs[index];
}

void KelontongOrder::Clear() {
    // Zeroes the counts but keeps the slots, which the indexing elsewhere needs.
    std::fill(packs.begin(), packs.end(), 0);
}

std::string KelontongOrder::Summary() const {
    std::string summary;
    for (std::int32_t i = 0; i < static_cast<std::int32_t>(packs.size()); ++i) {
        if (packs[i] <= 0)
            continue;
        if (!summary.empty())
            summary += "\n";
        summary += KelontongCatalog::ShopProduct(i).Name + " \u00d7" + std::to_string(packs[i]);
    }
    return summary;
}

std::optional<std::string> KelontongOrder::RestrictionMessage(
    std::optional<KelontongPurchaseResult> reason) {
    if (!reason)
        return std::nullopt;
    switch (*reason) {
        case KelontongPurchaseResult::NoCylinder:
            return "Bawa tabung gas 3 kg yang kosong dari dapur kontrakan untuk ditukar.";
        case KelontongPurchaseResult::NoResidence:
            return "Kamu harus punya tempat tinggal yang bisa diakses untuk menyimpan bahan "
                   "mentah. Buka kontrakan dulu.";
        case KelontongPurchaseResult::CylinderNotEmpty:
            return "Tabung gas masih berisi. Bawa tabung kosong untuk ditukar.";
        // Only the ProductRestriction() reasons have a text here.
        default:
            return std::nullopt;
    }
}

}  // namespace kv
