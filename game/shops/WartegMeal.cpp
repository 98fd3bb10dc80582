/*
 * Carries one meal through three steps that must run in order: Begin copies the basket onto the
 * account, Finish fills the body's meters, and Resolve settles the money and clears the account
 * for the next meal. The account's pending and served flags hold the position, so a step called
 * too early or twice returns false. Nothing here counts remainingSeconds down; that has to happen
 * between Begin and Finish.
 */
#include "game/shops/WartegMeal.h"

#include <algorithm>
#include <limits>

#include "game/core/life/PlayerVitals.h"
#include "game/core/life/RentalGameState.h"
#include "game/shops/WartegAccount.h"
#include "game/shops/WartegOrder.h"

namespace kv {

bool WartegMeal::Begin(WartegAccount& a, WartegOrder& order, const PlayerVitals& vitals) {
    if (a.pending || vitals.IsDead() || order.Count() == 0)
        return false;
    if (static_cast<std::int64_t>(a.debt) + order.Total() >
        std::numeric_limits<std::int32_t>::max())
        return false;
    a.bill = order.Total();
    a.items = order.Summary();
    a.hunger = order.Hunger();
    a.energy = order.Energy();
    a.hydration = order.Hydration();
    a.hasFood = order.HasFood();
    a.hungerGain = 0.0;
    a.energyGain = 0.0;
    a.hydrationGain = 0.0;
    a.remainingSeconds = WartegAccount::EatingSeconds;
    a.pending = true;
    a.served = false;
    // Must follow the reads above: emptied sooner, the basket would report 0 for the price and the
    // gains.
    order.Clear();
    return true;
}

bool WartegMeal::Finish(WartegAccount& a, PlayerVitals& vitals) {
    if (!a.pending || a.served || vitals.IsDead() || a.remainingSeconds > 0.0)
        return false;
    // All three gains come from the meters as they were before the meal.
    a.hungerGain = std::min(PlayerVitals::MaxMeter - vitals.hunger, static_cast<double>(a.hunger));
    a.energyGain = std::min(PlayerVitals::MaxMeter - vitals.energy, static_cast<double>(a.energy));
    a.hydrationGain =
        std::min(PlayerVitals::MaxMeter - vitals.hydration, static_cast<double>(a.hydration));
    vitals.hunger += a.hungerGain;
    vitals.energy += a.energyGain;
    vitals.hydration += a.hydrationGain;
    a.served = true;
    a.remainingSeconds = 0.0;
    return true;
}

bool WartegMeal::Resolve(WartegAccount& a, RentalGameState& state, bool pay, std::int32_t& paid) {
    paid = 0;
    if (!a.pending || !a.served)
        return false;
    const std::int64_t due = static_cast<std::int64_t>(a.bill) + a.debt;
    // A short wallet pays what it has: 5000 against 8000 due gives paid 5000 and leaves a debt of
    // 3000. Without pay the full sum becomes debt. A prepaid meal touches neither the wallet nor
    // the debt.
    if (pay && !a.prepaid)
        paid = static_cast<std::int32_t>(std::min<std::int64_t>(state.money, due));
    state.money -= paid;
    if (!a.prepaid)
        a.debt = static_cast<std::int32_t>(due - paid);
    a.bill = 0;
    a.hunger = 0;
    a.energy = 0;
    a.hydration = 0;
    a.pending = false;
    a.served = false;
    a.prepaid = false;
    a.remainingSeconds = 0.0;
    a.hungerGain = 0.0;
    a.energyGain = 0.0;
    a.hydrationGain = 0.0;
    a.items.clear();
    return true;
}

}  // namespace kv
