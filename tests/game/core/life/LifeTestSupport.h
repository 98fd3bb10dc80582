#pragma once
// Small builders for life records in tests.

#include <gtest/gtest.h>

#include <string_view>

#include "game/core/life/RentalGameState.h"
#include "game/phone/PhoneInventory.h"

namespace kv::test {

inline constexpr double Hour = 3600.0;
inline constexpr double Day = 86400.0;

// Game seconds of a calendar time.
inline double At(int year, int month, int day, int hour = 8, int minute = 0) {
    return engine::DateTime::FromParts(year, month, day, hour, minute)
        .SecondsSince(RentalGameState::StartDate());
}

inline void GiveCharm(RentalGameState& s, int count = 1) {
    ASSERT_TRUE(s.inventory.Add(RentalGameState::CharmItemId, "Batu Bacan", "Jimat", count,
                                std::string_view("Batu bertuah")));
}

inline void GivePhone(RentalGameState& s, int ram = 4) {
    ASSERT_TRUE(s.inventory.Add(PhoneInventory::ItemId(ram), "HP", "Elektronik", 1,
                                std::string_view("Ponsel")));
}

// An owned, active (ridden) motorbike.
inline void GiveActiveBike(RentalGameState& s, ShowroomMotor model = ShowroomMotor::Matic) {
    s.showroom.ChangeOwned(model, 1);
    s.showroom.lastPurchase = static_cast<std::int32_t>(model) + 1;
}

// A Matic he rides, bought on 12 monthly instalments of Rp2.088.000 at game second 0.
inline void GiveMonthlyMatic(RentalGameState& s) {
    GiveActiveBike(s);
    s.showroom.financedMotor = ShowroomMotor::Matic;
    s.showroom.term = 12;
    s.showroom.monthly = 2'088'000;
    s.showroom.startedAt = 0.0;
}

// An owned motorbike stored in the rented room.
inline void GiveStoredBike(RentalGameState& s, ShowroomMotor model = ShowroomMotor::Matic) {
    s.showroom.ChangeOwned(model, 1);
    s.showroom.rentalStock.Change(model, 1);
}

// The landlady's booked visit has arrived at the house.
inline void LandladyArrived(RentalGameState& s) {
    s.ratnaArrival = s.gameSeconds > 0 ? s.gameSeconds : 1.0;
    if (s.gameSeconds < s.ratnaArrival)
        s.gameSeconds = s.ratnaArrival;
    s.ratnaArrived = true;
}

// A lease paid up to its next bill.
inline void Settled(RentalGameState& s) {
    s.phase = RentalPhase::SettledUntilNextBill;
    s.deadline = -1;
}

// A new life whose lease is paid up to its next bill: the room is open to him.
inline RentalGameState OpenRoom() {
    RentalGameState s;
    Settled(s);
    return s;
}

}  // namespace kv::test
