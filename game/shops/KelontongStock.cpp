/*
 * Reads what the player holds of a kiosk entry, from a different place for each kind: cigarette
 * sticks, the carried cylinder or the bag. Of() picks the source by shop index, and AddPaint() is
 * the one method here that changes the state.
 */
#include "game/shops/KelontongStock.h"

#include "game/core/life/RentalGameState.h"
#include "game/shops/KelontongCatalog.h"
#include "game/shops/KelontongGroceries.h"

namespace kv {

std::int32_t KelontongStock::Of(const RentalGameState& state, std::int32_t index) {
    if (index >= 0 && index < KelontongCatalog::BrandCount()) {
        const auto& sticks = state.cigarettes.sticks;
        // A brand beyond the end of the list has never been stored and counts as 0. The result is
        // in sticks, so one pack shows as 12.
        return index < static_cast<std::int32_t>(sticks.size()) ? sticks[index] : 0;
    }
    if (index == KelontongCatalog::SilverPaintIndex())
        return PaintQuantity(state);
    const GroceryProduct* grocery = KelontongGroceries::AtShopIndex(index);
    if (!grocery)
        return 0;
    // The cylinder is a flag in the kitchen state, not a bag item, so it counts as 1 or 0.
    if (grocery->Id() == KelontongGroceries::GasExchangeId)
        return state.kitchen.cylinderCarried ? 1 : 0;
    const OwnedItem* item = state.inventory.Find(grocery->Id());
    return item ? item->quantity : 0;
}

std::int32_t KelontongStock::PaintQuantity(const RentalGameState& state) {
    const OwnedItem* paint = state.inventory.Find(KelontongCatalog::SilverPaintId);
    return paint ? paint->quantity : 0;
}

bool KelontongStock::AddPaint(RentalGameState& state, std::int32_t count) {
    return state.inventory.Add(KelontongCatalog::SilverPaintId, KelontongCatalog::SilverPaintName,
                               KelontongCatalog::SilverPaintCategory, count,
                               std::string_view(KelontongCatalog::SilverPaintDescription));
}

}  // namespace kv
