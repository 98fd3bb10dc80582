#pragma once
// Menu indices of the warteg and an account at its bill, for the eatery tests.

#include "game/shops/WartegAccount.h"

namespace kv::warteg_test {

inline constexpr int Nasi = 0, Tempe = 2, Ayam = 7, EsTehManis = 8, EsTehTawar = 9, Air = 10;

// An account at the bill of `bill` with `debt` from earlier meals.
inline WartegAccount Billed(int bill, int debt, bool prepaid = false) {
    WartegAccount a;
    a.debt = debt;
    a.bill = bill;
    a.pending = true;
    a.served = true;
    a.prepaid = prepaid;
    a.items = "Nasi";
    a.hasFood = true;
    a.hungerGain = 25;
    return a;
}

}  // namespace kv::warteg_test
