/*
 * Checks a life record against its storage rules and names the first one broken, so that a failing
 * test can say what went wrong. Most parts of the record judge themselves through their own
 * validity methods; limits on plain numbers, and a few stricter ones on debts, are written out
 * here. Checking stops at the first failure, so later broken rules stay hidden until that one is
 * mended.
 */
#pragma once
// The rules every stored life keeps, as a test-side check that names the first broken rule.

#include <cmath>
#include <string>

#include "engine/base/Calendar.h"
#include "game/core/RentalGameState.h"

namespace kv::test {

inline bool ValidMeter(double value, double maximum) {
    // Both ends are allowed, so an empty or a full meter is valid.
    return std::isfinite(value) && value >= 0.0 && value <= maximum;
}

// Empty when the record keeps every rule, else the name of the first one it breaks.
inline std::string BrokenRule(const RentalGameState& s) {
    if (!s.kitchen.IsValid()) return "kitchen";
    if (!s.fuelCredit.IsValid() || s.fuelCredit.debt > 50000) return "fuelCredit";
    if (!s.highwayWarteg.IsValid()) return "highwayWarteg";
    if (!s.derodeWarteg.IsValid() || s.derodeWarteg.debt != 0) return "derodeWarteg";
    if (!s.pinjol.IsValid()) return "pinjol";
    if (!s.residentialWarteg.IsValid()) return "residentialWarteg";
    if (!s.scavenging.IsValid()) return "scavenging";
    if (!s.warteg.IsValid() || !s.padang.IsValid()) return "warteg/padang";
    if (!s.workshop.IsValid()) return "workshop";
    if (!s.kelontong.IsValid()) return "kelontong";
    if (!s.cigarettes.IsValid()) return "cigarettes";
    if (!s.inventory.IsValid()) return "inventory";
    const PlayerVitals& v = s.vitals;
    if (!ValidMeter(v.hp, PlayerVitals::MaxHp) || !ValidMeter(v.energy, 100) ||
        !ValidMeter(v.hunger, 100) || !ValidMeter(v.hydration, 100) || !ValidMeter(v.stamina, 100))
        return "vitals";
    if (s.version != 1) return "version";
    if (s.money < 0 || s.debt < 0 || s.phoneDebt < 0) return "money/debt";
    // This check and the showroom's take the game clock before the clock itself is checked below,
    // so a bad clock may be reported under their names.
    if (!s.phoneCredit.IsValidAt(s.gameSeconds)) return "phoneCredit";
    if (!s.phoneMobileData.IsValid()) return "phoneMobileData";
    if (!s.phoneBattery.IsValid()) return "phoneBattery";
    if (!s.showroom.IsValidAt(s.gameSeconds)) return "showroom";
    if (!s.ojolOrder.IsValid()) return "ojolOrder";
    if (!s.BatuBacanStateIsValid()) return "charm";
    if (!s.BathStateIsValid()) return "bath";
    // The clock may run until the calendar's last moment, which keeps the start date plus
    // gameSeconds a date that DateTime can hold.
    double last = engine::DateTime::MaxValue().SecondsSince(RentalGameState::StartDate());
    if (!std::isfinite(s.gameSeconds) || s.gameSeconds < 0 || s.gameSeconds > last)
        return "gameSeconds";
    if (!std::isfinite(s.nextBill) || s.nextBill <= 0) return "nextBill";
    if (!std::isfinite(s.deadline)) return "deadline";
    // Compared as a number because an enum read from storage can hold a value that has no name.
    auto phase = static_cast<int>(s.phase);
    if (phase < 0 || phase > 7) return "phase";
    if (!s.RentalCollateralIsValid()) return "collateral";
    return {};
}

}  // namespace kv::test
