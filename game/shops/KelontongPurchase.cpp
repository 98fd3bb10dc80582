/*
 * Decides whether the kiosk basket can be bought and carries out the sale. Buy() runs every check
 * first: the player's life, the restrictions, the payment, the cigarette count and the bag space.
 * Only then does it change the bag, gas, money or debt, and sticks, and empty the basket. Keep new
 * refusals ahead of the first write to the state.
 */
#include "game/shops/KelontongPurchase.h"

#include <limits>
#include <string>
#include <vector>

#include "game/core/life/RentalGameState.h"
#include "game/room/KontrakanKitchen.h"
#include "game/shops/KelontongCatalog.h"
#include "game/shops/KelontongGroceries.h"
#include "game/shops/KelontongOrder.h"

namespace kv {
namespace {

// Held in 64 bits so sums compared with it are also computed in 64 bits and cannot wrap first.
constexpr std::int64_t kIntMax = std::numeric_limits<std::int32_t>::max();

}  // namespace

std::optional<KelontongPurchaseResult> KelontongPurchase::ProductRestriction(
    const RentalGameState& state, std::int32_t index) {
    const GroceryProduct* grocery = KelontongGroceries::AtShopIndex(index);
    if (!grocery)
        return std::nullopt;
    // Raw ingredients need a home to be stored in, so they depend on DoorOpen().
    if (grocery->Category() == KontrakanKitchen::IngredientCategory && !state.DoorOpen())
        return KelontongPurchaseResult::NoResidence;
    if (grocery->Id() == KelontongGroceries::GasExchangeId) {
        // Whether the cylinder is carried is asked before how full it is, so a player without it
        // is told to bring one.
        if (!state.kitchen.cylinderCarried)
            return KelontongPurchaseResult::NoCylinder;
        if (state.kitchen.gasPercent > 0)
            return KelontongPurchaseResult::CylinderNotEmpty;
    }
    return std::nullopt;
}

KelontongPurchaseResult KelontongPurchase::Buy(KelontongOrder& order, RentalGameState& state,
                                               bool onCredit) {
    if (state.vitals.IsDead())
        return KelontongPurchaseResult::Dead;
    if (order.Count() == 0)
        return KelontongPurchaseResult::Empty;
    const std::int32_t first = KelontongGroceries::FirstShopIndex();
    const std::int32_t count = static_cast<std::int32_t>(order.packs.size());
    // The restrictions are read again here because the state may have changed since the item went
    // into the basket. The first one found ends the purchase.
    for (std::int32_t i = first; i < count; ++i) {
        if (order.packs[i] <= 0)
            continue;
        if (auto reason = ProductRestriction(state, i))
            return *reason;
    }
    const std::int32_t total = order.Total();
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
        // The saved list can be shorter than the brand list; a missing slot counts as zero sticks.
        const std::int64_t held = b < static_cast<std::int32_t>(sticks.size()) ? sticks[b] : 0;
        const std::int64_t added =
            static_cast<std::int64_t>(order.packs[b]) * KelontongCatalog::SticksPerPack;
        // Packs become sticks here: 2 packs add 24. Each brand must fit in 32 bits, and so must
        // the sum over all brands checked after the loop.
        if (added + held > kIntMax)
            return KelontongPurchaseResult::InventoryFull;
        allSticks += added + held;
    }
    if (allSticks > kIntMax)
        return KelontongPurchaseResult::InventoryFull;

    // Everything goes into a copy of the bag first, so a refusal leaves no half purchase.
    PlayerInventoryData bag = state.inventory;
    const std::int32_t paint = order.packs[KelontongCatalog::SilverPaintIndex()];
    if (paint > 0 && !bag.Add(KelontongCatalog::SilverPaintId, KelontongCatalog::SilverPaintName,
                              KelontongCatalog::SilverPaintCategory, paint,
                              std::string_view(KelontongCatalog::SilverPaintDescription)))
        return KelontongPurchaseResult::InventoryFull;
    bool gasExchange = false;
    for (std::int32_t i = first; i < count; ++i) {
        if (order.packs[i] <= 0)
            continue;
        const GroceryProduct& grocery = *KelontongGroceries::AtShopIndex(i);
        if (grocery.Id() == KelontongGroceries::GasExchangeId) {
            // The exchange puts nothing in the bag; it is noted here and fills the cylinder once
            // the other items fit.
            gasExchange = true;
            continue;
        }
        // Kept in a local so the string_view passed to Add() refers to text that is still alive.
        const std::string description = grocery.Description();
        if (!bag.Add(grocery.Id(), grocery.Name(), grocery.Category(), order.packs[i],
                     std::string_view(description)))
            return KelontongPurchaseResult::InventoryFull;
    }

    // The purchase is committed from here on, with no refusal left. Only the item list is taken
    // over from the copy.
    state.inventory.items = std::move(bag.items);
    if (gasExchange)
        state.kitchen.gasPercent = 100;
    if (onCredit) {
        state.kelontong.debt += total;
        state.RecordTitleCredit(RentalGameState::CreditLocation::Kelontong);
    } else {
        state.money -= total;
    }
    // Gives every brand a slot before the sticks are added below.
    if (static_cast<std::int32_t>(sticks.size()) < brands)
        sticks.resize(brands, 0);
    for (std::int32_t b = 0; b < brands; ++b)
        sticks[b] += order.packs[b] * KelontongCatalog::SticksPerPack;
    // Must come last, because the stick loop above still reads the packs.
    order.Clear();
    return KelontongPurchaseResult::Purchased;
}

}  // namespace kv
