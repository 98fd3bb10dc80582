#pragma once
// Every eatery of the town, one row each: which account of the life it runs, its menu and price,
// whether it runs a tab, what its eating caption and its total say, and where a tab counts as
// credit taken. Everything that asks "which eateries are there" loops over these rows, so a new
// eatery is one row here (plus its art and its place on a street).

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "game/core/life/RentalGameState.h"
#include "game/shops/WartegAccount.h"
#include "game/shops/WartegMenuItem.h"

namespace kv {

struct Eatery {
    enum class Menu { Warteg, Padang };

    std::string_view locationId;
    WartegAccount RentalGameState::*account;
    Menu menu;
    std::int32_t pricePercent;
    // Cash-only places take the money when the meal is ordered and never hold a debt.
    bool cashOnly;
    // "Sedang makan di " + this.
    std::string_view captionPlace;
    // The plate's total is drawn in the house green rather than in ink.
    bool greenTotal;
    // The credit place a grown tab records; the roadside stall still counts as the outskirts'.
    std::optional<RentalGameState::CreditLocation> credit;

    const std::vector<WartegMenuItem>& Items() const;
    WartegAccount& AccountIn(RentalGameState& state) const { return state.*account; }
    const WartegAccount& AccountIn(const RentalGameState& state) const { return state.*account; }
    // What the player still owes here: the tab and a bill not paid in advance.
    std::int64_t Owed(const RentalGameState& state) const;
};

class EateryCatalog {
public:
    static std::span<const Eatery> All();
    // The row of a place; null for an id that is no eatery.
    static const Eatery* Find(std::string_view locationId);
};

}  // namespace kv
