#pragma once
// One eatery's account: carries a meal from ordering through eating to paying, and the debt
// left when the player eats on a tab. WartegMeal moves it along with the body and the wallet.

#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/base/FieldTable.h"

namespace kv {

class WartegAccount {
public:
    static constexpr double EatingSeconds = 5.0;
    static constexpr const char* DebtReviewTitle = "Utang makan sebelumnya";
    // Far above the longest plate a menu can make: a stored text beyond it was never ours.
    static constexpr std::size_t MaxItemsBytes = 2048;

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

constexpr auto Fields(engine::RecordOf<WartegAccount>) {
    return engine::FieldList(engine::Field{"debt", &WartegAccount::debt},
                             engine::Field{"bill", &WartegAccount::bill},
                             engine::Field{"hunger", &WartegAccount::hunger},
                             engine::Field{"energy", &WartegAccount::energy},
                             engine::Field{"hydration", &WartegAccount::hydration},
                             engine::Field{"pending", &WartegAccount::pending},
                             engine::Field{"served", &WartegAccount::served},
                             engine::Field{"hasFood", &WartegAccount::hasFood},
                             engine::Field{"prepaid", &WartegAccount::prepaid},
                             engine::Field{"remainingSeconds", &WartegAccount::remainingSeconds},
                             engine::Field{"hungerGain", &WartegAccount::hungerGain},
                             engine::Field{"energyGain", &WartegAccount::energyGain},
                             engine::Field{"hydrationGain", &WartegAccount::hydrationGain},
                             engine::Field{"items", &WartegAccount::items});
}

}  // namespace kv
