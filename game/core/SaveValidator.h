#pragma once
// The rules a stored profile keeps. Broken rules are invalid-data errors with the player-facing
// message, thrown before anything is written and after every read.

#include <cstdint>

#include "game/core/LifeSaveProfile.h"

namespace kv {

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
};

}  // namespace kv
