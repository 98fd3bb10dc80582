#pragma once
// The street's creditors, one row each: the place the player owes, how much the life says he
// owes there, and the reminder the keeper speaks. The keeper's name is the place's own
// (PlaceKeepers); the debt bubbles, the phone's debt chats and their read receipts loop over
// these rows.

#include <cstdint>
#include <span>
#include <string_view>

namespace kv {

class RentalGameState;

struct Creditor {
    std::string_view placeId;
    std::int32_t (*owed)(const RentalGameState& state);
    // The reminder reads: nickname + middle + "Rp. " + amount + end.
    std::string_view middle;
    std::string_view end;
};

class Creditors {
public:
    static std::span<const Creditor> All();
    // The row of a place; null for a place that lends nothing.
    static const Creditor* Find(std::string_view placeId);
};

}  // namespace kv
