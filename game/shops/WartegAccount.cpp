#include "game/shops/WartegAccount.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>

#include "game/core/life/RentalGameState.h"
#include "game/shops/WartegOrder.h"

namespace kv {
namespace {

bool IsBlank(const std::string& text) {
    for (unsigned char c : text) {
        if (!std::isspace(c))
            return false;
    }
    return true;
}

bool Within(double value, double lo, double hi) {
    return std::isfinite(value) && value >= lo && value <= hi;
}

}  // namespace

bool WartegAccount::Begin(WartegOrder& order, const PlayerVitals& vitals) {
    if (pending || vitals.IsDead() || order.Count() == 0)
        return false;
    if (static_cast<std::int64_t>(debt) + order.Total() > std::numeric_limits<std::int32_t>::max())
        return false;
    bill = order.Total();
    items = order.Summary();
    hunger = order.Hunger();
    energy = order.Energy();
    hydration = order.Hydration();
    hasFood = order.HasFood();
    hungerGain = 0.0;
    energyGain = 0.0;
    hydrationGain = 0.0;
    remainingSeconds = EatingSeconds;
    pending = true;
    served = false;
    order.Clear();
    return true;
}

bool WartegAccount::FinishMeal(PlayerVitals& vitals) {
    if (!pending || served || vitals.IsDead() || remainingSeconds > 0.0)
        return false;
    // All three gains come from the meters as they were before the meal.
    hungerGain = std::min(PlayerVitals::MaxMeter - vitals.hunger, static_cast<double>(hunger));
    energyGain = std::min(PlayerVitals::MaxMeter - vitals.energy, static_cast<double>(energy));
    hydrationGain =
        std::min(PlayerVitals::MaxMeter - vitals.hydration, static_cast<double>(hydration));
    vitals.hunger += hungerGain;
    vitals.energy += energyGain;
    vitals.hydration += hydrationGain;
    served = true;
    remainingSeconds = 0.0;
    return true;
}

bool WartegAccount::ReviewDebt() {
    if (pending || debt == 0)
        return false;
    items = DebtReviewTitle;
    pending = true;
    served = true;
    bill = 0;
    remainingSeconds = 0.0;
    hunger = 0;
    energy = 0;
    hydration = 0;
    hungerGain = 0.0;
    energyGain = 0.0;
    hydrationGain = 0.0;
    return true;
}

bool WartegAccount::Resolve(RentalGameState& state, bool pay, std::int32_t& paid) {
    paid = 0;
    if (!pending || !served)
        return false;
    const std::int64_t due = static_cast<std::int64_t>(bill) + debt;
    if (pay && !prepaid)
        paid = static_cast<std::int32_t>(std::min<std::int64_t>(state.money, due));
    state.money -= paid;
    if (!prepaid)
        debt = static_cast<std::int32_t>(due - paid);
    bill = 0;
    hunger = 0;
    energy = 0;
    hydration = 0;
    pending = false;
    served = false;
    prepaid = false;
    remainingSeconds = 0.0;
    hungerGain = 0.0;
    energyGain = 0.0;
    hydrationGain = 0.0;
    items.clear();
    return true;
}

bool WartegAccount::IsValid() const {
    if (debt < 0 || bill < 0)
        return false;
    if (static_cast<std::int64_t>(debt) + bill > std::numeric_limits<std::int32_t>::max())
        return false;
    for (std::int32_t value : {hunger, energy, hydration}) {
        if (value < 0 || value > 1000)
            return false;
    }
    for (double gain : {hungerGain, energyGain, hydrationGain}) {
        if (!Within(gain, 0.0, 100.0))
            return false;
    }
    if (!Within(remainingSeconds, 0.0, EatingSeconds))
        return false;
    if (prepaid && (debt != 0 || !pending))
        return false;
    if (pending || served) {
        if (!pending || IsBlank(items))
            return false;
        if (served && remainingSeconds != 0.0)
            return false;
    } else if (bill != 0 || remainingSeconds != 0.0) {
        return false;
    }
    return true;
}

}  // namespace kv
