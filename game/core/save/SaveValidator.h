#pragma once
// The rules a stored profile keeps. Broken rules are invalid-data errors with the player-facing
// message, thrown before anything is written and after every read.

#include <cstdint>

#include "game/core/life/LifeRules.h"
#include "game/core/save/LifeSaveProfile.h"

namespace kv {

class RentalGameState;

class SaveValidator {
public:
    static constexpr const char* ProfileInvalidMessage = "Profil save tidak valid.";

    // Finite and within 0..maximum.
    static bool ValidStat(double value, double maximum);
    // Within 0..1; NaN is not a volume.
    static bool ValidVolume(float volume);
    // At least 0 and below the tick count of the calendar's last instant.
    static bool ValidRevision(std::int64_t revision);

    // Throws SaveError (invalid data, "Profil save tidak valid.") unless every profile rule holds.
    static void ValidateProfile(const LifeSaveProfile& profile);
    static bool ProfileIsValid(const LifeSaveProfile& profile);

    static constexpr const char* LifeInvalidMessage = life_rules::LifeInvalid;
    static constexpr const char* KitchenInvalidMessage = life_rules::KitchenInvalid;
    static constexpr const char* FuelCreditInvalidMessage = life_rules::FuelCreditInvalid;
    static constexpr const char* HighwayWartegInvalidMessage = life_rules::HighwayWartegInvalid;
    static constexpr const char* DerodeWartegInvalidMessage = life_rules::DerodeWartegInvalid;
    static constexpr const char* PinjolInvalidMessage = life_rules::PinjolInvalid;
    static constexpr const char* ResidentialWartegInvalidMessage =
        life_rules::ResidentialWartegInvalid;
    static constexpr std::int32_t MaxFuelCreditDebt = life_rules::MaxFuelCreditDebt;

    // Throws SaveError (invalid data) with the message of the first broken life rule.
    static void Validate(const RentalGameState& state);
    // As Validate; `state` may be null (no record at all), and `subRecordMissing` tells that the
    // text gave null for a nested record that has no stand-in.
    static void Validate(const RentalGameState* state, bool subRecordMissing);
    // The message of the first broken rule, or nullptr when the life keeps every rule.
    static const char* FirstBrokenRule(const RentalGameState* state, bool subRecordMissing);

private:
    static bool CoreRulesHold(const RentalGameState& state);
};

}  // namespace kv
