#pragma once
// The keeper's reminder of a debt at a creditor place of the street (CreditorDebts reads the
// amount from the life).

#include <cstdint>
#include <string>
#include <string_view>

namespace kv {

struct NpcSpeechText {
    // Whether the place is one of the street's creditors (the places with a reminder).
    static bool IsCreditorPlace(std::string_view locationId);
    // The sentence for an amount and a nickname (blank nicknames read "Udin").
    static std::string Sentence(std::string_view locationId, std::int64_t amount,
                                std::string_view nickname);
};

}  // namespace kv
