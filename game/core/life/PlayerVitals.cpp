/*
 * Moves the body's meters through time and applies one-off losses. Advance splits a span into
 * steps: RatesFor picks constant rates from the present meters, EventsFor finds when a meter next
 * reaches a point that changes those rates, and ApplyStep lives up to that moment. This makes a
 * long span come out like many short ones, apart from rounding. AdvanceProtected is the separate
 * path that only adds to meters, and ApplyLoss handles sudden costs under the same fatigue and
 * dehydration factors.
 */
#include "game/core/life/PlayerVitals.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace kv {
namespace {

constexpr double SecondsPerHour = 3600.0;
constexpr double Infinity = std::numeric_limits<double>::infinity();

// NaN fails the comparison and infinity the second test, so neither can reach a meter.
bool PositiveFinite(double value) {
    return value > 0.0 && std::isfinite(value);
}

// Rates of one step, all per game hour. Chosen from the meters at the start of the step and
// constant until the next event.
struct StepRates {
    double stamina = 0;    // c: signed
    double hydration = 0;  // h: loss
    double hunger = 0;     // f: loss
    double energy = 0;     // g: loss, or gain while restoring
    double hpLoss = 0;     // l
    double hpGain = 0;     // r
    bool restoring = false;
};

// Running on empty energy is lived as walking, which also lowers the hydration and hunger rates.
LifeActivity EffectiveActivity(LifeActivity activity, double energy) {
    if (!IsDefinedActivity(activity))
        return LifeActivity::Idle;
    if (activity == LifeActivity::Running && energy <= 0.0)
        return LifeActivity::Walking;
    return activity;
}

double StaminaBase(LifeActivity activity) {
    switch (activity) {
        case LifeActivity::TrafficDirecting:
            return 5.0;
        case LifeActivity::PushingMotor:
            return 8.0;
        default:
            return 100.0 / 24.0;
    }
}

struct ActivityLosses {
    double hydration;
    double hunger;  // before the fatigue factor
    double energy;  // before the combined factor
};

// A fraction reads as a full meter over the hours it lasts: walking empties hydration in 12 hours
// and hunger in 24, before any factor.
ActivityLosses LossesFor(LifeActivity activity) {
    switch (activity) {
        case LifeActivity::Walking:
            return {100.0 / 12.0, 100.0 / 24.0, 100.0 / 12.0};
        case LifeActivity::Running:
            return {100.0 / 4.0, 100.0 / 6.0, 100.0 / 2.0};
        case LifeActivity::Sleeping:
            return {100.0 / 48.0, 100.0 / 72.0, 100.0 / 24.0};
        case LifeActivity::TrafficDirecting:
            return {12.5, 5.0, 7.5};
        case LifeActivity::PushingMotor:
            return {12.5, 8.0, 15.0};
        default:
            return {100.0 / 24.0, 100.0 / 72.0, 100.0 / 24.0};
    }
}

StepRates RatesFor(const PlayerVitals& v, LifeActivity requested, bool sheltered) {
    StepRates rates;
    LifeActivity activity = EffectiveActivity(requested, v.energy);
    double a = v.hydration <= 0.0 ? 3.0 : 1.0;
    bool hydrated = v.hydration > 0.0;
    rates.restoring = activity == LifeActivity::Sleeping && hydrated;

    double base = StaminaBase(activity);
    rates.stamina = rates.restoring ? (sheltered ? 12.5 : 6.25) : -base * a;
    // On the threshold itself the direction decides. ApplyStep lands stamina exactly there, and
    // EventsFor reports no further crossing from that point, so a falling meter must count as
    // fatigued now or the rest of the span would run at the rested rates.
    bool fatigued = v.stamina < PlayerVitals::FatigueThreshold ||
                    (v.stamina == PlayerVitals::FatigueThreshold && rates.stamina < 0.0);
    double d = fatigued ? 3.0 : 1.0;
    double e = a * d;
    // Fatigue speeds up the stamina drain only without hydration: walking then costs 100/24 * 9 =
    // 37.5 per hour, against 100/24 when hydrated.
    if (!hydrated)
        rates.stamina = -base * e;

    ActivityLosses losses = LossesFor(activity);
    bool starving = v.hunger <= 0.0;
    rates.hydration = losses.hydration;
    rates.hunger = d * losses.hunger;
    if (rates.restoring) {
        rates.energy = 10.0;
    } else {
        rates.energy = e * losses.energy * (starving ? 2.0 : 1.0);
    }
    // Hunger and thirst together do not add up; either one opens the same loss. Starving alone
    // costs about 1.39 HP per hour, dehydrated and fatigued 12.5.
    if (starving || !hydrated)
        rates.hpLoss = e * 100.0 / 72.0;
    // Excludes every case that sets hpLoss, so a step never has both. Sleep that restores energy
    // may heal even from zero energy.
    if (d == 1.0 && hydrated && !starving && (v.energy > 0.0 || rates.restoring))
        rates.hpGain = PlayerVitals::HpRecoveryPerHour;
    return rates;
}

// Seconds until a meter falling at `perHour` from `value` reaches `target`.
double SecondsUntil(double distance, double perHour) {
    // A meter already at its target yields no event; otherwise an empty one would give steps of
    // zero seconds and Advance would never finish.
    if (!(distance > 0.0) || !(perHour > 0.0))
        return Infinity;
    return distance / perHour * SecondsPerHour;
}

struct StepEvents {
    double hydration = Infinity;
    double hunger = Infinity;
    double energy = Infinity;
    double hp = Infinity;
    double stamina = Infinity;

    double Earliest() const { return std::min({hydration, hunger, energy, hp, stamina}); }
};

StepEvents EventsFor(const PlayerVitals& v, const StepRates& r) {
    StepEvents ev;
    ev.hydration = SecondsUntil(v.hydration, r.hydration);
    ev.hunger = SecondsUntil(v.hunger, r.hunger);
    // While restoring, the energy rate is a gain and must not be read as a fall to zero.
    if (!r.restoring)
        ev.energy = SecondsUntil(v.energy, r.energy);
    if (r.hpLoss > 0.0)
        ev.hp = SecondsUntil(v.hp, r.hpLoss);
    const double mark = PlayerVitals::FatigueThreshold;
    if (v.stamina < mark && r.stamina > 0.0)
        ev.stamina = SecondsUntil(mark - v.stamina, r.stamina);
    if (v.stamina > mark && r.stamina < 0.0)
        ev.stamina = SecondsUntil(v.stamina - mark, -r.stamina);
    return ev;
}

// A meter that reached its event is set to exactly zero, since a rounding remainder would keep the
// next RatesFor from seeing it as empty.
double Fall(double value, double perHour, double hours, bool reached) {
    if (reached)
        return 0.0;
    return std::max(0.0, value - perHour * hours);
}

const char* StarvationCause(const PlayerVitals& v) {
    if (v.hunger <= 0.0 && v.hydration <= 0.0)
        return "Kelaparan dan dehidrasi";
    if (v.hydration <= 0.0)
        return "Dehidrasi";
    return "Kelaparan";
}

// Lives one step of `dt` seconds at fixed rates; `ev` tells which meters reach their event.
void ApplyStep(PlayerVitals& v, const StepRates& r, const StepEvents& ev, double dt) {
    double hours = dt / SecondsPerHour;
    v.hydration = Fall(v.hydration, r.hydration, hours, ev.hydration <= dt);
    v.hunger = Fall(v.hunger, r.hunger, hours, ev.hunger <= dt);
    if (r.restoring) {
        v.energy = std::min(PlayerVitals::MaxMeter, v.energy + r.energy * hours);
    } else {
        v.energy = Fall(v.energy, r.energy, hours, ev.energy <= dt);
    }
    if (ev.hp <= dt) {
        v.hp = 0.0;
    } else {
        v.hp = std::min(PlayerVitals::MaxHp, std::max(0.0, v.hp + (r.hpGain - r.hpLoss) * hours));
    }
    // Runs after hydration and hunger have moved, so the cause reflects meters emptied in this
    // very step. A cause already recorded is kept.
    if (v.hp <= 0.0 && v.deathCause.empty())
        v.deathCause = StarvationCause(v);
    // Landing exactly on the threshold is what the equality test in RatesFor relies on.
    if (ev.stamina <= dt) {
        v.stamina = PlayerVitals::FatigueThreshold;
    } else {
        v.stamina = std::clamp(v.stamina + r.stamina * hours, 0.0, PlayerVitals::MaxMeter);
    }
}

}  // namespace

double PlayerVitals::HungerLossMultiplier() const {
    return stamina < FatigueThreshold ? 3.0 : 1.0;
}

double PlayerVitals::DehydrationMultiplier() const {
    return hydration <= 0.0 ? 3.0 : 1.0;
}

float PlayerVitals::StaminaSpeedMultiplier() const {
    if (stamina < 10.0)
        return 0.5f;
    // Falls in a line from the threshold: stamina 30 gives 0.8 and 10 gives 0.6, then the speed
    // drops to 0.5 below 10.
    if (stamina < FatigueThreshold)
        return static_cast<float>(1.0 - 0.01 * (50.0 - stamina));
    return 1.0f;
}

double PlayerVitals::ScaleLoss(double amount) const {
    return PositiveFinite(amount) ? amount * LossMultiplier() : 0.0;
}

// Hunger takes the fatigue factor alone, the others both. Fatigued and dehydrated, a loss of 2
// costs 18 HP or energy but 6 hunger. The given cause is stored only if this loss empties HP and
// none is recorded yet.
void PlayerVitals::ApplyLoss(double hpLoss, double energyLoss, double hungerLoss,
                             const std::string& cause) {
    const double d = HungerLossMultiplier();
    const double a = DehydrationMultiplier();
    if (PositiveFinite(hpLoss)) {
        hp = std::max(0.0, hp - hpLoss * d * a);
        if (hp <= 0.0 && deathCause.empty())
            deathCause = cause;
    }
    if (PositiveFinite(energyLoss))
        energy = std::max(0.0, energy - energyLoss * d * a);
    if (PositiveFinite(hungerLoss))
        hunger = std::max(0.0, hunger - hungerLoss * d);
}

// Returns the seconds actually lived, which is less than asked when HP runs out on the way, and 0
// for a dead player or an unusable span.
double PlayerVitals::Advance(double seconds, LifeActivity activity, bool sheltered) {
    if (!PositiveFinite(seconds) || hp <= 0.0)
        return 0.0;
    double remaining = seconds;
    while (remaining > 0.0 && hp > 0.0) {
        StepRates rates = RatesFor(*this, activity, sheltered);
        StepEvents events = EventsFor(*this, rates);
        // Asleep under shelter with stamina 40, 12.5 per hour reaches 50 after 2880 seconds; of an
        // hour's sleep the last 720 seconds then run without the fatigue factor, if no other event
        // comes first.
        double dt = std::min(remaining, events.Earliest());
        ApplyStep(*this, rates, events, dt);
        remaining = dt >= remaining ? 0.0 : remaining - dt;
    }
    return seconds - remaining;
}

// Lives the span in one piece without lowering a meter, so it needs no events.
void PlayerVitals::AdvanceProtected(double seconds, LifeActivity activity, bool sheltered) {
    if (!PositiveFinite(seconds) || hp <= 0.0)
        return;
    double hours = seconds / SecondsPerHour;
    if (activity == LifeActivity::Sleeping && hydration > 0.0) {
        energy = std::min(MaxMeter, energy + 10.0 * hours);
        stamina = std::min(MaxMeter, stamina + hours * (sheltered ? 12.5 : 6.25));
    }
    // Tested after the sleep gains, so an hour of sheltered sleep that lifts stamina from 40 to
    // 52.5 earns HP for the whole hour.
    if (energy > 0.0 && hunger > 0.0 && hydration > 0.0 && stamina >= FatigueThreshold)
        hp = std::min(MaxHp, hp + HpRecoveryPerHour * hours);
}

}  // namespace kv
