#pragma once
// Small builders for life records in the phone, workshop and scrap tests.

#include <gtest/gtest.h>

#include <string_view>

#include "game/core/life/RentalGameState.h"

namespace kv::test {

inline constexpr double kHour = 3'600.0;
inline constexpr double kDay = 86'400.0;

// Game seconds of a calendar moment.
inline double GameSecondsAt(int year, int month, int day, int hour, int minute = 0) {
    return engine::DateTime::FromParts(year, month, day, hour, minute)
        .SecondsSince(RentalGameState::StartDate());
}

// A running Batu Bacan charm with a day left.
inline void StartCharm(RentalGameState& state) {
    ASSERT_TRUE(state.inventory.Add(RentalGameState::CharmItemId, "BATU BACAN", "Barang", 1,
                                    std::string_view("Batu dari pocong.")));
    state.batuBacanExpiresAt = state.gameSeconds + kDay;
    ASSERT_TRUE(state.BatuBacanActive());
}

}  // namespace kv::test
