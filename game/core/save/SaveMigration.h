#pragma once
// Brings stored text up to the current layout: profiles of older formats are upgraded and
// lives written by older versions get the fields they lack. Everything read is validated.

#include <string_view>

#include "game/core/save/LifeSaveProfile.h"

namespace kv {

class RentalGameState;

class SaveMigration {
public:
    // Reads a profile text by key, upgrades format 2 (dropping its progress and marking it
    // ProgressReset) and validates it. Throws SaveError: argument for text that is not JSON or
    // of the wrong shape, invalid data "Profil save tidak valid." for a broken profile.
    static LifeSaveProfile ParseProfile(std::string_view json);
    // The format-2 upgrade: keeps the owner and the preferences, drops the rest.
    static void UpgradeProfile(LifeSaveProfile& profile);

    // Reads a life text over a new life, migrates it and validates it; throws SaveError with the
    // message of the first broken rule.
    static RentalGameState Parse(std::string_view json);
    // Parses the profile's life when it holds one, which validates it.
    static void ValidateLife(const LifeSaveProfile& profile);
};

}  // namespace kv
