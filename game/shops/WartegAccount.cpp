/*
 * Turns an old debt into something that can be settled and checks whether an account's fields can
 * belong together. ReviewDebt dresses the debt as a meal already served with nothing new to pay,
 * which is the state WartegMeal::Resolve accepts. IsValid changes nothing and judges the record as
 * a whole.
 */
#include "game/shops/WartegAccount.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>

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

bool WartegAccount::IsValid() const {
    if (debt < 0 || bill < 0 || items.size() > MaxItemsBytes)
        return false;
    // Adding in 64 bits lets an oversized sum show itself; passing here means TotalDue fits its
    // 32-bit result.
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
        // A served flag without pending fails here, and a pending meal needs a title that is more
        // than white space.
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
