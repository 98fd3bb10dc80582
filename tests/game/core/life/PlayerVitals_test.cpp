/*
 * Pins the body simulation: how HP, energy, hunger, hydration and stamina change over a span of
 * game time, and when and of what the body dies. Advance must split a span wherever a meter
 * crosses a limit that changes the rates, such as stamina 50 or an empty meter, and it returns the
 * seconds really lived. AdvanceProtected applies only recovery, and ApplyLoss takes one-off
 * losses. Expected values are written as rates per hour, so that each can be checked by hand.
 */
#include "game/core/life/PlayerVitals.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "engine/base/JsonRecord.h"
#include "tests/game/core/life/LifeTestSupport.h"

namespace kv {
namespace {

using test::Hour;
// For spans with few steps; tests that cross several limits allow a wider tolerance for rounding.
constexpr double Eps = 1e-9;

// Sets the five meters directly, in the same order as ExpectMeters takes them, and leaves the
// cause of death empty.
PlayerVitals Body(double hp, double energy, double hunger, double hydration, double stamina) {
    PlayerVitals v;
    v.hp = hp;
    v.energy = energy;
    v.hunger = hunger;
    v.hydration = hydration;
    v.stamina = stamina;
    return v;
}

// A tolerance of 0 demands exact values, which suits fresh or floored meters that no rate has
// touched.
void ExpectMeters(const PlayerVitals& v, double hp, double energy, double hunger, double hydration,
                  double stamina, double tolerance = 1e-6) {
    EXPECT_NEAR(v.hp, hp, tolerance);
    EXPECT_NEAR(v.energy, energy, tolerance);
    EXPECT_NEAR(v.hunger, hunger, tolerance);
    EXPECT_NEAR(v.hydration, hydration, tolerance);
    EXPECT_NEAR(v.stamina, stamina, tolerance);
}

TEST(PlayerVitalsTest, NewBodyIsFullAndAlive) {
    PlayerVitals v;
    ExpectMeters(v, 150, 100, 100, 100, 100, 0);
    EXPECT_TRUE(v.deathCause.empty());
    EXPECT_FALSE(v.IsDead());
    EXPECT_TRUE(v.CanRun());
    EXPECT_EQ(v.LossMultiplier(), 1.0);
    EXPECT_EQ(PlayerVitals::HpRecoveryPerHour, 2.0);
}

TEST(PlayerVitalsTest, IdleHourFromNewLife) {
    PlayerVitals v;
    EXPECT_DOUBLE_EQ(v.Advance(Hour, LifeActivity::Idle, false), Hour);
    // HP would gain 2 in this hour but is already at its maximum of 150, so only the other four
    // meters move.
    ExpectMeters(v, 150, 100 - 100.0 / 24, 100 - 100.0 / 72, 100 - 100.0 / 24, 100 - 100.0 / 24);
    EXPECT_NEAR(v.hydration, 95.833, 1e-3);
    EXPECT_NEAR(v.hunger, 98.611, 1e-3);
}

TEST(PlayerVitalsTest, IdleStaminaStopsAtFiftyAfterTwelveHoursThenFatigueTriples) {
    PlayerVitals v = Body(100, 100, 100, 100, 100);
    // Twelve hours at 100/24 take exactly 50 off stamina. The limit itself still counts as rested,
    // so HP recovers for the whole span: 100 + 12 x 2 = 124.
    v.Advance(12 * Hour, LifeActivity::Idle, false);
    EXPECT_EQ(v.stamina, 50.0);
    ExpectMeters(v, 124, 50, 100 - 12 * 100.0 / 72, 50, 50);

    v.Advance(Hour, LifeActivity::Idle, false);
    // Fatigued now: hunger x3, energy x3, no HP recovery, stamina keeps falling.
    ExpectMeters(v, 124, 50 - 3 * 100.0 / 24, 100 - 12 * 100.0 / 72 - 3 * 100.0 / 72,
                 50 - 100.0 / 24, 50 - 100.0 / 24);
}

TEST(PlayerVitalsTest, RunningWithoutEnergyIsWalking) {
    // With no energy a run must cost the same as a walk: water falls by 100/12 in the hour, not by
    // the 25 that running takes.
    PlayerVitals running = Body(150, 0, 100, 100, 100);
    PlayerVitals walking = running;
    running.Advance(Hour, LifeActivity::Running, false);
    walking.Advance(Hour, LifeActivity::Walking, false);
    EXPECT_NEAR(running.hydration, 100 - 100.0 / 12, Eps);
    EXPECT_EQ(running, walking);
    EXPECT_FALSE(running.CanRun());
}

TEST(PlayerVitalsTest, UndefinedActivityIsIdle) {
    PlayerVitals odd;
    PlayerVitals idle;
    // 42 is none of the activities the tests name, and must fall back to the idle rates rather
    // than to no loss at all.
    odd.Advance(5 * Hour, static_cast<LifeActivity>(42), false);
    idle.Advance(5 * Hour, LifeActivity::Idle, false);
    EXPECT_EQ(odd, idle);
}

TEST(PlayerVitalsTest, ShelteredSleepFromFatigueRecoversInTwoPhases) {
    PlayerVitals v = Body(100, 50, 100, 100, 40);
    // Energy gains 10 an hour from the start, 50 + 40 = 90, while HP waits until stamina is back
    // at 50 and so gains 2 an hour for only 3.2 of the 4 hours. A version that judged fatigue once
    // per call would get both HP and hunger wrong.
    EXPECT_DOUBLE_EQ(v.Advance(4 * Hour, LifeActivity::Sleeping, true), 4 * Hour);
    // 48 minutes at 12.5/h to reach 50 (hunger x3 meanwhile), then 3.2 h on to 90.
    double hunger = 100 - 0.8 * 3 * 100.0 / 72 - 3.2 * 100.0 / 72;
    ExpectMeters(v, 100 + 3.2 * 2, 90, hunger, 100 - 4 * 100.0 / 48, 90);
}

TEST(PlayerVitalsTest, SleepOutsideRestoresStaminaAtHalfRateAndEnergyCaps) {
    PlayerVitals v = Body(150, 95, 100, 100, 60);
    v.Advance(2 * Hour, LifeActivity::Sleeping, false);
    // Outside, stamina gains 6.25 an hour: 60 + 2 x 6.25 = 72.5. Energy would reach 115 and is
    // held at 100.
    EXPECT_NEAR(v.stamina, 72.5, Eps);
    EXPECT_EQ(v.energy, 100.0);
}

TEST(PlayerVitalsTest, DehydratedSleeperRestoresNothing) {
    PlayerVitals sleeper = Body(150, 50, 100, 0, 80);
    // Stamina ends at 67.5, above the fatigue limit, so the only factor in this hour is the 3 for
    // dehydration. Hunger is not subject to it and falls at its plain idle rate.
    sleeper.Advance(Hour, LifeActivity::Sleeping, true);
    // Loses like an idle dehydrated player: stamina -3 x 100/24, energy -3 x 100/24.
    EXPECT_NEAR(sleeper.stamina, 80 - 12.5, Eps);
    EXPECT_NEAR(sleeper.energy, 50 - 12.5, Eps);
    EXPECT_NEAR(sleeper.hunger, 100 - 100.0 / 72, Eps);
    EXPECT_NEAR(sleeper.hp, 150 - 3 * 100.0 / 72, Eps);
}

TEST(PlayerVitalsTest, StarvingBurnsEnergyTwiceAndLosesHp) {
    PlayerVitals v = Body(150, 100, 0, 100, 100);
    v.Advance(Hour, LifeActivity::Walking, false);
    // Walking costs 100/12 energy an hour, doubled by the empty stomach. HP loses 100/72 and gains
    // nothing, although stamina stays above 50.
    EXPECT_NEAR(v.energy, 100 - 2 * 100.0 / 12, Eps);
    EXPECT_NEAR(v.hp, 150 - 100.0 / 72, Eps);
    EXPECT_EQ(v.hunger, 0.0);
}

TEST(PlayerVitalsTest, WorkRatesForTrafficAndPushing) {
    struct Case {
        LifeActivity activity;
        double hydration, hunger, energy, stamina;
    };
    const std::vector<Case> cases = {
        {LifeActivity::TrafficDirecting, 12.5, 5, 7.5, 5},
        {LifeActivity::PushingMotor, 12.5, 8, 15, 8},
        {LifeActivity::Running, 25, 100.0 / 6, 50, 100.0 / 24},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.activity));
        PlayerVitals v;
        // Half an hour takes half of each hourly rate in the table, short enough that no meter
        // crosses a limit: running, the hardest on energy, takes 25 and leaves 75.
        v.Advance(0.5 * Hour, c.activity, false);
        ExpectMeters(v, 150, 100 - c.energy / 2, 100 - c.hunger / 2, 100 - c.hydration / 2,
                     100 - c.stamina / 2);
    }
}

TEST(PlayerVitalsTest, DeathCauseFollowsWhatRanOut) {
    struct Case {
        double hunger, hydration;
        std::string cause;
    };
    const std::vector<Case> cases = {
        {0, 0, "Kelaparan dan dehidrasi"},
        {50, 0, "Dehidrasi"},
        {0, 50, "Kelaparan"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cause);
        // One HP is gone in under an hour, long before a meter that starts at 50 can run out, so
        // the cause names only what was empty at the start.
        PlayerVitals v = Body(1, 100, c.hunger, c.hydration, 100);
        double lived = v.Advance(100 * Hour, LifeActivity::Idle, false);
        EXPECT_LT(lived, 100 * Hour);
        EXPECT_EQ(v.hp, 0.0);
        EXPECT_EQ(v.deathCause, c.cause);
        EXPECT_TRUE(v.IsDead());
    }
}

TEST(PlayerVitalsTest, StarvingAndDehydratedWhileFatigueLosesTwelveAndAHalfHpPerHour) {
    // Two empty meters do not add two HP losses: the base of 100/72 an hour is taken once and
    // multiplied by 3 for dehydration and 3 for fatigue, giving 12.5. So 37.5 HP last exactly
    // three hours.
    PlayerVitals v = Body(37.5, 100, 0, 0, 40);
    double lived = v.Advance(10 * Hour, LifeActivity::Idle, false);
    EXPECT_NEAR(lived, 3 * Hour, 1e-6);
    EXPECT_EQ(v.hp, 0.0);
    EXPECT_EQ(v.deathCause, "Kelaparan dan dehidrasi");
}

TEST(PlayerVitalsTest, MetersHoldTheirValuesAtTheMomentOfDeath) {
    // 12.5 HP at 12.5 an hour end after one of the five hours asked for. The other meters must
    // stop there too, and a dead body must refuse further time.
    PlayerVitals v = Body(12.5, 100, 0, 0, 40);
    double lived = v.Advance(5 * Hour, LifeActivity::Idle, false);
    ASSERT_NEAR(lived, Hour, 1e-6);
    PlayerVitals after = v;
    EXPECT_EQ(v.Advance(Hour, LifeActivity::Idle, false), 0.0);
    EXPECT_EQ(v, after);
    // Stamina fell for exactly the hour lived: 9 x 100/24.
    EXPECT_NEAR(v.stamina, 40 - 9 * 100.0 / 24, 1e-6);
}

TEST(PlayerVitalsTest, IgnoresSpansThatAreNotPositiveFinite) {
    for (double span : {0.0, -5.0, std::nan(""), std::numeric_limits<double>::infinity()}) {
        PlayerVitals v;
        EXPECT_EQ(v.Advance(span, LifeActivity::Running, false), 0.0);
        v.AdvanceProtected(span, LifeActivity::Sleeping, true);
        EXPECT_EQ(v, PlayerVitals());
    }
}

TEST(PlayerVitalsTest, OneLongSpanMatchesManyShortSpans) {
    // A fixed seed gives the same bodies on each run with one standard library, so a failing trial
    // can be repeated.
    std::mt19937 rng(20261101);
    std::uniform_real_distribution<double> meter(0, 100);
    std::uniform_int_distribution<int> activity(0, 5);
    for (int trial = 0; trial < 60; ++trial) {
        SCOPED_TRACE(trial);
        PlayerVitals start = Body(meter(rng) * 1.5, meter(rng), meter(rng), meter(rng), meter(rng));
        // Random meters almost never start exactly on a limit, so some trials are put there by
        // hand: no water, no food, or stamina right at 50, where the rates switch.
        if (trial % 5 == 0)
            start.hydration = 0;
        if (trial % 7 == 0)
            start.hunger = 0;
        if (trial % 3 == 0)
            start.stamina = 50;
        auto act = static_cast<LifeActivity>(activity(rng));
        bool sheltered = trial % 2 == 0;
        double span = 20 * Hour;

        PlayerVitals whole = start;
        double livedWhole = whole.Advance(span, act, sheltered);

        PlayerVitals frames = start;
        double livedFrames = 0;
        std::uniform_real_distribution<double> frame(0.05, 900);
        // Frames run from a twentieth of a second to 15 minutes. The last one is cut to the time
        // left, so that both bodies are offered the same 20 hours, and the loop ends early on
        // death.
        for (double left = span; left > 0 && !frames.IsDead();) {
            double step = std::min(left, frame(rng));
            livedFrames += frames.Advance(step, act, sheltered);
            left -= step;
        }
        // The lived time gets a wider tolerance than the meters, as it is a sum of many steps and,
        // on death, a computed moment.
        EXPECT_NEAR(livedWhole, livedFrames, 1e-4);
        ExpectMeters(frames, whole.hp, whole.energy, whole.hunger, whole.hydration, whole.stamina,
                     1e-6);
        EXPECT_EQ(frames.deathCause, whole.deathCause);
    }
}

TEST(PlayerVitalsTest, ApplyLossScalesByFatigueAndDehydration) {
    struct Case {
        double stamina, hydration;
        double hpTaken, energyTaken, hungerTaken;
    };
    const std::vector<Case> cases = {
        {100, 100, 10, 4, 2},
        {40, 100, 30, 12, 6},
        {100, 0, 30, 12, 2},
        {40, 0, 90, 36, 6},
    };
    // Fatigue triples all three losses, while dehydration triples HP and energy but leaves hunger
    // alone. With both, 10 HP becomes 90 and 4 energy becomes 36, yet 2 hunger only becomes 6.
    for (const Case& c : cases) {
        // The sum of the two inputs differs in each row, so it is enough to identify the row.
        SCOPED_TRACE(c.stamina + c.hydration);
        PlayerVitals v = Body(150, 100, 100, c.hydration, c.stamina);
        v.ApplyLoss(10, 4, 2, "Dipukul");
        EXPECT_NEAR(v.hp, 150 - c.hpTaken, Eps);
        EXPECT_NEAR(v.energy, 100 - c.energyTaken, Eps);
        EXPECT_NEAR(v.hunger, 100 - c.hungerTaken, Eps);
        EXPECT_TRUE(v.deathCause.empty());
        // ScaleLoss must agree with the HP that ApplyLoss really took, because it gives the scaled
        // amount without changing the body.
        EXPECT_NEAR(v.ScaleLoss(10), c.hpTaken, Eps);
    }
}

TEST(PlayerVitalsTest, ApplyLossIgnoresBadAmountsFloorsAtZeroAndKeepsFirstCause) {
    PlayerVitals v;
    // Negative, NaN and infinite amounts each count as no loss. A NaN let through would spoil the
    // meter for good, since arithmetic on it stays NaN.
    v.ApplyLoss(-5, std::nan(""), std::numeric_limits<double>::infinity(), "x");
    EXPECT_EQ(v, PlayerVitals());
    EXPECT_EQ(v.ScaleLoss(-1), 0.0);
    EXPECT_EQ(v.ScaleLoss(std::numeric_limits<double>::infinity()), 0.0);

    v.ApplyLoss(500, 500, 500, "Dikeroyok massa");
    ExpectMeters(v, 0, 0, 0, 100, 100, 0);
    EXPECT_EQ(v.deathCause, "Dikeroyok massa");
    // A blow to a body already dead must not rewrite what killed it.
    v.ApplyLoss(5, 0, 0, "Jatuh");
    EXPECT_EQ(v.deathCause, "Dikeroyok massa");
}

TEST(PlayerVitalsTest, ProtectedSpanDeclinesNothing) {
    struct Case {
        PlayerVitals start;
        LifeActivity activity;
        bool sheltered;
        PlayerVitals expected;
    };
    const std::vector<Case> cases = {
        // Sleeping hydrated: energy +10/h, stamina +12.5/h sheltered, HP +2/h (stamina >= 50
        // after).
        {Body(100, 50, 80, 60, 40), LifeActivity::Sleeping, true, Body(104, 70, 80, 60, 65)},
        {Body(100, 50, 80, 60, 40), LifeActivity::Sleeping, false, Body(104, 70, 80, 60, 52.5)},
        // Awake and rested: only HP recovery.
        {Body(100, 50, 80, 60, 70), LifeActivity::Running, false, Body(104, 50, 80, 60, 70)},
        // Fatigued awake: nothing moves.
        {Body(100, 50, 80, 60, 30), LifeActivity::Walking, false, Body(100, 50, 80, 60, 30)},
        // Dehydrated sleeper restores nothing.
        {Body(100, 50, 80, 0, 70), LifeActivity::Sleeping, true, Body(100, 50, 80, 0, 70)},
        // Caps at the maxima.
        {Body(149, 95, 80, 60, 99), LifeActivity::Sleeping, true, Body(150, 100, 80, 60, 100)},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(i);
        PlayerVitals v = cases[i].start;
        // Unlike Advance, the protected span judges fatigue by the stamina at its end. The first
        // row goes from 40 to 65 and gains HP for both hours, 100 + 4, with no wait for stamina to
        // pass 50.
        v.AdvanceProtected(2 * Hour, cases[i].activity, cases[i].sheltered);
        const PlayerVitals& e = cases[i].expected;
        ExpectMeters(v, e.hp, e.energy, e.hunger, e.hydration, e.stamina, Eps);
    }
}

TEST(PlayerVitalsTest, SpeedMultipliers) {
    struct Case {
        double stamina;
        float speed;
    };
    // From 10 up the speed is 0.5 + stamina/100, reaching full speed at 50; below 10 it drops to a
    // flat 0.5. That makes a step at the limit, from 0.5 at 9.99 to 0.6 at 10.
    for (Case c : std::vector<Case>{
             {0, 0.5f}, {9.99, 0.5f}, {10, 0.6f}, {30, 0.8f}, {50, 1.0f}, {100, 1.0f}}) {
        PlayerVitals v;
        v.stamina = c.stamina;
        EXPECT_NEAR(v.StaminaSpeedMultiplier(), c.speed, 1e-6) << c.stamina;
    }
    PlayerVitals v;
    EXPECT_EQ(v.WalkMultiplier(), 1.0f);
    v.energy = 0;
    EXPECT_EQ(v.WalkMultiplier(), 0.5f);
    // Exhausted takes both no energy and stamina below 50. Here stamina is still 100, so the empty
    // energy only halves the walk.
    EXPECT_FALSE(v.IsExhausted());
    v.stamina = 49;
    EXPECT_TRUE(v.IsExhausted());
}

TEST(PlayerVitalsTest, JsonRoundTripKeepsKeysInOrderAndValuesExactly) {
    // Values that short decimal output would change: 0.1 + 0.2 is not 0.3, a third has no end, and
    // 5e-324 is the smallest double above zero.
    PlayerVitals v = Body(0.1 + 0.2, 1.0 / 3, 99.99999999999, 5e-324, 50);
    v.deathCause = "Kelaparan";
    engine::Json j = v;
    std::vector<std::string> keys;
    for (auto it = j.begin(); it != j.end(); ++it)
        keys.push_back(it.key());
    EXPECT_EQ(keys, (std::vector<std::string>{"hp", "energy", "hunger", "hydration", "stamina",
                                              "deathCause"}));
    PlayerVitals back = engine::Json::parse(j.dump()).get<PlayerVitals>();
    EXPECT_EQ(back, v);

    // A key that is absent keeps the value of a new body and an unknown key is ignored, but a
    // value of the wrong type throws instead of being replaced.
    PlayerVitals partial = engine::Json::parse(R"({"hp": 20, "other": 1})").get<PlayerVitals>();
    EXPECT_EQ(partial.hp, 20.0);
    EXPECT_EQ(partial.stamina, 100.0);
    EXPECT_THROW(engine::Json::parse(R"({"hp": "x"})").get<PlayerVitals>(), engine::JsonShapeError);
}

}  // namespace
}  // namespace kv
