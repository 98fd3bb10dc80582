#pragma once
// One grocery the kiosk sells (or a dish the kitchen makes). Immutable after creation.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kv {

class GroceryProduct {
public:
    static constexpr std::string_view IdPrefix = "kelontong/";

    // `rowId` is prefixed with "kelontong/"; `milligrams` 0: no weight of its own.
    GroceryProduct(std::string_view rowId, std::string name, std::string category,
                   std::int32_t price, std::int32_t hydrationGain, std::int32_t hungerGain,
                   std::int64_t milligrams = 0);

    const std::string& Id() const { return id_; }
    const std::string& Name() const { return name_; }
    const std::string& Category() const { return category_; }
    std::int32_t Price() const { return price_; }
    std::int32_t HydrationGain() const { return hydrationGain_; }
    std::int32_t HungerGain() const { return hungerGain_; }
    // One piece's weight in the bag.
    std::int64_t Milligrams() const { return milligrams_; }

    bool IsDrink() const;
    bool RequiresPreparation() const;
    std::string PreparationAction() const;
    std::string PreparedId() const { return "prepared/" + id_; }
    std::string Effects() const;
    std::string Describe(bool prepared, const std::optional<std::string>& effects) const;
    std::string Description() const;

    friend bool operator==(const GroceryProduct&, const GroceryProduct&) = default;

private:
    std::string id_;
    std::string name_;
    std::string category_;
    std::int32_t price_;
    std::int32_t hydrationGain_;
    std::int32_t hungerGain_;
    std::int64_t milligrams_;
};

}  // namespace kv
