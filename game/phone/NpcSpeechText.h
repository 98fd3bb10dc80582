#pragma once
// What the player owes at each creditor place of the street, and the keeper's reminder.

#include <cstdint>
#include <string>
#include <string_view>

namespace kv {

class RentalGameState;

struct NpcSpeechText {
    // Whether the place is one of the street's creditors (the places with a reminder).
    static bool IsCreditorPlace(std::string_view locationId);
    // The debt owed at a creditor place; 0 for any other place.
    static std::int32_t Outstanding(std::string_view locationId, const RentalGameState& state);
    // The keeper's reminder addressed to the player, empty when nothing is owed there.
    static std::string For(std::string_view locationId, const RentalGameState& state);
    // The sentence for an amount and a nickname (blank nicknames read "Udin").
    static std::string Sentence(std::string_view locationId, std::int64_t amount,
                                std::string_view nickname);
};

}  // namespace kv
