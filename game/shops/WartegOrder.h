#pragma once
// The plate the player fills at an eatery. Not saved.

#include <cstdint>
#include <string>
#include <vector>

#include "game/shops/WartegMenuItem.h"

namespace kv {

class WartegOrder {
public:
    static constexpr std::int32_t MaxPricedPortions = 9;
    static constexpr std::int32_t MaxFreePortions = 1;
    static constexpr std::int32_t MaxPlatePortions = 20;

    // The warteg menu (every eatery but the Padang restaurant) and the Padang menu.
    static const std::vector<WartegMenuItem>& Menu();
    static const std::vector<WartegMenuItem>& PadangMenu();

    WartegOrder();
    explicit WartegOrder(const std::vector<WartegMenuItem>& menu);

    const std::vector<WartegMenuItem>& Items() const { return *items_; }
    std::int32_t PricePercent = 100;

    std::int32_t Quantity(std::int32_t index) const;
    std::int32_t Count() const;
    std::int32_t UnitPrice(const WartegMenuItem& item) const;
    std::int32_t Total() const;
    std::int32_t Hunger() const;
    std::int32_t Energy() const;
    std::int32_t Hydration() const;
    bool HasFood() const;
    std::string Summary() const;
    // The menu ids a stored summary names, in its order (a resumed meal has only its text);
    // names the menu does not know are left out.
    static std::vector<std::string> IdsInSummary(const std::vector<WartegMenuItem>& menu,
                                                 const std::string& summary);
    bool Add(std::int32_t index);
    void Remove(std::int32_t index);
    void Clear();

private:
    const std::vector<WartegMenuItem>* items_;
    std::vector<std::int32_t> quantities_;
};

}  // namespace kv
