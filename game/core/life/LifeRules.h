#pragma once
// The messages of the life's rules that name the part they refuse; every other broken rule is
// LifeInvalid. The save validator tests them first, in the rank order of the life's field table.

#include <cstdint>

namespace kv::life_rules {

inline constexpr const char* LifeInvalid = "Data save tidak valid.";
inline constexpr const char* KitchenInvalid = "Data dapur kontrakan tidak valid.";
inline constexpr const char* FuelCreditInvalid = "Data utang bensin tidak valid.";
inline constexpr const char* HighwayWartegInvalid = "Data warung makan highway tidak valid.";
inline constexpr const char* DerodeWartegInvalid = "Data warung makan Derode tidak valid.";
inline constexpr const char* PinjolInvalid = "Data Pinjol tidak valid.";
inline constexpr const char* ResidentialWartegInvalid = "Data rumah makan perumahan tidak valid.";
// The fuel kiosk never lends more than this in all.
inline constexpr std::int32_t MaxFuelCreditDebt = 50'000;
}  // namespace kv::life_rules
