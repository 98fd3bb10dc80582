/*
 * Runs the kitchen's stock, cooking choices and cooked-dish ids. Groceries leave the bag and
 * become stock in StoreGroceries; a list of slots, one entry per portion, is then checked against
 * that stock, subtracted from it and turned into a product, a weight and a composition number.
 * CookedItemId writes those three into a bag id, and FindCookingProduct with CookedEffects reads
 * them back. A slot number is the index into each ingredient table, so their orders must agree.
 * The checking methods change nothing, and UseCookingSelection subtracts without checking, so the
 * check has to come first.
 */
#include "game/room/KontrakanKitchen.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "game/phone/PlayerInventoryData.h"

namespace kv {
namespace {

// Held in 64 bits so that totals above the 32-bit range can be compared with it before they are
// narrowed.
constexpr std::int64_t kIntMax = std::numeric_limits<std::int32_t>::max();
constexpr char kDrinkCategory[] = "Minuman kemasan";

bool ValidSlot(std::int32_t slot) {
    return slot >= 0 && slot < KontrakanKitchen::IngredientCount;
}

// Digits only (no sign, no spaces), within 1..max.
bool ParseBounded(std::string_view text, std::int32_t max, std::int32_t& value) {
    if (text.empty())
        return false;
    std::int64_t result = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return false;
        result = result * 10 + (c - '0');
        // Testing after each digit stops a long text early, so result cannot overflow. Leading
        // zeros pass: "007" reads as 7.
        if (result > max)
            return false;
    }
    if (result < 1)
        return false;
    // Written only on success; a refused text leaves the caller's value as it was.
    value = static_cast<std::int32_t>(result);
    return true;
}

}  // namespace

// ---- tables

const std::array<std::string, KontrakanKitchen::IngredientCount>&
KontrakanKitchen::IngredientIds() {
    // This order defines the slots: 0 sugar, 1 rice, 2 coffee, 3 noodles, 4 tea. Saved stock and
    // composition digits depend on it, so reordering would change the meaning of existing records
    // and ids.
    static const std::array<std::string, IngredientCount> ids{
        "kelontong/gula-dapur", "kelontong/beras-dapur", "kelontong/kopi-dapur",
        "kelontong/mi-dapur", "kelontong/teh-dapur"};
    return ids;
}

const std::array<std::string, KontrakanKitchen::IngredientCount>& KontrakanKitchen::Ingredients() {
    static const std::array<std::string, IngredientCount> names{"Gula", "Beras", "Kopi",
                                                                "Mi instan", "Teh celup"};
    return names;
}

const std::array<std::string, KontrakanKitchen::IngredientCount>& KontrakanKitchen::Units() {
    static const std::array<std::string, IngredientCount> units{"g", "g", "saset", "bungkus",
                                                                "pcs"};
    return units;
}

GroceryProduct KontrakanKitchen::Drink(std::string_view id, std::string name,
                                       std::int32_t hydration) {
    return GroceryProduct("dapur-" + std::string(id), std::move(name), kDrinkCategory, 0, hydration,
                          0);
}

const GroceryProduct& KontrakanKitchen::MixedMeal() {
    // A function-local static is built once and lives until the program ends, which is why the
    // cooking methods can hand out plain pointers to products.
    static const GroceryProduct meal("dapur-campuran", "Masakan rumahan", "Masakan", 0, 0, 15);
    return meal;
}

const std::array<GroceryProduct, 4>& KontrakanKitchen::ReadyRecipes() {
    static const std::array<GroceryProduct, 4> recipes{
        GroceryProduct("dapur-nasi", "Nasi siap makan", "Masakan", 0, 0, 30),
        GroceryProduct("dapur-kopi", "Kopi manis", kDrinkCategory, 0, 25, 0),
        GroceryProduct("dapur-mi", "Mi instan siap makan", "Masakan", 0, 0, 35),
        GroceryProduct("dapur-teh", "Teh manis", kDrinkCategory, 0, 25, 0)};
    return recipes;
}

const std::array<GroceryProduct, 3>& KontrakanKitchen::PlainWater() {
    static const std::array<GroceryProduct, 3> drinks{Drink("air-biasa", "Air biasa", 15),
                                                      Drink("air-hangat", "Air hangat", 15),
                                                      Drink("air-panas", "Air panas", 15)};
    return drinks;
}

const std::array<GroceryProduct, 3>& KontrakanKitchen::Coffee() {
    static const std::array<GroceryProduct, 3> drinks{Drink("kopi-adem", "Kopi adem", 25),
                                                      Drink("kopi-hangat", "Kopi hangat", 25),
                                                      Drink("kopi-panas", "Kopi panas", 25)};
    return drinks;
}

const std::array<GroceryProduct, 3>& KontrakanKitchen::SweetCoffee() {
    // The boiling entry is a copy of the ready recipe, so both have one id. Compare such products
    // by id, not by address.
    static const std::array<GroceryProduct, 3> drinks{
        Drink("kopi-manis-adem", "Kopi manis adem", 25),
        Drink("kopi-manis-hangat", "Kopi manis hangat", 25), ReadyRecipes()[1]};
    return drinks;
}

const std::array<GroceryProduct, 3>& KontrakanKitchen::Tea() {
    static const std::array<GroceryProduct, 3> drinks{Drink("teh-adem", "Teh adem", 25),
                                                      Drink("teh-hangat", "Teh hangat", 25),
                                                      Drink("teh-panas", "Teh panas", 25)};
    return drinks;
}

const std::array<GroceryProduct, 3>& KontrakanKitchen::SweetTea() {
    // As with sweet coffee, the boiling entry copies a ready recipe, here index 3.
    static const std::array<GroceryProduct, 3> drinks{
        Drink("teh-manis-adem", "Teh manis adem", 25),
        Drink("teh-manis-hangat", "Teh manis hangat", 25), ReadyRecipes()[3]};
    return drinks;
}

const GroceryProduct& KontrakanKitchen::SugarWater() {
    static const GroceryProduct drink = Drink("air-gula", "Air gula", 25);
    return drink;
}

const GroceryProduct& KontrakanKitchen::CoffeeTea() {
    static const GroceryProduct drink = Drink("kopi-teh", "Campuran kopi dan teh", 25);
    return drink;
}

const std::array<const std::array<GroceryProduct, 3>*, 5>& KontrakanKitchen::DrinksByTemperature() {
    // Stores addresses of the static rows, so nothing is copied and the pointers stay valid.
    static const std::array<const std::array<GroceryProduct, 3>*, 5> rows{
        &PlainWater(), &Coffee(), &SweetCoffee(), &Tea(), &SweetTea()};
    return rows;
}

// ---- rules

std::int32_t KontrakanKitchen::IngredientIndex(std::string_view id) {
    const auto& ids = IngredientIds();
    for (std::int32_t i = 0; i < IngredientCount; ++i) {
        if (ids[i] == id)
            return i;
    }
    return -1;
}

// Goes by category, while StoreGroceries goes by id: an item of this category with an id outside
// the table counts here but stays in the bag.
bool KontrakanKitchen::HasGroceries(const PlayerInventoryData& bag) {
    return std::any_of(bag.items.begin(), bag.items.end(),
                       [](const OwnedItem& item) { return item.category == IngredientCategory; });
}

// All or nothing: totals are worked out in a copy, so a false return leaves both bag and stock
// untouched. It returns true even when the bag had nothing to store.
bool KontrakanKitchen::StoreGroceries(PlayerInventoryData& bag) {
    if (ingredients.size() != IngredientCount)
        return false;
    std::array<std::int64_t, IngredientCount> stock{};
    std::copy(ingredients.begin(), ingredients.end(), stock.begin());
    for (const OwnedItem& item : bag.items) {
        const std::int32_t index = IngredientIndex(item.id);
        if (index < 0)
            continue;
        // Quantity is widened before multiplying. Two packs of sugar add 2 * 1000 = 2000 g, and
        // several bag entries with the same id add up.
        stock[index] += static_cast<std::int64_t>(item.quantity) * PackSizes[index];
        if (stock[index] > kIntMax)
            return false;
    }
    // Items that are not ingredients keep their order in the bag.
    std::vector<OwnedItem> kept;
    kept.reserve(bag.items.size());
    for (const OwnedItem& item : bag.items) {
        if (IngredientIndex(item.id) < 0)
            kept.push_back(item);
    }
    bag.items = std::move(kept);
    // Each total was held to the 32-bit maximum above, so narrowing does not cut off a large
    // stock.
    std::copy(stock.begin(), stock.end(), ingredients.begin());
    // From here the stock counts as being in the current units. A record whose flag is still false
    // must go through UpgradeIngredientUnits first, or its old sugar and rice are never scaled.
    usesIngredientUnits = true;
    return true;
}

// Returns the message to show, or nullopt when the stove can be used. A carried cylinder is
// reported before an empty one.
std::optional<std::string> KontrakanKitchen::CheckStove() const {
    if (cylinderCarried)
        return "Pasang tabung gas sebelum memasak.";
    if (gasPercent <= 0)
        return "Gas habis. Ambil tabung untuk ditukar di kelontong.";
    return std::nullopt;
}

void KontrakanKitchen::UseStove(bool drink) {
    // A drink costs 2 points and anything else 5, stopping at 0. With 3 left a meal still cooks
    // and leaves 0, since CheckStove only asks for more than 0.
    gasPercent = std::max(0, gasPercent - (drink ? 2 : 5));
}

std::int32_t KontrakanKitchen::CountSelected(const std::vector<std::int32_t>& slots,
                                             std::int32_t ingredient) {
    return static_cast<std::int32_t>(std::count(slots.begin(), slots.end(), ingredient));
}

std::optional<std::string> KontrakanKitchen::CheckCookingSelection(
    const std::vector<std::int32_t>& selected) const {
    // Looping over ingredients rather than the selection adds up repeated slots: rice chosen twice
    // needs 2 * 200 = 400 g. The first shortage in slot order gives the message, and slots outside
    // the table are not counted.
    for (std::int32_t i = 0; i < IngredientCount; ++i) {
        const std::int64_t needed =
            static_cast<std::int64_t>(IngredientPortions[i]) * CountSelected(selected, i);
        // A stock list that is too short counts as empty for the slots it lacks.
        const std::int64_t stock =
            i < static_cast<std::int32_t>(ingredients.size()) ? ingredients[i] : 0;
        if (stock < needed)
            return Ingredients()[i] + " tidak cukup.";
    }
    return std::nullopt;
}

const GroceryProduct* KontrakanKitchen::GetCookingResult(const std::vector<std::int32_t>& added,
                                                         WaterTemperature temperature) {
    // One bit per slot records which ingredients are there, not how many. Slots {0, 2, 2} give 1 |
    // 4 = 5, which is sweet coffee.
    unsigned present = 0;
    for (std::int32_t slot : added) {
        if (ValidSlot(slot))
            present |= 1u << slot;
    }
    // Each value is 1 shifted by the slot number, so these must follow the order of IngredientIds.
    constexpr unsigned kSugar = 1, kRice = 2, kCoffee = 4, kNoodles = 8, kTea = 16;
    if ((present & (kRice | kNoodles)) && temperature != WaterTemperature::Boiling)
        return nullptr;
    // The temperature indexes rows of three. A negative enum value turns into a huge unsigned
    // number, so the one test refuses both ends.
    const auto t = static_cast<std::size_t>(temperature);
    if (t > 2)
        return nullptr;
    switch (present) {
        case 0:
            return &PlainWater()[t];
        case kSugar:
            return &SugarWater();
        case kRice:
            // Rice and noodles reach the switch only with boiling water, so they need no row by
            // temperature.
            return &ReadyRecipes()[0];
        case kCoffee:
            return &Coffee()[t];
        case kSugar | kCoffee:
            return &SweetCoffee()[t];
        case kNoodles:
            return &ReadyRecipes()[2];
        case kTea:
            return &Tea()[t];
        case kSugar | kTea:
            return &SweetTea()[t];
        case kCoffee | kTea:
        // Sugar makes no difference once coffee and tea are mixed.
        case kSugar | kCoffee | kTea:
            return &CoffeeTea();
        // What remains is rice or noodles together with at least one other ingredient, such as
        // rice and sugar (3).
        default:
            return &MixedMeal();
    }
}

// Call CheckCookingSelection with the same list first. Nothing here stops the stock from going
// below zero, and IsValid refuses a record with negative stock.
void KontrakanKitchen::UseCookingSelection(const std::vector<std::int32_t>& selected, bool heated,
                                           bool drink) {
    for (std::int32_t slot : selected) {
        if (ValidSlot(slot) && slot < static_cast<std::int32_t>(ingredients.size()))
            ingredients[slot] -= IngredientPortions[slot];
    }
    if (heated)
        UseStove(drink);
}

std::int32_t KontrakanKitchen::CookedGrams(std::int32_t waterMl,
                                           const std::vector<std::int32_t>& added) {
    // A millilitre of water counts as one gram: 200 ml with one sugar and one coffee weighs 200 +
    // 20 + 25 = 245 g.
    std::int32_t grams = waterMl;
    for (std::int32_t slot : added) {
        if (ValidSlot(slot))
            grams += GramsPerPortion[slot];
    }
    return grams;
}

std::int32_t KontrakanKitchen::Composition(std::int32_t waterMl,
                                           const std::vector<std::int32_t>& added) {
    // Packs the recipe into decimal digits: ones for whole 100 ml of water, then sugar, rice,
    // coffee, noodles and tea. 200 ml with one sugar and one coffee gives 2 + 10 + 1000 = 1012.
    // Part hundreds are dropped (250 ml gives 2), and a tenth portion of one ingredient would
    // carry into the next digit.
    std::int32_t composition = waterMl / 100;
    for (std::int32_t slot : added) {
        if (ValidSlot(slot))
            composition += IngredientCompositionDigits[slot];
    }
    return composition;
}

std::string KontrakanKitchen::CookedItemId(const GroceryProduct& product, std::int32_t grams,
                                           std::int32_t waterMl,
                                           const std::vector<std::int32_t>& added) {
    // The example above ends in "/245g/1012". FindCookingProduct must be able to read this form,
    // so change the two together.
    return product.Id() + "/" + std::to_string(grams) + "g/" +
           std::to_string(Composition(waterMl, added));
}

KontrakanKitchen::CookedEffect KontrakanKitchen::CookedEffects(std::int32_t composition) {
    CookedEffect effect;
    // Reads back the digits of Composition. 1012 gives hydration 2 * 10 = 20; one sugar and one
    // coffee add up to nutrition 3, energy 14 and stamina 4.
    effect.hydration = composition % 10 * HydrationPer100Ml;
    std::int32_t place = 10;
    for (std::int32_t i = 0; i < IngredientCount; ++i, place *= 10) {
        const std::int32_t portions = composition / place % 10;
        effect.nutrition += portions * IngredientEffects[i].nutrition;
        effect.energy += portions * IngredientEffects[i].energy;
        effect.stamina += portions * IngredientEffects[i].stamina;
    }
    return effect;
}

const GroceryProduct* KontrakanKitchen::FindCookingProduct(std::string_view id, std::int32_t& grams,
                                                           std::int32_t& composition) {
    // Cleared first, so each failing return leaves zeros in both.
    grams = 0;
    composition = 0;
    if (id.substr(0, KitchenIdPrefix.size()) != KitchenIdPrefix)
        return nullptr;
    std::string_view productId = id;
    std::int32_t readGrams = 0;
    std::int32_t readComposition = 0;
    // The kitchen prefix contains a slash itself, so the search for the weight starts beyond the
    // id's prefix.
    const std::size_t s = id.find('/', GroceryProduct::IdPrefix.size());
    if (s != std::string_view::npos) {
        const std::size_t t = id.find('/', s + 1);
        // The weight runs to the next slash or to the end; an id with a weight but no composition
        // is accepted.
        const std::string_view gramsPart =
            id.substr(s + 1, t == std::string_view::npos ? std::string_view::npos : t - s - 1);
        // At least one digit and the closing g are needed.
        if (gramsPart.size() < 2 || gramsPart.back() != 'g')
            return nullptr;
        if (!ParseBounded(gramsPart.substr(0, gramsPart.size() - 1), MaxCookedGrams, readGrams))
            return nullptr;
        if (t != std::string_view::npos) {
            if (!ParseBounded(id.substr(t + 1), MaxComposition, readComposition))
                return nullptr;
            // The ones digit is the water, so only 100 to 500 ml is accepted; a zero digit refuses
            // the id.
            const std::int32_t water = readComposition % 10;
            if (water < 1 || water > 5)
                return nullptr;
        }
        productId = id.substr(0, s);
    }
    // The first match wins. Ready recipes come before the temperature rows, so boiling sweet
    // coffee and tea resolve to the recipe object, not to its copy.
    const GroceryProduct* match = nullptr;
    auto consider = [&](const GroceryProduct& product) {
        if (!match && product.Id() == productId)
            match = &product;
    };
    consider(MixedMeal());
    consider(SugarWater());
    consider(CoffeeTea());
    for (const GroceryProduct& recipe : ReadyRecipes())
        consider(recipe);
    for (const auto* row : DrinksByTemperature()) {
        for (const GroceryProduct& drink : *row)
            consider(drink);
    }
    if (match) {
        grams = readGrams;
        composition = readComposition;
    }
    return match;
}

void KontrakanKitchen::UpgradeIngredientUnits() {
    // The flag makes a second call harmless; without it the stock would be multiplied again.
    if (usesIngredientUnits)
        return;
    auto scale = [](std::int32_t& stock, std::int64_t factor) {
        // The product is formed in 64 bits and capped at the 32-bit maximum instead of wrapping.
        stock = static_cast<std::int32_t>(std::min(kIntMax, stock * factor));
    };
    // Only sugar and rice change units: a stock of 3 becomes 30 g of sugar or 300 g of rice. The
    // size tests let this run on a list of any length.
    if (ingredients.size() > 0)
        scale(ingredients[0], 10);
    if (ingredients.size() > 1)
        scale(ingredients[1], 100);
    usesIngredientUnits = true;
}

bool KontrakanKitchen::IsValid() const {
    if (gasPercent < 0 || gasPercent > 100)
        return false;
    // NaN is not less than 0, so the comparison alone would let it through.
    if (!std::isfinite(dryStoveFireAt) || dryStoveFireAt < 0.0)
        return false;
    // The length is checked because StoreGroceries copies the whole list into a fixed array of
    // this size.
    if (ingredients.size() != IngredientCount)
        return false;
    if (std::any_of(ingredients.begin(), ingredients.end(), [](std::int32_t n) { return n < 0; }))
        return false;
    if (dirty.size() != DirtyCount)
        return false;
    return std::all_of(dirty.begin(), dirty.end(), [](std::int32_t n) { return n >= 0 && n <= 2; });
}

// ---- JSON

}  // namespace kv
