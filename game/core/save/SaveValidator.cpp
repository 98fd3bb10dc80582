/*
 * Decides whether a profile or a life keeps its rules and throws SaveError of kind InvalidData
 * when it does not. Profiles go through ProfileIsValid and get one general message. Lives go
 * through FirstBrokenRule, which prefers a message tied to a particular rule and falls back to the
 * general one. Nothing is repaired here.
 */
#include "game/core/save/SaveValidator.h"

#include <cmath>

#include "engine/base/Calendar.h"
#include "engine/base/FieldTable.h"
#include "game/core/life/RentalGameState.h"
#include "game/core/save/SaveError.h"

namespace kv {

bool SaveValidator::ValidStat(double value, double maximum) {
    return std::isfinite(value) && value >= 0.0 && value <= maximum;
}

bool SaveValidator::ValidVolume(float volume) {
    // NaN fails both comparisons, so no separate finite check is needed.
    return volume >= 0.0f && volume <= 1.0f;
}

bool SaveValidator::ValidRevision(std::int64_t revision) {
    return revision >= 0 && revision < engine::DateTime::kMaxTicks;
}

bool SaveValidator::ProfileIsValid(const LifeSaveProfile& p) {
    if (p.format != LifeSaveProfile::CurrentFormat)
        return false;
    if (p.historyMissing || p.preferencesMissing)
        return false;
    if (!ValidVolume(p.preferences.effects) || !ValidVolume(p.preferences.music))
        return false;
    if (!ValidRevision(p.lifeRevision) || !ValidRevision(p.progressRevision) ||
        !ValidRevision(p.historyRevision) || !ValidRevision(p.preferencesRevision))
        return false;
    // Equal revisions pass: life 5 with progress 5 is valid, life 5 with progress 4 is not.
    if (p.progressRevision < p.lifeRevision)
        return false;
    // The pending id and amount go together: no id requires an amount of 0, and an id requires an
    // amount above 0.
    return p.pendingId.empty() ? p.pendingAmount == 0 : p.pendingAmount > 0;
}

void SaveValidator::ValidateProfile(const LifeSaveProfile& profile) {
    if (!ProfileIsValid(profile))
        throw SaveError::Invalid(ProfileInvalidMessage);
}

namespace {

// The clock and the rent times, checked before any account is asked about its own times.
bool TimesHold(const RentalGameState& s) {
    engine::DateTime now;
    // The finite check must precede the addition, whose result serves only to prove that the clock
    // still fits a DateTime. The deadline need only be finite, so zero or a negative value passes.
    return std::isfinite(s.gameSeconds) && s.gameSeconds >= 0.0 &&
           RentalGameState::StartDate().TryAddSeconds(s.gameSeconds, now) &&
           std::isfinite(s.nextBill) && s.nextBill > 0.0 && std::isfinite(s.deadline);
}

}  // namespace

// The rules of each field come from the record's table; the rules here span several fields.
bool SaveValidator::CoreRulesHold(const RentalGameState& s) {
    return TimesHold(s) && engine::FieldsHold(s) && s.BatuBacanStateIsValid() &&
           s.BathStateIsValid() && s.RentalCollateralIsValid() && s.RentFieldsAreValid();
}

const char* SaveValidator::FirstBrokenRule(const RentalGameState* state, bool subRecordMissing) {
    if (state == nullptr)
        return LifeInvalidMessage;
    // Asked before the general checks, so that a life breaking several rules reports the specific
    // message.
    if (const char* named = engine::FirstBrokenMessage(*state))
        return named;
    if (subRecordMissing || !CoreRulesHold(*state))
        return LifeInvalidMessage;
    return nullptr;
}

void SaveValidator::Validate(const RentalGameState* state, bool subRecordMissing) {
    if (const char* broken = FirstBrokenRule(state, subRecordMissing))
        throw SaveError::Invalid(broken);
}

void SaveValidator::Validate(const RentalGameState& state) {
    Validate(&state, false);
}

}  // namespace kv
