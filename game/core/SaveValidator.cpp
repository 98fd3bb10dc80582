/*
 * Checks saved values against fixed ranges and against each other. ProfileIsValid gives a plain
 * answer, and ValidateProfile turns a negative one into an exception.
 */
#include "game/core/SaveValidator.h"

#include <cmath>

#include "engine/base/Calendar.h"
#include "game/core/SaveError.h"

namespace kv {

bool SaveValidator::ValidStat(double value, double maximum) {
    return std::isfinite(value) && value >= 0.0 && value <= maximum;
}

// NaN fails both comparisons, so it is rejected without a separate test.
bool SaveValidator::ValidVolume(float volume) { return volume >= 0.0f && volume <= 1.0f; }

bool SaveValidator::ValidRevision(std::int64_t revision) {
    // The strict upper limit leaves room to add one without passing kMaxTicks.
    return revision >= 0 && revision < engine::DateTime::kMaxTicks;
}

bool SaveValidator::ProfileIsValid(const LifeSaveProfile& p) {
    if (p.format != LifeSaveProfile::CurrentFormat) return false;
    if (p.historyMissing || p.preferencesMissing) return false;
    if (!ValidVolume(p.preferences.effects) || !ValidVolume(p.preferences.music)) return false;
    if (!ValidRevision(p.lifeRevision) || !ValidRevision(p.progressRevision) ||
        !ValidRevision(p.historyRevision) || !ValidRevision(p.preferencesRevision))
        return false;
    if (p.progressRevision < p.lifeRevision) return false;
    // Id and amount go together: an empty id needs amount 0, and a set id needs at least something
    // above 0.
    return p.pendingId.empty() ? p.pendingAmount == 0 : p.pendingAmount > 0;
}

void SaveValidator::ValidateProfile(const LifeSaveProfile& profile) {
    if (!ProfileIsValid(profile)) throw SaveError::Invalid(ProfileInvalidMessage);
}

}  // namespace kv
