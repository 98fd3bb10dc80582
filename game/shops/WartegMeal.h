#pragma once
// A meal at an eatery as it meets the life: ordering needs a living body, finishing the plate
// fills the body's meters, and resolving the bill takes the wallet's money or leaves a debt on
// the place's account.

#include <cstdint>

namespace kv {

class PlayerVitals;
class RentalGameState;
class WartegAccount;
class WartegOrder;

class WartegMeal {
public:
    // Moves the basket onto the account as the meal being eaten; false while a meal is under
    // way, for a dead body, an empty basket or a debt that would pass the 32-bit limit.
    static bool Begin(WartegAccount& account, WartegOrder& order, const PlayerVitals& vitals);
    // Serves the eaten meal to the body once its eating time is over.
    static bool Finish(WartegAccount& account, PlayerVitals& vitals);
    // Pays the bill and any earlier debt from the wallet, or puts them on the account.
    static bool Resolve(WartegAccount& account, RentalGameState& state, bool pay,
                        std::int32_t& paid);
};

}  // namespace kv
