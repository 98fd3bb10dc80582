/*
 * Resolves a bag id to its product and carries out what can be done with one unit of it. The
 * prefixes on the id hold the state: ItemId takes off the panel's mark, IsPrepared reads the ready
 * mark, and Find looks beneath both. Raw goods that need work must pass through Prepare before
 * Consume accepts them. Kitchen dishes carry a composition in their id, and a positive one
 * replaces the product's own gains in both the text and the meters.
 */
#include "game/shops/kelontong/GroceryConsumption.h"

#include <algorithm>

#include "game/core/life/RentalGameState.h"
#include "game/phone/PlayerInventoryData.h"
#include "game/room/KontrakanKitchen.h"
#include "game/shops/GroceryProduct.h"
#include "game/shops/KelontongGroceries.h"

namespace kv {
namespace {

bool StartsWith(std::string_view text, std::string_view prefix) {
    // substr shortens itself to the text's length, so a text shorter than the prefix compares
    // unequal instead of reading past its end.
    return text.substr(0, prefix.size()) == prefix;
}

std::string_view StripPrefix(std::string_view text, std::string_view prefix) {
    return StartsWith(text, prefix) ? text.substr(prefix.size()) : text;
}

double Raise(double meter, std::int32_t gain) {
    return std::min(PlayerVitals::MaxMeter, meter + gain);
}

}  // namespace

std::string_view GroceryConsumption::ItemId(std::string_view entryId) {
    // The result points into the caller's characters and is valid only as long as they are. An id
    // without the prefix comes back unchanged.
    return StripPrefix(entryId, OwnedPrefix);
}

bool GroceryConsumption::IsPrepared(std::string_view id) {
    return StartsWith(ItemId(id), PreparedPrefix);
}

const GroceryProduct* GroceryConsumption::Find(std::string_view id) {
    // The outer prefix has to go first: "owned/prepared/kelontong/x" becomes
    // "prepared/kelontong/x", then "kelontong/x". In the other order the inner prefix would stay.
    const std::string_view bare = StripPrefix(ItemId(id), PreparedPrefix);
    if (KontrakanKitchen::IngredientIndex(bare) >= 0 || bare == KelontongGroceries::GasExchangeId)
        return nullptr;
    std::int32_t grams = 0, composition = 0;
    if (const GroceryProduct* dish = KontrakanKitchen::FindCookingProduct(bare, grams, composition))
        return dish;
    const auto& products = KelontongGroceries::Products();
    const auto it = std::find_if(products.begin(), products.end(),
                                 [bare](const GroceryProduct& p) { return p.Id() == bare; });
    return it == products.end() ? nullptr : &*it;
}

bool GroceryConsumption::NeedsPreparation(std::string_view id) {
    const GroceryProduct* product = Find(id);
    // Find gives the same product for the raw and the ready id, so the product alone cannot tell
    // them apart; the id's prefix settles it.
    return product && product->RequiresPreparation() && !IsPrepared(id);
}

std::int32_t GroceryConsumption::CookedComposition(std::string_view id) {
    std::int32_t grams = 0, composition = 0;
    if (!KontrakanKitchen::FindCookingProduct(ItemId(id), grams, composition))
        return 0;
    return composition;
}

std::string GroceryConsumption::Effects(std::string_view id, const GroceryProduct& product) {
    const std::int32_t composition = CookedComposition(id);
    // 0 means the id is no kitchen dish, and the product's own text is used.
    if (composition <= 0)
        return product.Effects();
    const KontrakanKitchen::CookedEffect e = KontrakanKitchen::CookedEffects(composition);
    std::string text = "Hidrasi +" + std::to_string(e.hydration);
    if (e.nutrition > 0)
        text += ", Nutrisi +" + std::to_string(e.nutrition);
    if (e.energy > 0)
        text += ", Energi +" + std::to_string(e.energy);
    if (e.stamina > 0)
        text += ", Stamina +" + std::to_string(e.stamina);
    return text;
}

std::string GroceryConsumption::Describe(std::string_view id, const GroceryProduct& product) {
    return product.Describe(IsPrepared(id), Effects(id, product));
}

bool GroceryConsumption::Prepare(RentalGameState& state, std::string_view rawId) {
    const GroceryProduct* product = Find(rawId);
    const std::string_view id = ItemId(rawId);
    if (state.vitals.IsDead() || !product || !NeedsPreparation(id))
        return false;
    PlayerInventoryData bag = state.inventory;
    if (!bag.Remove(id, 1))
        return false;
    const std::string description = product->Describe(true, std::nullopt);
    // If this fails, the raw unit is missing from the copy alone, and the player's bag still has
    // it.
    if (!bag.Add(product->PreparedId(), product->Name() + std::string(ReadySuffix),
                 product->Category(), 1, description)) {
        return false;
    }
    state.inventory.items = std::move(bag.items);
    return true;
}

bool GroceryConsumption::Consume(RentalGameState& state, std::string_view itemId) {
    const GroceryProduct* product = Find(itemId);
    const std::string_view id = ItemId(itemId);
    if (state.vitals.IsDead() || !product || NeedsPreparation(id))
        return false;
    // The last step that can refuse comes before any meter moves, so no unit feeds the body
    // without leaving the bag.
    if (!state.inventory.Remove(id, 1))
        return false;
    // A plain product fills hydration and hunger but gives no energy or stamina; a cooked dish
    // replaces all four values.
    KontrakanKitchen::CookedEffect gain{product->HydrationGain(), product->HungerGain(), 0, 0};
    if (const std::int32_t composition = CookedComposition(id); composition > 0)
        gain = KontrakanKitchen::CookedEffects(composition);
    PlayerVitals& v = state.vitals;
    v.hydration = Raise(v.hydration, gain.hydration);
    v.hunger = Raise(v.hunger, gain.nutrition);
    v.energy = Raise(v.energy, gain.energy);
    v.stamina = Raise(v.stamina, gain.stamina);
    return true;
}

}  // namespace kv
