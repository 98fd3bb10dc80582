#pragma once
// The rules a stored profile keeps. Broken rules are invalid-data errors with the player-facing
// message, thrown before anything is written and after every read.

#include <cstdint>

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

    static constexpr const char* LifeInvalidMessage = "Data save tidak valid.";
    static constexpr const char* KitchenInvalidMessage = "Data dapur kontrakan tidak valid.";
    static constexpr const char* FuelCreditInvalidMessage = "Data utang bensin tidak valid.";
    static constexpr const char* HighwayWartegInvalidMessage =
        "Data warung makan highway tidak valid.";
    static constexpr const char* DerodeWartegInvalidMessage =
        "Data warung makan Derode tidak valid.";
    static constexpr const char* PinjolInvalidMessage = "Data Pinjol tidak valid.";
    static constexpr const char* ResidentialWartegInvalidMessage =
        "Data rumah makan perumahan tidak valid.";
    // The fuel kiosk never lends more than this in all.
    static constexpr std::int32_t MaxFuelCreditDebt = 50'000;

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
