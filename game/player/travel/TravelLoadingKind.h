#pragma once
// The way a trip between scenes is made: it chooses the loading card's picture and mode line,
// the own trip's costs and where the player arrives.

#include <cstdint>

namespace kv {

enum class TravelLoadingKind : std::int32_t {
    Ojek = 0,
    Walking = 1,
    JakLingko = 2,
    Pickup = 3,
    Area = 4,
    PersonalMotor = 5,
    PushingMotor = 6,
    RentalRoom = 7,
};

}  // namespace kv
