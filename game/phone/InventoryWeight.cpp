#include "game/phone/InventoryWeight.h"

#include <algorithm>
#include <cmath>

#include "game/phone/PlayerInventoryData.h"
#include "game/phone/ThousandthsText.h"
#include "game/residential/ScrapCatalog.h"
#include "game/room/KontrakanKitchen.h"
#include "game/shops/GroceryProduct.h"
#include "game/shops/KelontongGroceries.h"

namespace kv {

const std::unordered_map<std::string_view, std::int64_t>& InventoryWeight::Milligrams() {
    static const std::unordered_map<std::string_view, std::int64_t> table = [] {
        // The clothes and the paint; every grocery carries its own weight in its shop row.
        std::unordered_map<std::string_view, std::int64_t> weights{
            {"singlet", 125'000}, {"shorts", 200'000},       {"sandals", 300'000},
            {"towel", 400'000},   {"silver-paint", 120'000},
        };
        for (const GroceryProduct& product : KelontongGroceries::Products()) {
            if (product.Milligrams() > 0)
                weights.emplace(product.Id(), product.Milligrams());
        }
        return weights;
    }();
    return table;
}

namespace {

constexpr std::string_view kDisplayPrefix = "owned/";
constexpr std::string_view kPreparedPrefix = "prepared/";

// Grams carried in a cooked dish's id; 0 for anything else.
std::int32_t CookedDishGrams(std::string_view id) {
    std::int32_t grams = 0;
    std::int32_t composition = 0;
    if (KontrakanKitchen::FindCookingProduct(id, grams, composition) == nullptr)
        return 0;
    return grams;
}

// The kiosk grocery behind a grocery id, as the bag's food lookup finds it: kitchen
// ingredients, the gas exchange and cooked dishes are not groceries.
const GroceryProduct* FindGrocery(std::string_view id) {
    if (KontrakanKitchen::IngredientIndex(id) >= 0 || id == KontrakanKitchen::GasId)
        return nullptr;
    std::int32_t grams = 0;
    std::int32_t composition = 0;
    if (KontrakanKitchen::FindCookingProduct(id, grams, composition) != nullptr)
        return nullptr;
    // Built once: the weight is summed every frame.
    static const std::unordered_map<std::string_view, const GroceryProduct*> groceries = [] {
        std::unordered_map<std::string_view, const GroceryProduct*> index;
        for (const GroceryProduct& product : KelontongGroceries::Products()) {
            index.emplace(product.Id(), &product);  // the first of an id wins
        }
        return index;
    }();
    const auto it = groceries.find(id);
    return it == groceries.end() ? nullptr : it->second;
}

// Water or broth added when the grocery was brewed or cooked.
std::int64_t PreparationMilligrams(std::string_view id, const GroceryProduct& product) {
    if (product.Category() == "Minuman kemasan" || product.Category() == "Minuman sachet")
        return 208'000;
    if (id.ends_with("indomie-goreng") || id.ends_with("sedaap") || id.ends_with("sarimi"))
        return 162'000;
    if (id.find("pop-mie") != std::string_view::npos)
        return 200'000;
    return 362'000;
}

}  // namespace

std::int64_t InventoryWeight::UnitMilligrams(std::string_view id) {
    if (id.empty())
        return 0;
    if (id.starts_with(kDisplayPrefix))
        id.remove_prefix(kDisplayPrefix.size());
    if (const std::int32_t grams = CookedDishGrams(id); grams > 0)
        return std::int64_t{grams} * 1'000;
    if (const ScrapProduct* scrap = ScrapCatalog::Find(id))
        return std::int64_t{scrap->Grams} * 1'000;
    const auto& table = Milligrams();
    if (!id.starts_with(kPreparedPrefix)) {
        const auto it = table.find(id);
        return it == table.end() ? DefaultMilligrams : it->second;
    }
    const std::string_view groceryId = id.substr(kPreparedPrefix.size());
    const GroceryProduct* grocery = FindGrocery(groceryId);
    const auto it = table.find(groceryId);
    if (grocery == nullptr || it == table.end())
        return DefaultMilligrams;
    return it->second + PreparationMilligrams(groceryId, *grocery);
}

std::int64_t InventoryWeight::CashMilligrams(std::int64_t rupiah) {
    if (rupiah <= 0)
        return 0;
    // One gram for every started Rp10.000, as if carried in Rp10.000 notes.
    return (rupiah + 9'999) / 10'000 * 1'000;
}

double InventoryWeight::PenaltyPerSecond(double kilograms) {
    if (!std::isfinite(kilograms))
        return 0.0;
    return std::max(0.0, kilograms - FreeKilograms) * LossPerExcessKilogram;
}

std::string InventoryWeight::Format(std::int64_t milligrams) {
    // Kilograms to three decimals; a remainder of exactly half a gram goes to the even gram.
    std::int64_t grams = milligrams / 1'000;
    const std::int64_t rest = milligrams % 1'000;
    if (rest > 500 || (rest == 500 && grams % 2 != 0))
        ++grams;
    if (rest < -500 || (rest == -500 && grams % 2 != 0))
        --grams;
    return ThousandthsText(grams) + " kg";
}

}  // namespace kv
