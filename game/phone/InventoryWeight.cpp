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
    static const std::unordered_map<std::string_view, std::int64_t> table{
        {"singlet", 125'000},
        {"shorts", 200'000},
        {"sandals", 300'000},
        {"towel", 400'000},
        {"silver-paint", 120'000},
        {"kelontong/air-gelas", 245'000},
        {"kelontong/aqua-600", 620'000},
        {"kelontong/le-minerale-600", 620'000},
        {"kelontong/aqua-1500", 1'530'000},
        {"kelontong/teh-gelas", 165'000},
        {"kelontong/ale-ale", 185'000},
        {"kelontong/teh-pucuk", 370'000},
        {"kelontong/teh-botol", 370'000},
        {"kelontong/fruit-tea", 370'000},
        {"kelontong/frestea", 370'000},
        {"kelontong/floridina", 370'000},
        {"kelontong/okky", 155'000},
        {"kelontong/mogu", 345'000},
        {"kelontong/coca-cola", 410'000},
        {"kelontong/sprite", 410'000},
        {"kelontong/fanta", 410'000},
        {"kelontong/pocari", 370'000},
        {"kelontong/mizone", 520'000},
        {"kelontong/ultra", 216'000},
        {"kelontong/milo-uht", 195'000},
        {"kelontong/kopiko-78", 260'000},
        {"kelontong/good-day-botol", 270'000},
        {"kelontong/kapal-api", 27'000},
        {"kelontong/good-day-sachet", 22'000},
        {"kelontong/torabika", 27'000},
        {"kelontong/indocafe", 22'000},
        {"kelontong/luwak", 22'000},
        {"kelontong/energen", 32'000},
        {"kelontong/milo-sachet", 24'000},
        {"kelontong/chocolatos-drink", 35'000},
        {"kelontong/pop-ice", 27'000},
        {"kelontong/nutrisari", 16'000},
        {"kelontong/jasjus", 9'000},
        {"kelontong/marimas", 10'000},
        {"kelontong/skm", 42'000},
        {"kelontong/chiki", 18'000},
        {"kelontong/taro", 11'000},
        {"kelontong/momogi", 8'000},
        {"kelontong/mie-gemez", 24'000},
        {"kelontong/mie-kremez", 22'000},
        {"kelontong/pilus", 11'000},
        {"kelontong/sukro", 22'000},
        {"kelontong/qtela", 63'000},
        {"kelontong/chitato", 38'000},
        {"kelontong/potabee", 38'000},
        {"kelontong/japota", 16'000},
        {"kelontong/french-fries", 27'000},
        {"kelontong/kusuka", 63'000},
        {"kelontong/kacang-garuda", 38'000},
        {"kelontong/keripik-warung", 32'000},
        {"kelontong/kerupuk-kemasan", 17'000},
        {"kelontong/makaroni", 32'000},
        {"kelontong/basreng", 52'000},
        {"kelontong/kacang-telur", 32'000},
        {"kelontong/beng-beng", 22'000},
        {"kelontong/chocolatos-wafer", 10'500},
        {"kelontong/tango", 26'000},
        {"kelontong/nabati", 26'000},
        {"kelontong/oreo-mini", 22'400},
        {"kelontong/oreo-sedang", 137'000},
        {"kelontong/roma-kelapa", 44'000},
        {"kelontong/roma-malkist", 29'000},
        {"kelontong/better", 24'000},
        {"kelontong/slai-olai", 26'000},
        {"kelontong/nextar", 30'000},
        {"kelontong/astor", 20'000},
        {"kelontong/choki", 9'000},
        {"kelontong/silverqueen", 27'000},
        {"kelontong/nyam-nyam", 23'000},
        {"kelontong/hello-panda", 24'000},
        {"kelontong/kopiko-permen", 4'500},
        {"kelontong/relaxa", 4'000},
        {"kelontong/mintz", 3'500},
        {"kelontong/sugus", 4'500},
        {"kelontong/yupi", 17'000},
        {"kelontong/permen-kaki", 12'000},
        {"kelontong/inaco", 18'000},
        {"kelontong/es-lilin", 62'000},
        {"kelontong/es-mambo", 102'000},
        {"kelontong/es-krim", 65'000},
        {"kelontong/kacang-goreng", 22'000},
        {"kelontong/kerupuk-putih", 6'000},
        {"kelontong/indomie-goreng", 88'000},
        {"kelontong/indomie-soto", 78'000},
        {"kelontong/sedaap", 93'000},
        {"kelontong/sarimi", 129'000},
        {"kelontong/pop-mie-mini", 45'000},
        {"kelontong/pop-mie-reguler", 75'000},
        {"kelontong/roti-manis", 65'000},
        {"kelontong/roti-cokelat", 65'000},
        {"kelontong/roti-sobek", 155'000},
    };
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
