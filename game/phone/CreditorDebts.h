#pragma once
// What the player owes at each creditor place of the street, the keeper's reminder, and the
// phone's read receipts of those debts kept in step with the life.

#include <cstdint>
#include <string>
#include <string_view>

namespace kv {

class RentalGameState;

class CreditorDebts {
public:
    // The debt owed at a creditor place; 0 for any other place.
    static std::int32_t Outstanding(std::string_view locationId, const RentalGameState& state);
    // The keeper's reminder addressed to the player, empty when nothing is owed there.
    static std::string Reminder(std::string_view locationId, const RentalGameState& state);
    // Drops each read receipt whose amount is no longer what the place is owed, so a changed
    // debt reads as unread again.
    static void ForgetChangedReceipts(RentalGameState& state);
};

}  // namespace kv
