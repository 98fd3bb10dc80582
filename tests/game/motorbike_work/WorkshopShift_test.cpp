// Workshop jobs against the life record: opening hours, starting, repairs, wages and debt.

#include <gtest/gtest.h>

#include <limits>

#include "game/core/life/RentalGameState.h"
#include "game/motorbike_work/WorkshopShift.h"
#include "tests/game/phone/LifeRecord.h"

namespace kv {
namespace {

using test::GameSecondsAt;

// A record on 1 November at 10:00 with the day's pool (one carburettor, two tyre jobs).
RentalGameState AtTheWorkshop() {
    // Only the clock is set here. A fresh record has availabilityDay 0, so tests that set job
    // counts by hand call RefreshDay first; a draw made later by the shift would replace their
    // numbers.
    RentalGameState state;
    state.gameSeconds = GameSecondsAt(2026, 11, 1, 10);
    return state;
}

// Opening is inclusive and closing exclusive: 7:00 and 21:29 are open, 6:59 and 21:30 are closed.
// A query outside these hours must not draw the day's pool, or merely looking at the closed shop
// would change the record.
TEST(WorkshopShiftTest, JobsAreAnnouncedOnlyWithinOpeningHours) {
    struct Row {
        int day, hour, minute;
        int jobs;
    };
    // A count of -1 stands for any open-hours result, since day 2's pool is only required to hold
    // at least one job and to agree with JobCount.
    const Row rows[] = {{2, 6, 59, 0}, {2, 7, 0, -1}, {2, 21, 29, -1}, {2, 21, 30, 0}};
    for (const Row& row : rows) {
        RentalGameState state;
        state.gameSeconds = GameSecondsAt(2026, 11, row.day, row.hour, row.minute);
        const int jobs = WorkshopShift::AvailableJobs(state);
        if (row.jobs == 0) {
            EXPECT_EQ(jobs, 0) << row.hour << ":" << row.minute;
            EXPECT_EQ(state.workshop.availabilityDay, 0);  // not refreshed
        } else {
            EXPECT_EQ(state.workshop.availabilityDay, 2);
            EXPECT_EQ(jobs, state.workshop.JobCount());
            EXPECT_GE(jobs, 1);
        }
    }
}

// The minimum is inclusive, 15 for a tyre and 25 for a carburettor. It is a separate figure from
// the energy a start takes, which is 10 and 18 in the tests below.
TEST(WorkshopShiftTest, EnoughEnergyToStart) {
    struct Row {
        WorkshopJob kind;
        double energy;
        bool can;
    };
    const Row rows[] = {{WorkshopJob::Tire, 14.9, false},
                        {WorkshopJob::Tire, 15.0, true},
                        {WorkshopJob::Carburetor, 24.9, false},
                        {WorkshopJob::Carburetor, 25, true},
                        {WorkshopJob::Engine, 100.0, false}};  // no engine job on day 1
    for (const Row& row : rows) {
        RentalGameState state = AtTheWorkshop();
        state.vitals.energy = row.energy;
        EXPECT_EQ(WorkshopShift::CanBegin(state, row.kind), row.can)
            << static_cast<int>(row.kind) << " " << row.energy;
    }
}

// Each row breaks one starting condition on a record that could otherwise start. Begin has to
// check them all before it touches anything, because the whole record is compared afterwards and
// even a partly charged energy cost would show.
TEST(WorkshopShiftTest, StartRefusals) {
    struct Row {
        const char* what;
        void (*change)(RentalGameState&);
    };
    const Row rows[] = {
        {"dead", [](RentalGameState& s) { s.vitals.hp = 0.0; }},
        {"result not acknowledged",
         [](RentalGameState& s) {
             s.workshop.stage = TireJobStage::Failed;
             s.workshop.pressure = 90.0f;
         }},
        {"debt without room for a damage",
         [](RentalGameState& s) { s.workshop.debt = WorkshopAccount::MaxDebtBeforeJob + 1; }},
        {"wallet without room for the wage",
         [](RentalGameState& s) { s.money = 2'147'483'647 - 15'000 + 1; }},
        {"no tyre job left", [](RentalGameState& s) { s.workshop.tireJobs = 0; }},
    };
    for (const Row& row : rows) {
        RentalGameState state = AtTheWorkshop();
        // Drawing the pool before the change keeps the emptied tireJobs from being refilled inside
        // Begin, and leaves the snapshot with nothing that a first draw could alter.
        WorkshopShift::RefreshDay(state);
        row.change(state);
        const RentalGameState before = state;
        EXPECT_FALSE(WorkshopShift::Begin(state, 45.0f)) << row.what;
        EXPECT_EQ(state, before) << row.what;
    }
    RentalGameState state = AtTheWorkshop();
    // The leak angle must be finite, tyre jobs start through Begin and not BeginRepair, and a
    // number outside the named job kinds is turned down instead of being used.
    EXPECT_FALSE(WorkshopShift::Begin(state, std::numeric_limits<float>::infinity()));
    EXPECT_FALSE(WorkshopShift::BeginRepair(state, WorkshopJob::Tire));
    EXPECT_FALSE(WorkshopShift::CanBegin(state, static_cast<WorkshopJob>(3)));
}

TEST(WorkshopShiftTest, StartingATyreJobCostsEnergyAndHunger) {
    RentalGameState state = AtTheWorkshop();
    ASSERT_TRUE(WorkshopShift::Begin(state, -30.0f));
    EXPECT_EQ(state.workshop.stage, TireJobStage::FindLeak);
    // The angle is stored wrapped into one turn, so -30 becomes 330.
    EXPECT_EQ(state.workshop.leakAngle, 330.0f);
    EXPECT_EQ(state.workshop.tireJobs, 1);
    EXPECT_DOUBLE_EQ(state.vitals.energy, 90.0);
    EXPECT_DOUBLE_EQ(state.vitals.hunger, 94.0);
    EXPECT_TRUE(state.workshop.IsValid());

    RentalGameState tired = AtTheWorkshop();
    tired.vitals.stamina = 40.0;  // fatigue triples both costs
    ASSERT_TRUE(WorkshopShift::Begin(tired, 0.0f));
    // Both vitals start at 100. The rested start takes 10 energy and 6 hunger; tired, that becomes
    // 30 and 18, which leaves 70 and 82.
    EXPECT_DOUBLE_EQ(tired.vitals.energy, 70.0);
    EXPECT_DOUBLE_EQ(tired.vitals.hunger, 82.0);
}

// AdvanceRepair moves step 0 to 1 and step 2 to 3, but returns false at step 1 and leaves it
// there. That step is finished by MoveWire alone, so the wage can't be reached by repeating
// AdvanceRepair.
TEST(WorkshopShiftTest, CarburettorStepOneEndsOnlyThroughItsPuzzle) {
    RentalGameState state = AtTheWorkshop();
    ASSERT_TRUE(WorkshopShift::BeginRepair(state, WorkshopJob::Carburetor));
    EXPECT_EQ(state.workshop.carburetorJobs, 0);
    EXPECT_EQ(state.workshop.wireAlignment, 0.45f);
    EXPECT_DOUBLE_EQ(state.vitals.energy, 82.0);
    EXPECT_DOUBLE_EQ(state.vitals.hunger, 90.0);
    ASSERT_TRUE(WorkshopShift::AdvanceRepair(state));
    EXPECT_TRUE(state.workshop.CleaningCarb());
    EXPECT_FALSE(WorkshopShift::AdvanceRepair(state));
    EXPECT_EQ(state.workshop.repairStep, 1);
    // Written directly to keep this test on AdvanceRepair;
    // AlignedWireCleansToTheEndInClampedPushes reaches the same step through MoveWire.
    state.workshop.repairStep = 2;  // the wire puzzle finished
    const std::int32_t money = state.money;
    ASSERT_TRUE(WorkshopShift::AdvanceRepair(state));
    EXPECT_EQ(state.workshop.stage, TireJobStage::Success);
    EXPECT_EQ(state.workshop.repairStep, 3);
    // Finishing a repair also writes 70 into pressure, a reading that StopPump accepts as green
    // for a tyre.
    EXPECT_EQ(state.workshop.pressure, 70.0f);
    EXPECT_EQ(state.money, money + 30'000);
    EXPECT_TRUE(state.workshop.IsValid());
    state.workshop.Acknowledge();
    EXPECT_EQ(state.workshop.stage, TireJobStage::Idle);
}

TEST(WorkshopShiftTest, EngineStepOneWaitsForTheWholeTrain) {
    RentalGameState state = AtTheWorkshop();
    WorkshopShift::RefreshDay(state);
    // Day 1 offers no engine job, so one is put into the drawn pool by hand.
    state.workshop.engineJobs = 1;
    state.workshop.tireJobs = 1;
    state.workshop.carburetorJobs = 0;
    ASSERT_TRUE(WorkshopShift::BeginRepair(state, WorkshopJob::Engine));
    ASSERT_TRUE(WorkshopShift::AdvanceRepair(state));
    ASSERT_TRUE(state.workshop.ArrangingEngine());
    for (int gear = 0; gear < 3; ++gear)
        state.workshop.engineGears.Place(gear, gear);
    // Three of the four places are filled, and AdvanceRepair still refuses. Only the fourth gear
    // lets the step end.
    EXPECT_FALSE(WorkshopShift::AdvanceRepair(state));
    state.workshop.engineGears.Place(3, 3);
    ASSERT_TRUE(WorkshopShift::AdvanceRepair(state));
    EXPECT_EQ(state.workshop.repairStep, 2);
    ASSERT_TRUE(WorkshopShift::AdvanceRepair(state));
    EXPECT_EQ(state.workshop.stage, TireJobStage::Success);
    EXPECT_FALSE(WorkshopShift::AdvanceRepair(state));  // nothing under way any more
}

// The engine wage is 60'000, or 120'000 with the charm, and the room for it is checked against the
// amount really paid. 2'147'423'647 leaves room for exactly 60'000, so it passes plainly but fails
// when doubled. A refused finish leaves the money as it was.
TEST(WorkshopShiftTest, WageMustFitTheWallet) {
    struct Row {
        const char* what;
        std::int32_t money;
        bool charm;
        bool finished;
        std::int32_t moneyAfter;
    };
    const Row rows[] = {
        {"one Rupiah too many", 2'147'423'648, false, false, 2'147'423'648},
        {"exactly room", 2'147'423'647, false, true, 2'147'483'647},
        {"charm doubles the wage", 2'147'363'647, true, true, 2'147'483'647},
        {"doubled wage does not fit", 2'147'423'647, true, false, 2'147'423'647},
    };
    for (const Row& row : rows) {
        RentalGameState state = AtTheWorkshop();
        // The record is placed straight on the last engine step, so no start check on the wallet
        // gets in the way of the one made at the finish.
        state.workshop.job = WorkshopJob::Engine;
        state.workshop.stage = TireJobStage::FindLeak;
        state.workshop.repairStep = 2;
        state.money = row.money;
        if (row.charm)
            test::StartCharm(state);
        EXPECT_EQ(WorkshopShift::AdvanceRepair(state), row.finished) << row.what;
        EXPECT_EQ(state.money, row.moneyAfter) << row.what;
    }
}

// Pay hands over the smaller of money and debt and returns that amount. With 5'000 in hand and
// 20'000 owed, the wallet goes to 0 and 15'000 stays owed. A dead player pays nothing.
TEST(WorkshopShiftTest, PayingTheDebt) {
    struct Row {
        std::int32_t money, debt, paid, moneyAfter, debtAfter;
        bool dead;
    };
    const Row rows[] = {{5'000, 20'000, 5'000, 0, 15'000, false},
                        {0, 20'000, 0, 0, 20'000, false},
                        {50'000, 20'000, 20'000, 30'000, 0, false},
                        {50'000, 0, 0, 50'000, 0, false},
                        {50'000, 20'000, 0, 50'000, 20'000, true}};
    for (const Row& row : rows) {
        RentalGameState state;
        state.money = row.money;
        state.workshop.debt = row.debt;
        if (row.dead)
            state.vitals.hp = 0.0;
        EXPECT_EQ(WorkshopShift::Pay(state), row.paid);
        EXPECT_EQ(state.money, row.moneyAfter);
        EXPECT_EQ(state.workshop.debt, row.debtAfter);
    }
}

}  // namespace
}  // namespace kv

namespace kv {
namespace {

// The day's carburettor job opened up, its wire puzzle live.
RentalGameState CleaningTheCarburettor() {
    RentalGameState state;
    state.gameSeconds = test::GameSecondsAt(2026, 11, 1, 10);
    // EXPECT is used because the fatal ASSERT macros work only in functions returning void. A
    // failed check here therefore doesn't stop the calling test.
    EXPECT_TRUE(WorkshopShift::BeginRepair(state, WorkshopJob::Carburetor));
    EXPECT_TRUE(WorkshopShift::AdvanceRepair(state));
    EXPECT_TRUE(state.workshop.CleaningCarb());
    return state;
}

TEST(WorkshopShiftTest, StopInTheGreenPaysTheWage) {
    struct Row {
        const char* what;
        float pressure;
        std::int32_t money;
        bool stopped;
        TireJobStage stage;
        std::int32_t moneyAfter, debtAfter;
    };
    // Green pays 15'000, so 1'000 becomes 16'000. At 2'147'470'000 there is room for only 13'647,
    // so the stop is refused and the job stays at Pump, still to be finished. A burst pays no
    // wage, so a full wallet doesn't hold it back and the 20'000 damage is booked.
    const Row rows[] = {
        {"green", 70.0f, 1'000, true, TireJobStage::Success, 16'000, 0},
        {"green, wallet full", 80.0f, 2'147'470'000, false, TireJobStage::Pump, 2'147'470'000, 0},
        {"burst, wallet full", 90.0f, 2'147'470'000, true, TireJobStage::Failed, 2'147'470'000,
         20'000},
    };
    for (const Row& row : rows) {
        RentalGameState state;
        state.gameSeconds = test::GameSecondsAt(2026, 11, 1, 10);
        ASSERT_TRUE(WorkshopShift::Begin(state, 0.0f));
        state.workshop.stage = TireJobStage::Pump;
        state.workshop.sanding = 1.0f;
        state.workshop.pressure = row.pressure;
        // The balance is set after Begin, which would itself refuse a wallet without room for the
        // wage.
        state.money = row.money;
        EXPECT_EQ(WorkshopShift::StopPump(state), row.stopped) << row.what;
        EXPECT_EQ(state.workshop.stage, row.stage) << row.what;
        EXPECT_EQ(state.money, row.moneyAfter) << row.what;
        EXPECT_EQ(state.workshop.debt, row.debtAfter) << row.what;
        EXPECT_TRUE(state.workshop.IsValid()) << row.what;
    }
}

TEST(WorkshopShiftTest, WireSnagsWhenPushedOutOfLineAndFreesWhenPulledBack) {
    RentalGameState state = CleaningTheCarburettor();
    // A reference into the record, so each MoveWire call on state shows up in w.
    WorkshopAccount& w = state.workshop;
    EXPECT_FLOAT_EQ(w.WireOffset(), 0.45f);  // above the bore
    // The first push out of line only snags: the depth stays 0 and no strain is added yet. Each
    // later push adds three times its length, so 0.12 gives 0.36.
    ASSERT_TRUE(WorkshopShift::MoveWire(state, 0.12f, 0.0f));
    EXPECT_TRUE(w.wireSnagged);
    EXPECT_EQ(w.wireDepth, 0.0f);
    ASSERT_TRUE(WorkshopShift::MoveWire(state, 0.12f, 0.0f));
    EXPECT_NEAR(w.wireStrain, 0.36f, 1e-6f);
    // Pulling back adds up across calls. After 0.09 the wire still holds with its strain
    // unchanged; the next 0.01 brings the total to 0.10, which frees it and clears both strain and
    // retreat.
    ASSERT_TRUE(WorkshopShift::MoveWire(state, -0.09f, 0.0f));
    EXPECT_TRUE(w.wireSnagged);
    EXPECT_NEAR(w.wireStrain, 0.36f, 1e-6f);
    ASSERT_TRUE(WorkshopShift::MoveWire(state, -0.01f, 0.0f));
    EXPECT_FALSE(w.wireSnagged);
    EXPECT_EQ(w.wireStrain, 0.0f);
    EXPECT_EQ(w.wireRetreat, 0.0f);
    EXPECT_TRUE(w.IsValid());
}

TEST(WorkshopShiftTest, ForcingASnaggedWireBreaksTheJet) {
    RentalGameState state = CleaningTheCarburettor();
    WorkshopAccount& w = state.workshop;
    ASSERT_TRUE(WorkshopShift::MoveWire(state, 0.12f, 0.0f));
    ASSERT_TRUE(w.wireSnagged);
    // The third forced push would reach 1.08 but is capped at 1.0, and full strain fails the job
    // and books the damage.
    const float strains[] = {0.36f, 0.72f, 1.0f};
    for (const float strain : strains) {
        ASSERT_TRUE(WorkshopShift::MoveWire(state, 0.12f, 0.0f));
        EXPECT_NEAR(w.wireStrain, strain, 1e-6f);
    }
    EXPECT_EQ(w.stage, TireJobStage::Failed);
    EXPECT_EQ(w.debt, 20'000);
    EXPECT_TRUE(w.IsValid());
    EXPECT_FALSE(WorkshopShift::MoveWire(state, -0.2f, 0.0f));  // nothing left to move
}

TEST(WorkshopShiftTest, AlignedWireCleansToTheEndInClampedPushes) {
    RentalGameState state = CleaningTheCarburettor();
    WorkshopAccount& w = state.workshop;
    // The sideways move of -0.45 cancels the starting alignment of 0.45. No time passes in this
    // test, so the hand doesn't wobble and the wire stays in line for every push.
    ASSERT_TRUE(WorkshopShift::MoveWire(state, 0.0f, -0.45f));
    ASSERT_TRUE(w.WireAligned());
    ASSERT_TRUE(WorkshopShift::MoveWire(state, 0.5f, 0.0f));
    EXPECT_FLOAT_EQ(w.wireDepth, 0.12f);
    ASSERT_TRUE(WorkshopShift::MoveWire(state, 0.5f, 0.0f));
    ASSERT_TRUE(WorkshopShift::MoveWire(state, -0.5f, 0.0f));  // pulls back at most 0.2
    // Two pushes capped at 0.12 reach 0.24, and the pull capped at 0.2 leaves 0.04.
    EXPECT_NEAR(w.wireDepth, 0.04f, 1e-6f);
    EXPECT_FLOAT_EQ(w.carbCleaned, 0.24f);  // the clean bar keeps its best
    // Reaching full depth moves the repair to step 2, which ends the loop. A refused move also
    // ends it, since ASSERT returns from the test.
    while (w.CleaningCarb())
        ASSERT_TRUE(WorkshopShift::MoveWire(state, 0.12f, 0.0f));
    EXPECT_EQ(w.wireDepth, 1.0f);
    EXPECT_EQ(w.repairStep, 2);
    EXPECT_TRUE(w.IsValid());
    const std::int32_t money = state.money;
    ASSERT_TRUE(WorkshopShift::AdvanceRepair(state));
    EXPECT_EQ(state.money, money + 30'000);
}

TEST(WorkshopShiftTest, WireRefusals) {
    RentalGameState state = CleaningTheCarburettor();
    const WorkshopAccount before = state.workshop;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_FALSE(WorkshopShift::MoveWire(state, nan, 0.0f));
    EXPECT_FALSE(WorkshopShift::MoveWire(state, 0.1f, nan));
    // Time that is not a number or runs backwards is ignored, so the single comparison below
    // covers these two calls and both refused moves.
    state.workshop.AdvanceCarburetor(nan);
    state.workshop.AdvanceCarburetor(-1.0);
    EXPECT_EQ(state.workshop, before);
    state.vitals.hp = 0.0;
    EXPECT_FALSE(WorkshopShift::MoveWire(state, 0.1f, 0.0f));
    EXPECT_EQ(state.workshop, before);
}

TEST(WorkshopShiftTest, HandWobbleStaysWithinOneTurn) {
    RentalGameState state = CleaningTheCarburettor();
    WorkshopAccount& w = state.workshop;
    // The phase advances by 1.65 per unit of time. A quarter turn adds the full swing of 0.28 to
    // the alignment of 0.45, giving 0.73.
    w.AdvanceCarburetor(1.5707963267948966 / 1.65);  // a quarter turn: the hand at its top
    EXPECT_NEAR(w.WireOffset(), 0.73f, 1e-5f);
    // These steps add up to about 97 turns, so the record stays valid only because the phase is
    // wrapped as it grows.
    for (int i = 0; i < 1000; ++i)
        w.AdvanceCarburetor(0.37);
    EXPECT_TRUE(w.IsValid());
    EXPECT_GE(w.carbPhase, 0.0f);
}

// Placing a gear needs a living player and an engine at its open step, which the first
// AdvanceRepair brings about. An empty slot reads -1, so the last check shows that the refused
// gear left no trace.
TEST(WorkshopShiftTest, GearsGoOnlyOnAnOpenEngine) {
    RentalGameState state = AtTheWorkshop();
    WorkshopShift::RefreshDay(state);
    state.workshop.engineJobs = 1;
    state.workshop.carburetorJobs = 0;
    ASSERT_TRUE(WorkshopShift::BeginRepair(state, WorkshopJob::Engine));
    EXPECT_FALSE(WorkshopShift::PlaceEngineGear(state, 0, 0));  // still closed
    ASSERT_TRUE(WorkshopShift::AdvanceRepair(state));
    ASSERT_TRUE(WorkshopShift::PlaceEngineGear(state, 0, 0));
    EXPECT_EQ(state.workshop.engineGears.slots[0], 0);
    EXPECT_FALSE(WorkshopShift::PlaceEngineGear(state, 4, 1));  // the motor is fixed
    state.vitals.hp = 0.0;
    EXPECT_FALSE(WorkshopShift::PlaceEngineGear(state, 1, 1));
    EXPECT_EQ(state.workshop.engineGears.slots[1], -1);
}

}  // namespace
}  // namespace kv
