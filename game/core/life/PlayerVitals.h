#pragma once
// The player's body: five meters that fall with game time and activity, recover by sleep,
// and end the life when health reaches 0.
//
// Advance is exact over any span: it steps from event to event (a meter reaching 0, stamina
// crossing 50) instead of sampling, so a whole night computed in one call matches the same
// hours lived frame by frame.

#include <string>

#include "engine/base/FieldTable.h"
#include "game/core/life/LifeActivity.h"

namespace kv {

class PlayerVitals {
public:
    static constexpr double MaxHp = 150.0;
    static constexpr double MaxMeter = 100.0;
    // HP regained per game hour while fed, hydrated, rested and not exhausted.
    static constexpr double HpRecoveryPerHour = 2.0;
    static constexpr double FatigueThreshold = 50.0;

    double hp = MaxHp;
    double energy = MaxMeter;
    double hunger = MaxMeter;     // 100 = fed
    double hydration = MaxMeter;  // 100 = fully hydrated
    double stamina = MaxMeter;
    std::string deathCause;

    bool IsDead() const { return hp <= 0.0; }
    bool CanRun() const { return hp > 0.0 && energy > 0.0; }
    bool IsExhausted() const { return stamina < FatigueThreshold && energy <= 0.0; }

    // 3 while fatigued (stamina below 50), else 1.
    double HungerLossMultiplier() const;
    // 3 while dehydrated (hydration at 0), else 1.
    double DehydrationMultiplier() const;
    double LossMultiplier() const { return HungerLossMultiplier() * DehydrationMultiplier(); }

    float StaminaSpeedMultiplier() const;
    float WalkMultiplier() const { return energy <= 0.0 ? 0.5f : 1.0f; }

    // A positive finite cost scaled by fatigue and dehydration; 0 for anything else.
    double ScaleLoss(double amount) const;

    // One-off damage. HP and energy are scaled by both factors, hunger by fatigue only. The first
    // death cause recorded stays.
    void ApplyLoss(double hpLoss, double energyLoss, double hungerLoss, const std::string& cause);

    // Lives `seconds` game seconds; returns the seconds actually lived (less when HP reached 0,
    // with the meters left as they were at that moment).
    double Advance(double seconds, LifeActivity activity, bool sheltered);

    // Lives a span under the charm: nothing declines, sleep and HP recovery still work.
    void AdvanceProtected(double seconds, LifeActivity activity, bool sheltered);

    bool operator==(const PlayerVitals&) const = default;
};

constexpr auto Fields(engine::RecordOf<PlayerVitals>) {
    using V = PlayerVitals;
    return engine::FieldList(
        engine::Field{"hp", &V::hp}.Check(engine::InRange{0.0, V::MaxHp}),
        engine::Field{"energy", &V::energy}.Check(engine::InRange{0.0, V::MaxMeter}),
        engine::Field{"hunger", &V::hunger}.Check(engine::InRange{0.0, V::MaxMeter}),
        engine::Field{"hydration", &V::hydration}.Check(engine::InRange{0.0, V::MaxMeter}),
        engine::Field{"stamina", &V::stamina}.Check(engine::InRange{0.0, V::MaxMeter}),
        engine::Field{"deathCause", &V::deathCause});
}

}  // namespace kv
