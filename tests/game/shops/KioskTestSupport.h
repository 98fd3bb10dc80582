#pragma once
// Shop indices of the kiosk's list and a basket builder for the kiosk tests.

#include <gtest/gtest.h>

#include <initializer_list>
#include <utility>

#include "game/shops/KelontongOrder.h"

namespace kv::kiosk_test {

inline constexpr int Moris = 8;
inline constexpr int Paint = 34;
inline constexpr int AirGelas = 35;  // 1000
inline constexpr int Aqua600 = 36;   // 4000
inline constexpr int Permen = 105;   // 500
inline constexpr int Gula = 126;     // raw ingredient, 18000
inline constexpr int Gas = 131;      // 25000

inline KelontongOrder Basket(std::initializer_list<std::pair<int, int>> units) {
    KelontongOrder order;
    for (auto [index, count] : units) {
        for (int i = 0; i < count; ++i)
            EXPECT_TRUE(order.Add(index)) << index;
    }
    return order;
}

}  // namespace kv::kiosk_test
