#include "game/shops/KelontongOrder.h"

#include <algorithm>
#include <limits>
#include <numeric>

#include "game/core/life/RentalGameState.h"
#include "game/room/ContrakanKitchen.h"
#include "game/shops/KelontongCatalog.h"
#include "game/shops/KelontongGroceries.h"

namespace kv {
namespace {

constexpr std::int64_t kIntMax = std::numeric_limits<std::int32_t>::max();

}  // namespace

KelontongOrder::KelontongOrder() : packs(KelontongCatalog::ShopCount(), 0) {}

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
    if (Count() >= MaxUnits)
        return false;
    const std::int32_t limit = index == GasExchangeIndex() ? MaxGasExchanges : MaxPerEntry;
    if (packs[index] >= limit)
        return false;
    ++packs[index];
    return true;
}

void KelontongOrder::Remove(std::int32_t index) {
    if (Quantity(index) > 0)
        --packs[index];
}

void KelontongOrder::Clear() {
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

std::optional<KelontongPurchaseResult> KelontongOrder::ProductRestriction(
    const RentalGameState& state, std::int32_t index) {
    const GroceryProduct* grocery = KelontongGroceries::AtShopIndex(index);
    if (!grocery)
        return std::nullopt;
    if (grocery->Category() == ContrakanKitchen::IngredientCategory && !state.DoorOpen())
        return KelontongPurchaseResult::NoResidence;
    if (grocery->Id() == KelontongGroceries::GasExchangeId) {
        if (!state.kitchen.cylinderCarried)
            return KelontongPurchaseResult::NoCylinder;
        if (state.kitchen.gasPercent > 0)
            return KelontongPurchaseResult::CylinderNotEmpty;
    }
    return std::nullopt;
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
        default:
            return std::nullopt;
    }
}

KelontongPurchaseResult KelontongOrder::Purchase(RentalGameState& state, bool onCredit) {
    if (state.vitals.IsDead())
        return KelontongPurchaseResult::Dead;
    if (Count() == 0)
        return KelontongPurchaseResult::Empty;
    const std::int32_t first = KelontongGroceries::FirstShopIndex();
    const std::int32_t count = static_cast<std::int32_t>(packs.size());
    for (std::int32_t i = first; i < count; ++i) {
        if (packs[i] <= 0)
            continue;
        if (auto reason = ProductRestriction(state, i))
            return *reason;
    }
    const std::int32_t total = Total();
    if (onCredit) {
        if (!state.kelontong.CanBorrow(total))
            return KelontongPurchaseResult::CreditLimit;
    } else if (state.money < total) {
        return KelontongPurchaseResult::InsufficientFunds;
    }

    const std::int32_t brands = KelontongCatalog::BrandCount();
    std::vector<std::int32_t>& sticks = state.cigarettes.sticks;
    std::int64_t allSticks = 0;
    for (std::int32_t b = 0; b < brands; ++b) {
        const std::int64_t held = b < static_cast<std::int32_t>(sticks.size()) ? sticks[b] : 0;
        const std::int64_t added =
            static_cast<std::int64_t>(packs[b]) * KelontongCatalog::SticksPerPack;
        if (added + held > kIntMax)
            return KelontongPurchaseResult::InventoryFull;
        allSticks += added + held;
    }
    if (allSticks > kIntMax)
        return KelontongPurchaseResult::InventoryFull;

    // Everything goes into a copy of the bag first, so a refusal leaves no half purchase.
    PlayerInventoryData bag = state.inventory;
    const std::int32_t paint = packs[KelontongCatalog::SilverPaintIndex()];
    if (paint > 0 && !bag.Add(KelontongCatalog::SilverPaintId, KelontongCatalog::SilverPaintName,
                              KelontongCatalog::SilverPaintCategory, paint,
                              std::string_view(KelontongCatalog::SilverPaintDescription)))
        return KelontongPurchaseResult::InventoryFull;
    bool gasExchange = false;
    for (std::int32_t i = first; i < count; ++i) {
        if (packs[i] <= 0)
            continue;
        const GroceryProduct& grocery = *KelontongGroceries::AtShopIndex(i);
        if (grocery.Id() == KelontongGroceries::GasExchangeId) {
            gasExchange = true;
            continue;
        }
        const std::string description = grocery.Description();
        if (!bag.Add(grocery.Id(), grocery.Name(), grocery.Category(), packs[i],
                     std::string_view(description)))
            return KelontongPurchaseResult::InventoryFull;
    }

    state.inventory.items = std::move(bag.items);
    if (gasExchange)
        state.kitchen.gasPercent = 100;
    if (onCredit) {
        state.kelontong.debt += total;
        state.RecordTitleCredit(RentalGameState::CreditLocation::Kelontong);
    } else {
        state.money -= total;
    }
    if (static_cast<std::int32_t>(sticks.size()) < brands)
        sticks.resize(brands, 0);
    for (std::int32_t b = 0; b < brands; ++b)
        sticks[b] += packs[b] * KelontongCatalog::SticksPerPack;
    Clear();
    return KelontongPurchaseResult::Purchased;
}

}  // namespace kv
