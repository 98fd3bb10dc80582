#pragma once
// Groceries in use: finds the product behind a bag id, says whether it must be brewed or cooked
// first, describes it, prepares one raw unit into a ready one and eats or drinks one unit into
// the body meters. Serves the kiosk's groceries ("kelontong/<row>"), their ready form
// ("prepared/kelontong/<row>", named "<name> (siap)") and the dishes of the rented room's
// kitchen ("kelontong/dapur-..."); a bag panel entry may carry one leading "owned/". Nothing
// here saves; the callers do.

#include <cstdint>
#include <string>
#include <string_view>

namespace kv {

class GroceryProduct;
class RentalGameState;

class GroceryConsumption {
public:
    static constexpr std::string_view OwnedPrefix = "owned/";
    static constexpr std::string_view PreparedPrefix = "prepared/";
    static constexpr std::string_view ReadySuffix = " (siap)";

    static std::string_view ItemId(std::string_view entryId);
    static bool IsPrepared(std::string_view id);
    // Null for kitchen ingredients, the gas exchange and unknown ids.
    static const GroceryProduct* Find(std::string_view id);
    static bool NeedsPreparation(std::string_view id);
    static std::int32_t CookedComposition(std::string_view id);
    static std::string Effects(std::string_view id, const GroceryProduct& product);
    static std::string Describe(std::string_view id, const GroceryProduct& product);

    // One raw unit becomes a ready one; both changes happen on a copy of the bag that replaces
    // it only when both succeeded.
    static bool Prepare(RentalGameState& state, std::string_view rawId);
    static bool Consume(RentalGameState& state, std::string_view itemId);
};

}  // namespace kv
