#pragma once
// Buying a motorbike at the dealer for cash or on credit: it takes the life's money and checks
// every debt the life owes before a new credit.

#include <cstdint>
#include <optional>
#include <string>

#include "game/shops/ShowroomAccount.h"
#include "game/shops/ShowroomMotor.h"

namespace kv {

class RentalGameState;

class ShowroomPurchase {
public:
    // Empty when credit for `motor` is allowed, else the reason shown to the player.
    static std::string CreditBlockReason(const RentalGameState& state, ShowroomMotor motor);
    // installments 0 buys for cash. Refusals set `error` and change nothing.
    static bool Try(RentalGameState& state, ShowroomMotor motor, std::int32_t installments,
                    std::string& error);
    static bool Try(RentalGameState& state, ShowroomMotor motor, std::int32_t installments,
                    std::string& error,
                    const std::optional<ShowroomAccount::ShowroomParking>& showroomParking);
};

}  // namespace kv
