/*
 * Checks the rules and saved state of the workshop jobs without any window. A day's refresh rolls
 * a pool of one to three jobs from the day alone; a tyre job then runs through FindLeak, Sand,
 * Patch and Pump to Success or Failed, and moves made in the wrong stage are refused. The
 * carburettor and engine jobs stay in FindLeak while they run and count their progress in
 * repairStep. IsValid ties these fields together, so a change to one rule usually has to be
 * matched there. Debt is capped early enough that later charges still fit in 32 bits.
 */
#include "game/motorbike_work/WorkshopAccount.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/base/JsonRecord.h"
#include "engine/base/Random.h"
#include "tests/game/phone/JsonKeys.h"

namespace kv {
namespace {

constexpr double kDay = 86'400.0;
// Game seconds at midnight starting the given game day (day 2 starts 16 hours in).
double DayStart(int day) {
    // Second 0 is 08:00 on day 1, which puts the first midnight at 57'600. For day 1 the formula
    // gives -28'800, a moment before the game's start.
    return 57'600.0 + (day - 2) * kDay;
}

TEST(WorkshopAccountTest, JobTable) {
    struct Row {
        WorkshopJob kind;
        const char* name;
        std::int32_t wage, energy, hunger, required;
    };
    // The last two rows use values outside the enum: they get the engine job's name and figures.
    // Required energy is a separate threshold, higher than what the job costs, such as 15 needed
    // against 10 spent for a tyre.
    const Row rows[] = {
        {WorkshopJob::Tire, "Tambal ban", 15'000, 10, 6, 15},
        {WorkshopJob::Carburetor, "Benerin karbu", 30'000, 18, 10, 25},
        {WorkshopJob::Engine, "Bongkar mesin", 60'000, 30, 20, 40},
        {static_cast<WorkshopJob>(7), "Bongkar mesin", 60'000, 30, 20, 40},
        {static_cast<WorkshopJob>(-1), "Bongkar mesin", 60'000, 30, 20, 40},
    };
    for (const Row& row : rows) {
        EXPECT_STREQ(WorkshopAccount::JobName(row.kind), row.name);
        EXPECT_EQ(WorkshopAccount::JobWage(row.kind), row.wage);
        EXPECT_EQ(WorkshopAccount::JobEnergy(row.kind), row.energy);
        EXPECT_EQ(WorkshopAccount::JobHunger(row.kind), row.hunger);
        EXPECT_EQ(WorkshopAccount::RequiredEnergy(row.kind), row.required);
    }
}

TEST(WorkshopAccountTest, GameDayChangesAtMidnight) {
    // The pairs sit on both sides of a midnight: 57'599 is still day 1 and 57'600 is day 2, which
    // then lasts until one second before the next midnight.
    const std::pair<double, std::int32_t> rows[] = {
        {0.0, 1}, {57'599.0, 1}, {57'600.0, 2}, {57'600.0 + kDay - 1, 2}, {DayStart(31), 31}};
    for (const auto& [seconds, day] : rows)
        EXPECT_EQ(WorkshopAccount::GameDay(seconds), day);
}

TEST(WorkshopAccountTest, SeededGeneratorGivesTheFirstDaysRolls) {
    // These draws have to come in this order, since each one moves the generator on. The pool's
    // rolls are part of the game's behaviour, so a generator with other output would change which
    // jobs a given day offers.
    engine::SubtractiveRandom random(112'648);
    EXPECT_EQ(random.Next(1, 4), 3);
    EXPECT_EQ(random.Next(100), 83);
    EXPECT_EQ(random.Next(100), 36);
    EXPECT_EQ(random.Next(100), 47);
}

TEST(WorkshopAccountTest, DailyPoolFromFixedSeeds) {
    struct Row {
        int day;
        std::int32_t tire, carburetor, engine;
    };
    // Day 1 holds 2 + 1 + 0 = 3 jobs and day 3 a single tyre job. These are fixed results: they
    // shift if the seed, the order of the draws or the split between kinds is altered.
    const Row rows[] = {{1, 2, 1, 0}, {3, 1, 0, 0}};
    for (const Row& row : rows) {
        WorkshopAccount workshop;
        // Day 1 is asked for at second 0 because DayStart(1) would be negative. The refresh
        // reports true here as the account has not yet seen that day.
        ASSERT_TRUE(workshop.RefreshDayAt(row.day == 1 ? 0.0 : DayStart(row.day)));
        EXPECT_EQ(workshop.availabilityDay, row.day);
        EXPECT_EQ(workshop.tireJobs, row.tire) << row.day;
        EXPECT_EQ(workshop.carburetorJobs, row.carburetor) << row.day;
        EXPECT_EQ(workshop.engineJobs, row.engine) << row.day;
    }
}

TEST(WorkshopAccountTest, PoolIsTheSameForADayAndKeptWithinIt) {
    for (int day = 1; day <= 60; ++day) {
        WorkshopAccount first, second;
        first.RefreshDayAt(DayStart(day));
        // The last second of the same day must give an equal account, so the roll cannot depend on
        // the hour at which the player turns up.
        second.RefreshDayAt(DayStart(day) + kDay - 1);
        EXPECT_EQ(first, second) << day;
        EXPECT_GE(first.JobCount(), 1);
        EXPECT_LE(first.JobCount(), 3);
        EXPECT_TRUE(first.IsValid());
    }
    WorkshopAccount workshop;
    ASSERT_TRUE(workshop.RefreshDayAt(0.0));
    workshop.tireJobs = 0;  // a job taken today
    // A second refresh within the day returns false and leaves the pool alone. Otherwise a job
    // already taken would come back each time the workshop is opened.
    EXPECT_FALSE(workshop.RefreshDayAt(1'000.0));
    EXPECT_EQ(workshop.tireJobs, 0);
    EXPECT_TRUE(workshop.JobNoticeUnread());
    workshop.ReadJobNotice();
    EXPECT_FALSE(workshop.JobNoticeUnread());
    // Reading the notice counts for that day's pool, so a new day makes it unread again without a
    // separate reset.
    ASSERT_TRUE(workshop.RefreshDayAt(DayStart(2)));
    EXPECT_TRUE(workshop.JobNoticeUnread());
}

TEST(WorkshopAccountTest, RefreshKeepsTheJobUnderWay) {
    WorkshopAccount workshop;
    workshop.job = WorkshopJob::Engine;
    workshop.stage = TireJobStage::FindLeak;
    workshop.repairStep = 1;
    workshop.engineGears.slots = {0, 1, -1, -1};
    WorkshopAccount before = workshop;
    ASSERT_TRUE(workshop.RefreshDayAt(DayStart(5)));
    // The four pool fields are copied over from the refreshed account, so the comparison covers
    // what is left: job, stage, step and the half-filled gear board must be untouched.
    before.availabilityDay = workshop.availabilityDay;
    before.tireJobs = workshop.tireJobs;
    before.carburetorJobs = workshop.carburetorJobs;
    before.engineJobs = workshop.engineJobs;
    EXPECT_EQ(workshop, before);
}

TEST(WorkshopAccountTest, StageQueries) {
    for (int stage = 0; stage <= 6; ++stage) {
        WorkshopAccount workshop;
        workshop.stage = static_cast<TireJobStage>(stage);
        // Stages 1 to 4 are work under way and 5 and 6 are results; 0 is neither, so Active and
        // Result are not opposites of each other.
        EXPECT_EQ(workshop.Active(), stage >= 1 && stage <= 4) << stage;
        EXPECT_EQ(workshop.Result(), stage >= 5) << stage;
    }
    WorkshopAccount workshop;
    // Stage FindLeak with repairStep 1 is the hands-on part of both other trades; the job kind
    // decides whether it means the jet or the gears.
    workshop.stage = TireJobStage::FindLeak;
    workshop.repairStep = 1;
    workshop.job = WorkshopJob::Carburetor;
    EXPECT_TRUE(workshop.CleaningCarb());
    EXPECT_FALSE(workshop.ArrangingEngine());
    workshop.job = WorkshopJob::Engine;
    EXPECT_TRUE(workshop.ArrangingEngine());
    workshop.tireJobs = 1;
    workshop.carburetorJobs = 0;
    workshop.engineJobs = 2;
    EXPECT_EQ(workshop.Remaining(WorkshopJob::Tire), 1);
    EXPECT_EQ(workshop.Remaining(WorkshopJob::Carburetor), 0);
    // An undefined kind falls to the engine count, in line with the job table's fallback.
    EXPECT_EQ(workshop.Remaining(static_cast<WorkshopJob>(9)), 2);
}

TEST(WorkshopAccountTest, WrapFoldsDegrees) {
    // Results lie from 0 up to but not including 360. Several turns fold at once, as in 725 - 720
    // = 5, and negative input comes back from the top, as in -90 + 360 = 270.
    const std::pair<float, float> rows[] = {{0, 0},     {359.5f, 359.5f}, {360, 0},  {725, 5},
                                            {-90, 270}, {-720, 0},        {-0.0f, 0}};
    for (const auto& [in, out] : rows)
        EXPECT_FLOAT_EQ(WorkshopAccount::Wrap(in), out) << in;
}

TEST(WorkshopAccountTest, AcknowledgeClearsAFinishedJobButKeepsTheGears) {
    WorkshopAccount workshop;
    workshop.job = WorkshopJob::Carburetor;
    workshop.stage = TireJobStage::Failed;
    workshop.repairStep = 1;
    workshop.wireStrain = 1.0f;
    workshop.wireAlignment = 0.45f;
    workshop.wireSnagged = true;
    workshop.debt = 20'000;
    workshop.engineGears.slots = {3, -1, -1, -1};
    workshop.Acknowledge();
    // The job, its stage and the wire fields return to their defaults, while the debt stays owed
    // and the gears stay as they were laid.
    WorkshopAccount expected;
    expected.debt = 20'000;
    expected.engineGears.slots = {3, -1, -1, -1};
    EXPECT_EQ(workshop, expected);

    WorkshopAccount running;
    running.stage = TireJobStage::Sand;
    running.angle = 10.0f;
    const WorkshopAccount before = running;
    running.Acknowledge();  // only a result is acknowledged
    EXPECT_EQ(running, before);
}

TEST(WorkshopAccountTest, SaveCheck) {
    using S = TireJobStage;
    using J = WorkshopJob;
    struct Row {
        const char* what;
        void (*change)(WorkshopAccount&);
        bool valid;
    };
    // Each row alters a fresh account, which is valid by itself, so a failing row points at the
    // rule it names. The lambdas capture nothing and can therefore be stored as plain function
    // pointers.
    const Row rows[] = {
        {"new", [](WorkshopAccount&) {}, true},
        {"gears invalid",
         [](WorkshopAccount& w) {
             // Gear 0 sits in two slots at once. -1 marks an empty slot and may repeat.
             w.engineGears.slots = {0, 0, -1, -1};
         },
         false},
        {"alignment -1", [](WorkshopAccount& w) { w.wireAlignment = -1.0f; }, true},
        {"alignment past 1", [](WorkshopAccount& w) { w.wireAlignment = 1.01f; }, false},
        {"depth NaN",
         [](WorkshopAccount& w) { w.wireDepth = std::numeric_limits<float>::quiet_NaN(); }, false},
        {"strain above 1", [](WorkshopAccount& w) { w.wireStrain = 1.5f; }, false},
        {"retreat negative", [](WorkshopAccount& w) { w.wireRetreat = -0.1f; }, false},
        {"cleaned above 1", [](WorkshopAccount& w) { w.carbCleaned = 1.1f; }, false},
        {"phase 6.283", [](WorkshopAccount& w) { w.carbPhase = 6.283f; }, true},
        {"phase 6.284", [](WorkshopAccount& w) { w.carbPhase = 6.284f; }, false},
        {"negative day", [](WorkshopAccount& w) { w.availabilityDay = -1; }, false},
        {"four tyre jobs", [](WorkshopAccount& w) { w.tireJobs = 4; }, false},
        {"sum of four",
         [](WorkshopAccount& w) {
             // Both counts are fine alone, but 2 + 2 = 4 is more than the three jobs a day can
             // hold.
             w.tireJobs = 2;
             w.engineJobs = 2;
         },
         false},
        {"negative count", [](WorkshopAccount& w) { w.carburetorJobs = -1; }, false},
        {"undefined job", [](WorkshopAccount& w) { w.job = static_cast<J>(3); }, false},
        {"step 4",
         [](WorkshopAccount& w) {
             w.job = J::Engine;
             w.repairStep = 4;
         },
         false},
        {"tyre with a step", [](WorkshopAccount& w) { w.repairStep = 1; }, false},
        {"engine idle at 3",
         [](WorkshopAccount& w) {
             w.job = J::Engine;
             w.repairStep = 3;
         },
         true},
        {"engine running at 2",
         [](WorkshopAccount& w) {
             // A running engine job may stand at step 2 at the latest. Step 3 means the work is
             // finished, so it goes with Success or, as the row above shows, with Idle.
             w.job = J::Engine;
             w.stage = S::FindLeak;
             w.repairStep = 2;
         },
         true},
        {"engine running at 3",
         [](WorkshopAccount& w) {
             w.job = J::Engine;
             w.stage = S::FindLeak;
             w.repairStep = 3;
         },
         false},
        {"engine done",
         [](WorkshopAccount& w) {
             // Success needs a pressure of at least 70 even for an engine, which has no pump. Code
             // that finishes such a job must set it, or the save is refused; the row with 69 holds
             // that line.
             w.job = J::Engine;
             w.stage = S::Success;
             w.repairStep = 3;
             w.pressure = 70;
         },
         true},
        {"engine done at 2",
         [](WorkshopAccount& w) {
             w.job = J::Engine;
             w.stage = S::Success;
             w.repairStep = 2;
             w.pressure = 70;
         },
         false},
        {"success with 69",
         [](WorkshopAccount& w) {
             w.job = J::Engine;
             w.stage = S::Success;
             w.repairStep = 3;
             w.pressure = 69;
         },
         false},
        {"broken jet",
         [](WorkshopAccount& w) {
             // A carburettor job fails in one way, with the jet strained to exactly 1. At 0.99 it
             // could not have broken yet, and an engine job cannot fail even with the strain at 1.
             w.job = J::Carburetor;
             w.stage = S::Failed;
             w.repairStep = 1;
             w.wireStrain = 1;
         },
         true},
        {"jet strained 0.99",
         [](WorkshopAccount& w) {
             w.job = J::Carburetor;
             w.stage = S::Failed;
             w.repairStep = 1;
             w.wireStrain = 0.99f;
         },
         false},
        {"engine failed",
         [](WorkshopAccount& w) {
             w.job = J::Engine;
             w.stage = S::Failed;
             w.repairStep = 1;
             w.wireStrain = 1;
         },
         false},
        {"carburettor sanding",
         [](WorkshopAccount& w) {
             w.job = J::Carburetor;
             w.stage = S::Sand;
         },
         false},
        {"negative debt", [](WorkshopAccount& w) { w.debt = -1; }, false},
        {"idle with a huge debt", [](WorkshopAccount& w) { w.debt = 2'147'483'647; }, true},
        {"job with a huge debt",
         [](WorkshopAccount& w) {
             // A job under way may still cost 20'000 in damage, so the debt must leave that much
             // room: 2'147'483'647 - 20'000 = 2'147'463'647 passes and one more does not. An idle
             // account has no such charge ahead and may stand at the full limit.
             w.stage = S::FindLeak;
             w.debt = 2'147'463'648;
         },
         false},
        {"job at the debt limit",
         [](WorkshopAccount& w) {
             w.stage = S::FindLeak;
             w.debt = 2'147'463'647;
         },
         true},
        {"undefined stage", [](WorkshopAccount& w) { w.stage = static_cast<S>(7); }, false},
        {"angle 360", [](WorkshopAccount& w) { w.angle = 360.0f; }, false},
        {"leak negative", [](WorkshopAccount& w) { w.leakAngle = -1.0f; }, false},
        {"sanding above 1", [](WorkshopAccount& w) { w.sanding = 1.5f; }, false},
        {"pressure 108", [](WorkshopAccount& w) { w.pressure = 108.0f; }, true},
        {"pressure above 108", [](WorkshopAccount& w) { w.pressure = 108.5f; }, false},
        {"patch half sanded",
         [](WorkshopAccount& w) {
             // The patch stage is reached by finishing the sanding, so a half-sanded tyre here
             // contradicts its own stage.
             w.stage = S::Patch;
             w.sanding = 0.5f;
         },
         false},
        {"pump sanded",
         [](WorkshopAccount& w) {
             w.stage = S::Pump;
             w.sanding = 1.0f;
         },
         true},
        {"tyre success 85",
         [](WorkshopAccount& w) {
             // For tyres the success band is 70 to 85, and a burst must lie above it. That is why
             // 85 passes as Success but not as Failed, with 86 the other way round for Success.
             w.stage = S::Success;
             w.pressure = 85;
         },
         true},
        {"tyre success 86",
         [](WorkshopAccount& w) {
             w.stage = S::Success;
             w.pressure = 86;
         },
         false},
        {"tyre burst 85",
         [](WorkshopAccount& w) {
             w.stage = S::Failed;
             w.pressure = 85;
         },
         false},
        {"tyre burst 90",
         [](WorkshopAccount& w) {
             w.stage = S::Failed;
             w.pressure = 90;
         },
         true},
    };
    for (const Row& row : rows) {
        WorkshopAccount workshop;
        row.change(workshop);
        EXPECT_EQ(workshop.IsValid(), row.valid) << row.what;
    }
}

TEST(WorkshopAccountTest, JsonKeysInOrderAndRoundTrip) {
    WorkshopAccount workshop;
    workshop.RefreshDayAt(0.0);
    workshop.job = WorkshopJob::Carburetor;
    workshop.stage = TireJobStage::FindLeak;
    workshop.repairStep = 1;
    workshop.wireAlignment = 0.45f;
    workshop.carbPhase = 3.14159274f;
    workshop.engineGears.slots = {1, -1, 0, -1};
    const engine::Json j = workshop;
    // The key order is part of the check, not just the set of names, so moving a field in the
    // record shows up here. Job and stage are stored as numbers, which means that reordering
    // either enum would change what existing saves mean.
    EXPECT_EQ(test::KeysOf(j), (std::vector<std::string>{"debt",        "availabilityDay",
                                                         "tireJobs",    "carburetorJobs",
                                                         "engineJobs",  "readJobNoticeDay",
                                                         "job",         "repairStep",
                                                         "engineGears", "wireAlignment",
                                                         "wireDepth",   "carbCleaned",
                                                         "wireStrain",  "carbPhase",
                                                         "wireRetreat", "wireSnagged",
                                                         "stage",       "angle",
                                                         "leakAngle",   "sanding",
                                                         "pressure",    "pumpReturning",
                                                         "pumpStopped"}));
    EXPECT_EQ(j["job"], 1);
    EXPECT_EQ(j["stage"], 1);
    EXPECT_EQ(test::RoundTrip(workshop), workshop);
    // An empty object must still give four empty slots. If they came out as 0, gear 0 would appear
    // in every slot and IsValid would refuse the account.
    const WorkshopAccount fresh = engine::Json::object().get<WorkshopAccount>();
    EXPECT_EQ(fresh.engineGears.slots, (std::vector<std::int32_t>{-1, -1, -1, -1}));
}

}  // namespace
}  // namespace kv

namespace kv {
namespace {

// A tyre job with its hole at `leak` degrees, moved on to `stage` as the board would leave it.
WorkshopAccount TyreJob(TireJobStage stage, float leak = 0.0f) {
    WorkshopAccount w;
    w.tireJobs = 1;
    w.StartTire(leak);
    w.stage = stage;
    // These stages come after sanding, and IsValid rejects a patch stage that is not fully sanded.
    // Setting the stage directly skips the rubbing, so its result is filled in by hand.
    if (stage == TireJobStage::Patch || stage == TireJobStage::Pump)
        w.sanding = 1.0f;
    return w;
}

TEST(WorkshopAccountTest, LeakShowsOnlyAtTheBottomOfTheTyre) {
    struct Row {
        float leak, angle;
        bool visible;
    };
    // The leak shows when leak + angle, wrapped to one turn, is within 24 degrees of 270, with
    // both ends included. For 300 + 18 = 318 it is hidden; for 300 + 336 = 636, less 360, it is
    // 276 and shows.
    const Row rows[] = {{300.0f, 0.0f, false},  {300.0f, 18.0f, false},
                        {300.0f, 336.0f, true},  // sums to 276 once wrapped
                        {246.0f, 0.0f, true},   {294.0f, 0.0f, true},
                        {245.9f, 0.0f, false},  {294.1f, 0.0f, false},
                        {90.0f, 180.0f, true}};
    for (const Row& row : rows) {
        WorkshopAccount w = TyreJob(TireJobStage::FindLeak, row.leak);
        w.angle = row.angle;
        EXPECT_EQ(w.LeakVisible(), row.visible) << row.leak << " + " << row.angle;
    }
    WorkshopAccount carb;
    // The leak angle is right at the bottom, so it is the job kind alone that hides it.
    carb.job = WorkshopJob::Carburetor;
    carb.leakAngle = 270.0f;
    EXPECT_FALSE(carb.LeakVisible());
}

TEST(WorkshopAccountTest, TurningTheTyreUntilTheLeakCanBeMarked) {
    WorkshopAccount w = TyreJob(TireJobStage::FindLeak, 300.0f);
    EXPECT_FALSE(w.MarkLeak());
    w.Rotate(18.0f);  // the right button
    EXPECT_FALSE(w.MarkLeak());
    // From 18 degrees, turning by -42 gives -24, which is stored as 336 and brings the leak to
    // 276.
    w.Rotate(-18.0f - 24.0f);  // back past zero
    EXPECT_FLOAT_EQ(w.angle, 336.0f);
    // Input that is not finite is dropped before it reaches the angle. Once NaN got in, further
    // turns could not bring it back.
    w.Rotate(std::numeric_limits<float>::quiet_NaN());
    w.Rotate(std::numeric_limits<float>::infinity());
    EXPECT_FLOAT_EQ(w.angle, 336.0f);
    w.Rotate(720.0f);
    EXPECT_FLOAT_EQ(w.angle, 336.0f);
    ASSERT_TRUE(w.MarkLeak());
    EXPECT_EQ(w.stage, TireJobStage::Sand);
    w.Rotate(10.0f);  // the tyre is held still once the hole is found
    EXPECT_FLOAT_EQ(w.angle, 336.0f);
    EXPECT_TRUE(w.IsValid());
}

TEST(WorkshopAccountTest, RubbingNeedsNineFullStrokes) {
    // One stroke of 80 adds about 0.123, so eight give 0.985 and the ninth would reach 1.108.
    // Sanding is held at exactly 1, and the same call moves on to the patch stage.
    for (const float stroke : {80.0f, 500.0f}) {  // a long stroke counts as 80
        WorkshopAccount w = TyreJob(TireJobStage::Sand);
        for (int i = 0; i < 8; ++i)
            ASSERT_TRUE(w.Rub(stroke));
        EXPECT_NEAR(w.sanding, 0.985f, 0.001f);
        EXPECT_EQ(w.stage, TireJobStage::Sand);
        ASSERT_TRUE(w.Rub(stroke));
        EXPECT_EQ(w.sanding, 1.0f);
        EXPECT_EQ(w.stage, TireJobStage::Patch);
        EXPECT_TRUE(w.IsValid());
        EXPECT_FALSE(w.Rub(stroke));
    }
    WorkshopAccount w = TyreJob(TireJobStage::Sand);
    // Refused strokes return false and add nothing; the caller can use the result to tell whether
    // there is something to save.
    for (const float bad : {0.0f, -5.0f, std::numeric_limits<float>::quiet_NaN(),
                            std::numeric_limits<float>::infinity()})
        EXPECT_FALSE(w.Rub(bad)) << bad;
    EXPECT_EQ(w.sanding, 0.0f);
}

TEST(WorkshopAccountTest, PumpNeedleRunsOutAndBack) {
    struct Row {
        float from;
        bool returning;
        double seconds;
        float pressure;
        bool returningAfter;
    };
    // The needle travels 55 units a second between 0 and 100 and turns at both ends. After 2 s
    // from zero it has gone 110, so it is at 90 on its way back; from 90 returning, 110 units take
    // it through zero and out to 20. Zero, negative and NaN times leave it still.
    const Row rows[] = {
        {0.0f, false, 2.0, 90.0f, true},  // 110 units of travel
        {0.0f, false, 1.0, 55.0f, false},
        {90.0f, true, 1.0, 35.0f, true},
        {90.0f, true, 2.0, 20.0f, false},  // through zero and out again
        {0.0f, false, 0.0, 0.0f, false},
        {0.0f, false, -1.0, 0.0f, false},
        {40.0f, false, std::numeric_limits<double>::quiet_NaN(), 40.0f, false},
    };
    for (const Row& row : rows) {
        WorkshopAccount w = TyreJob(TireJobStage::Pump);
        w.pressure = row.from;
        w.pumpReturning = row.returning;
        w.AdvancePump(row.seconds);
        EXPECT_NEAR(w.pressure, row.pressure, 1e-4f) << row.from << " +" << row.seconds;
        EXPECT_EQ(w.pumpReturning, row.returningAfter) << row.from << " +" << row.seconds;
    }
    WorkshopAccount stopped = TyreJob(TireJobStage::Pump);
    stopped.pressure = 50.0f;
    stopped.pumpStopped = true;
    stopped.AdvancePump(1.0);
    EXPECT_EQ(stopped.pressure, 50.0f);
}

TEST(WorkshopAccountTest, StoppingThePump) {
    struct Row {
        float pressure;
        TireJobStage stage;
        std::int32_t debt;
    };
    // The band from 70 to 85 includes both ends. Above it the tyre bursts and 20'000 is added to
    // the debt; below it the job stays at the pump with the needle stopped, free of charge. In the
    // three outcomes a second stop is refused, so the damage is charged once.
    const Row rows[] = {{70.0f, TireJobStage::Success, 0},
                        {85.0f, TireJobStage::Success, 0},
                        {85.01f, TireJobStage::Failed, 20'000},
                        {100.0f, TireJobStage::Failed, 20'000},
                        {69.99f, TireJobStage::Pump, 0}};
    for (const Row& row : rows) {
        WorkshopAccount w = TyreJob(TireJobStage::Pump);
        w.pressure = row.pressure;
        ASSERT_TRUE(w.StopPump(true)) << row.pressure;
        EXPECT_TRUE(w.pumpStopped);
        EXPECT_EQ(w.stage, row.stage) << row.pressure;
        EXPECT_EQ(w.debt, row.debt) << row.pressure;
        EXPECT_TRUE(w.IsValid()) << row.pressure;
        EXPECT_FALSE(w.StopPump(true)) << row.pressure;
    }
}

TEST(WorkshopAccountTest, RetryAfterStoppingShortStartsTheNeedleAgain) {
    WorkshopAccount w = TyreJob(TireJobStage::Pump);
    w.pressure = 69.99f;
    EXPECT_FALSE(w.RetryPump());  // only once stopped
    ASSERT_TRUE(w.StopPump(true));
    // The direction is set to returning to show that a retry clears it: 1 s later the needle is at
    // 55, travelling out from zero.
    w.pumpReturning = true;
    ASSERT_TRUE(w.RetryPump());
    EXPECT_EQ(w.pressure, 0.0f);
    EXPECT_FALSE(w.pumpReturning);
    EXPECT_FALSE(w.pumpStopped);
    w.AdvancePump(1.0);
    EXPECT_NEAR(w.pressure, 55.0f, 1e-4f);
}

TEST(WorkshopAccountTest, TyreRulesAnswerOnlyInTheirOwnStage) {
    WorkshopAccount find = TyreJob(TireJobStage::FindLeak);
    EXPECT_FALSE(find.Rub(10.0f));
    EXPECT_FALSE(find.PlacePatch());
    EXPECT_FALSE(find.StopPump(true));
    WorkshopAccount patch = TyreJob(TireJobStage::Patch);
    // Leftover pump values are put in on purpose. Placing the patch must clear them, or the needle
    // would begin partway and already stopped.
    patch.pressure = 12.0f;
    patch.pumpStopped = true;
    ASSERT_TRUE(patch.PlacePatch());
    EXPECT_EQ(patch.stage, TireJobStage::Pump);
    EXPECT_EQ(patch.pressure, 0.0f);
    EXPECT_FALSE(patch.pumpStopped);
    EXPECT_TRUE(patch.IsValid());
    // A carburettor job never takes tyre moves, whatever its stage says.
    WorkshopAccount carb = TyreJob(TireJobStage::Pump);
    carb.job = WorkshopJob::Carburetor;
    // 75 would be a success for a tyre, so the refusal can come from nothing but the job kind.
    carb.pressure = 75.0f;
    EXPECT_FALSE(carb.StopPump(true));
    EXPECT_EQ(carb.stage, TireJobStage::Pump);
}

TEST(WorkshopAccountTest, CreditRepairLeavesRoomForItsCost) {
    struct Row {
        std::int32_t debt;
        bool jobUnderWay;
        bool can;
    };
    // A repair on credit costs 100'000: 2'147'383'647 + 100'000 is exactly the 32-bit maximum.
    // With a job under way its possible damage of 20'000 is kept free as well, which lowers the
    // limit to 2'147'363'647.
    const Row rows[] = {{0, false, true},
                        {2'147'383'647, false, true},
                        {2'147'383'648, false, false},
                        {2'147'363'647, true, true},
                        {2'147'363'648, true, false}};
    for (const Row& row : rows) {
        WorkshopAccount w;
        w.debt = row.debt;
        if (row.jobUnderWay)
            w.stage = TireJobStage::FindLeak;
        EXPECT_EQ(w.CanRepairOnCredit(), row.can) << row.debt << " " << row.jobUnderWay;
    }
}

}  // namespace
}  // namespace kv
