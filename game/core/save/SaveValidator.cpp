#include "game/core/save/SaveValidator.h"

#include <cmath>

#include "engine/base/Calendar.h"
#include "game/core/life/RentalGameState.h"
#include "game/core/save/SaveError.h"

namespace kv {

bool SaveValidator::ValidStat(double value, double maximum) {
    return std::isfinite(value) && value >= 0.0 && value <= maximum;
}

bool SaveValidator::ValidVolume(float volume) {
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
    if (p.progressRevision < p.lifeRevision)
        return false;
    return p.pendingId.empty() ? p.pendingAmount == 0 : p.pendingAmount > 0;
}

void SaveValidator::ValidateProfile(const LifeSaveProfile& profile) {
    if (!ProfileIsValid(profile))
        throw SaveError::Invalid(ProfileInvalidMessage);
}

namespace {

bool MetersHold(const PlayerVitals& v) {
    return SaveValidator::ValidStat(v.hp, PlayerVitals::MaxHp) &&
           SaveValidator::ValidStat(v.energy, PlayerVitals::MaxMeter) &&
           SaveValidator::ValidStat(v.hunger, PlayerVitals::MaxMeter) &&
           SaveValidator::ValidStat(v.hydration, PlayerVitals::MaxMeter) &&
           SaveValidator::ValidStat(v.stamina, PlayerVitals::MaxMeter);
}

// The clock and the rent times, checked before any account is asked about its own times.
bool TimesHold(const RentalGameState& s) {
    engine::DateTime now;
    return std::isfinite(s.gameSeconds) && s.gameSeconds >= 0.0 &&
           RentalGameState::StartDate().TryAddSeconds(s.gameSeconds, now) &&
           std::isfinite(s.nextBill) && s.nextBill > 0.0 && std::isfinite(s.deadline);
}

bool PhaseIsDefined(RentalPhase phase) {
    const auto raw = static_cast<std::int32_t>(phase);
    return raw >= static_cast<std::int32_t>(RentalPhase::FirstDemand) &&
           raw <= static_cast<std::int32_t>(RentalPhase::Unrented);
}

}  // namespace

bool SaveValidator::CoreRulesHold(const RentalGameState& s) {
    return s.version == 1 && MetersHold(s.vitals) && TimesHold(s) && PhaseIsDefined(s.phase) &&
           s.money >= 0 && s.debt >= 0 && s.phoneDebt >= 0 && s.scavenging.IsValid() &&
           s.warteg.IsValid() && s.padang.IsValid() && s.workshop.IsValid() &&
           s.kelontong.IsValid() && s.cigarettes.IsValid() && s.inventory.IsValid() &&
           s.phoneCredit.IsValidAt(s.gameSeconds) && s.phoneMobileData.IsValid() &&
           s.phoneBattery.IsValid() && s.showroom.IsValidAt(s.gameSeconds) &&
           s.ojolOrder.IsValid() && s.BatuBacanStateIsValid() && s.BathStateIsValid() &&
           s.RentalCollateralIsValid();
}

const char* SaveValidator::FirstBrokenRule(const RentalGameState* state, bool subRecordMissing) {
    if (state == nullptr)
        return LifeInvalidMessage;
    const RentalGameState& s = *state;
    if (!s.kitchen.IsValid())
        return KitchenInvalidMessage;
    if (!s.fuelCredit.IsValid() || s.fuelCredit.debt > MaxFuelCreditDebt)
        return FuelCreditInvalidMessage;
    if (!s.highwayWarteg.IsValid())
        return HighwayWartegInvalidMessage;
    if (!s.derodeWarteg.IsValid() || s.derodeWarteg.debt != 0)
        return DerodeWartegInvalidMessage;
    if (!s.pinjol.IsValid())
        return PinjolInvalidMessage;
    if (!s.residentialWarteg.IsValid())
        return ResidentialWartegInvalidMessage;
    if (subRecordMissing || !CoreRulesHold(s))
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
