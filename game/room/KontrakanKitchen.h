/*
 * Combines one saved record, the kitchen's state, with static tables and rules that need no
 * instance. The ingredient tables are parallel: slot i means the same ingredient in each of them
 * and in the saved stock. Members that change stock or gas are ordinary methods, while recipe,
 * weight and effect calculations are static and depend only on their arguments. Fields at the end
 * ties the record's members to their JSON keys.
 */
#pragma once
// The rented room's kitchen: the gas cylinder and the stored raw ingredients (saved with the
// life), and the fixed rules of what can be cooked, what a dish weighs and gives, and the bag
// id under which a cooked dish is kept.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/FieldTable.h"
#include "game/shops/GroceryProduct.h"

namespace kv {

struct PlayerInventoryData;

class KontrakanKitchen {
public:
    // The values are used directly as indexes into the three-entry drink rows, so they must stay 0
    // to 2 in this order.
    enum class WaterTemperature : std::int32_t { Cold = 0, Warm = 1, Boiling = 2 };

    // Meter gains of one portion, or of a whole dish.
    struct Gains {
        std::int32_t nutrition = 0;
        std::int32_t energy = 0;
        std::int32_t stamina = 0;
    };
    struct CookedEffect {
        std::int32_t hydration = 0;
        std::int32_t nutrition = 0;
        std::int32_t energy = 0;
        std::int32_t stamina = 0;
        friend bool operator==(const CookedEffect&, const CookedEffect&) = default;
    };

    // Also the required length of the saved stock; a new ingredient needs an entry in each table
    // and a further composition digit.
    static constexpr std::int32_t IngredientCount = 5;
    static constexpr std::int32_t DirtyCount = 4;
    static constexpr std::string_view IngredientCategory = "Bahan makanan mentah";
    static constexpr std::string_view GasId = "kelontong/tukar-gas-3kg";
    static constexpr std::string_view GasCategory = "Tabung Gas";
    static constexpr std::string_view KitchenIdPrefix = "kelontong/dapur-";
    static constexpr std::int32_t MaxCookedGrams = 2'147'483;
    // The limit applies to the whole number, not to each digit. Read by digits it is three
    // portions of tea in 500 ml of water.
    static constexpr std::int32_t MaxComposition = 300'005;

    static const std::array<std::string, IngredientCount>& IngredientIds();
    static const std::array<std::string, IngredientCount>& Ingredients();
    static const std::array<std::string, IngredientCount>& Units();
    // Stock gained per item bought, in the unit of the same slot: a pack of rice gives 1000 g, a
    // pack of tea 100 pieces.
    static constexpr std::array<std::int32_t, IngredientCount> PackSizes{1000, 1000, 1, 1, 100};
    // Stock used per portion, in the same units, so one 1000 g pack of rice makes five portions.
    static constexpr std::array<std::int32_t, IngredientCount> IngredientPortions{20, 200, 1, 1, 1};
    // Weight added to the dish. It differs from the stock used where stock is counted in pieces:
    // one sachet of coffee leaves the stock but adds 25 g.
    static constexpr std::array<std::int32_t, IngredientCount> GramsPerPortion{20, 200, 25, 75, 2};
    // The decimal place of each slot; the ones place is left for the water.
    static constexpr std::array<std::int32_t, IngredientCount> IngredientCompositionDigits{
        10, 100, 1000, 10000, 100000};
    // Gains per portion, in the order nutrition, energy, stamina.
    static constexpr std::array<Gains, IngredientCount> IngredientEffects{
        Gains{3, 6, 1}, Gains{30, 12, 8}, Gains{0, 8, 3}, Gains{35, 14, 8}, Gains{0, 3, 1}};
    // Multiplied by the water digit, so 300 ml gives 30.
    static constexpr std::int32_t HydrationPer100Ml = 10;

    // Kitchen products.
    static const GroceryProduct& MixedMeal();
    // Positions matter: GetCookingResult takes 0 and 2, and the sweet coffee and sweet tea rows
    // copy 1 and 3.
    static const std::array<GroceryProduct, 4>& ReadyRecipes();
    static const std::array<GroceryProduct, 3>& PlainWater();
    static const std::array<GroceryProduct, 3>& Coffee();
    static const std::array<GroceryProduct, 3>& SweetCoffee();
    static const std::array<GroceryProduct, 3>& Tea();
    static const std::array<GroceryProduct, 3>& SweetTea();
    static const GroceryProduct& SugarWater();
    static const GroceryProduct& CoffeeTea();
    // PlainWater, Coffee, SweetCoffee, Tea and SweetTea, each by temperature.
    static const std::array<const std::array<GroceryProduct, 3>*, 5>& DrinksByTemperature();
    static GroceryProduct Drink(std::string_view id, std::string name, std::int32_t hydration);

    // ---- record (JSON keys in this order)
    std::int32_t gasPercent = 100;
    // While true, CheckStove refuses to cook whatever gasPercent says.
    bool cylinderCarried = false;
    bool regulatorMisaligned = false;
    double dryStoveFireAt = 0.0;
    // False means sugar and rice are still in the coarser units that UpgradeIngredientUnits
    // multiplies by 10 and 100.
    bool usesIngredientUnits = false;
    // The parentheses matter: they make five zeros, whereas braces would make a list of the two
    // numbers 5 and 0.
    std::vector<std::int32_t> ingredients = std::vector<std::int32_t>(IngredientCount, 0);
    // IsValid accepts only 0, 1 or 2 in each entry.
    std::vector<std::int32_t> dirty = std::vector<std::int32_t>(DirtyCount, 0);

    // ---- rules
    static std::int32_t IngredientIndex(std::string_view id);
    static bool HasGroceries(const PlayerInventoryData& bag);
    bool StoreGroceries(PlayerInventoryData& bag);
    std::optional<std::string> CheckStove() const;
    void UseStove(bool drink);
    // Returns the message for the first ingredient that runs short, or nullopt when the stock
    // covers the selection.
    std::optional<std::string> CheckCookingSelection(
        const std::vector<std::int32_t>& selected) const;
    static std::int32_t CountSelected(const std::vector<std::int32_t>& slots,
                                      std::int32_t ingredient);
    // nullptr when nothing can be made (rice or noodles in water that is not boiling).
    static const GroceryProduct* GetCookingResult(const std::vector<std::int32_t>& added,
                                                  WaterTemperature temperature);
    void UseCookingSelection(const std::vector<std::int32_t>& selected, bool heated, bool drink);
    static std::int32_t CookedGrams(std::int32_t waterMl, const std::vector<std::int32_t>& added);
    static std::int32_t Composition(std::int32_t waterMl, const std::vector<std::int32_t>& added);
    static std::string CookedItemId(const GroceryProduct& product, std::int32_t grams,
                                    std::int32_t waterMl, const std::vector<std::int32_t>& added);
    // Needs only the number kept in the bag id, so a dish's gains can be worked out without its
    // ingredient list.
    static CookedEffect CookedEffects(std::int32_t composition);
    // The kitchen product of a bag id, or nullptr. grams and composition are 0 unless the id
    // carries them.
    static const GroceryProduct* FindCookingProduct(std::string_view id, std::int32_t& grams,
                                                    std::int32_t& composition);
    // Meant to run before stock is added or used, since the portions and pack sizes are in the new
    // units.
    void UpgradeIngredientUnits();
    bool IsValid() const;

    // Compares each data member, so a new one takes part without further work.
    friend bool operator==(const KontrakanKitchen&, const KontrakanKitchen&) = default;
};

// A new saved member has to be listed here as well; equality would notice it, but the record's
// JSON would not carry it.
constexpr auto Fields(engine::RecordOf<KontrakanKitchen>) {
    using K = KontrakanKitchen;
    return engine::FieldList(engine::Field{"gasPercent", &K::gasPercent},
                             engine::Field{"cylinderCarried", &K::cylinderCarried},
                             engine::Field{"regulatorMisaligned", &K::regulatorMisaligned},
                             engine::Field{"dryStoveFireAt", &K::dryStoveFireAt},
                             engine::Field{"usesIngredientUnits", &K::usesIngredientUnits},
                             engine::Field{"ingredients", &K::ingredients}.NullIsNew(),
                             engine::Field{"dirty", &K::dirty}.NullIsNew());
}

}  // namespace kv
