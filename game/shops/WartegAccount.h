#pragma once
// One eatery's account: carries a meal from ordering through eating to paying, and the debt
// left when the player eats on a tab. WartegMeal moves it along with the body and the wallet.

#include <cstdint>
#include <string>

#include "engine/base/Json.h"

namespace kv {

class WartegAccount {
public:
    static constexpr double EatingSeconds = 5.0;
    static constexpr const char* DebtReviewTitle = "Utang makan sebelumnya";

    std::int32_t debt = 0;
    std::int32_t bill = 0;
    std::int32_t hunger = 0;
    std::int32_t energy = 0;
    std::int32_t hydration = 0;
    bool pending = false;
    bool served = false;
    bool hasFood = false;
    bool prepaid = false;
    double remainingSeconds = 0.0;
    double hungerGain = 0.0;
    double energyGain = 0.0;
    double hydrationGain = 0.0;
    std::string items;

    std::int32_t TotalDue() const {
        return static_cast<std::int32_t>(static_cast<std::int64_t>(debt) + bill);
    }
    bool ReviewDebt();
    bool IsValid() const;

    friend bool operator==(const WartegAccount&, const WartegAccount&) = default;
};

void to_json(engine::Json& j, const WartegAccount& account);
void from_json(const engine::Json& j, WartegAccount& account);

}  // namespace kv
