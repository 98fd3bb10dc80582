/*
 * Checks the game clock and what it sets off as it moves: monthly bills, lease deadlines and
 * evictions, the charm's protection, the parked bike and the phone battery. Advance moves the
 * clock and handles due events in time order, each at its own moment, even when one call spans
 * months. AdvanceLife also lives the body through the span and stops the clock at death. Tests set
 * phase, debt and deadline directly to start from the lease state they need.
 */
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "game/core/life/RentalGameState.h"
#include "tests/game/core/life/LifeTestSupport.h"

namespace kv {
namespace {

using test::At;
using test::Day;
using test::Hour;

TEST(GameClockTest, GameSecondsMapToTheCalendar) {
    struct Case {
        double seconds;
        int year, month, day, hour, minute;
        std::int32_t currentDay;
    };
    // Second 0 is 1 November 2026 at 08:00. The day number changes at midnight and not every 24
    // hours, so day 1 already begins after 16 hours, at 57,600.
    const std::vector<Case> cases = {
        {0, 2026, 11, 1, 8, 0, 0},       {57599, 2026, 11, 1, 23, 59, 0},
        {57600, 2026, 11, 2, 0, 0, 1},   {2592000, 2026, 12, 1, 8, 0, 30},
        {5270400, 2027, 1, 1, 8, 0, 61},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seconds);
        RentalGameState s;
        s.gameSeconds = c.seconds;
        engine::DateTime now = s.Now();
        EXPECT_EQ(now.Year(), c.year);
        EXPECT_EQ(now.Month(), c.month);
        EXPECT_EQ(now.Day(), c.day);
        EXPECT_EQ(now.Hour(), c.hour);
        EXPECT_EQ(now.Minute(), c.minute);
        EXPECT_EQ(s.CurrentDay(), c.currentDay);
    }
}

TEST(GameClockTest, BillsFallOnTheFirstOfEachMonthAtEight) {
    RentalGameState s;
    std::vector<double> bills;
    for (int i = 0; i < 14; ++i) {
        // Advances exactly to the bill, which fires it and moves nextBill on by a month. The first
        // value recorded is therefore the second bill, 1 January 2027, and the lengths start with
        // the 31 days of December.
        s.Advance(s.nextBill - s.gameSeconds);
        bills.push_back(s.nextBill);
    }
    double previous = RentalGameState::FirstBillSeconds;
    std::vector<int> lengths;
    for (double bill : bills) {
        engine::DateTime date = RentalGameState::StartDate().AddSeconds(bill);
        EXPECT_EQ(date.Day(), 1);
        EXPECT_EQ(date.Hour(), 8);
        lengths.push_back(static_cast<int>((bill - previous) / Day));
        previous = bill;
    }
    // December 2026 .. January 2028.
    EXPECT_EQ(lengths, (std::vector<int>{31, 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31, 31}));
    EXPECT_EQ(s.debt, 0);
}

TEST(GameClockTest, NewLifePassingTheFirstBillIsNotCharged) {
    RentalGameState s;
    s.Advance(2592000 + 1);
    EXPECT_EQ(s.debt, 0);
    EXPECT_EQ(s.phase, RentalPhase::Unrented);
    EXPECT_EQ(s.nextBill, 5270400.0);
}

TEST(GameClockTest, SeventyDaysOnANewLifeStepTheBillTwiceAndChargeNothing) {
    RentalGameState s;
    // 70 days pass the bills at day 30 and day 61. The next is at day 92, or 7,948,800 seconds,
    // which is 1 February. With no room rented, the dates move on but nothing is owed.
    s.Advance(6048000);
    EXPECT_EQ(s.gameSeconds, 6048000.0);
    EXPECT_EQ(s.nextBill, 7948800.0);
    EXPECT_EQ(s.nextBill, At(2027, 2, 1));
    EXPECT_EQ(s.debt, 0);
    EXPECT_EQ(s.money, 12000);
}

TEST(GameClockTest, SettledLeaseIsBilledThenEvictedADayLater) {
    RentalGameState s;
    test::Settled(s);
    // The clock starts at 0, so this span ends right on the bill, which must fire now and not on
    // the next call. The deadline is then one day after the bill.
    s.Advance(s.nextBill);
    EXPECT_EQ(s.debt, 800000);
    EXPECT_EQ(s.phase, RentalPhase::WaitingPayment);
    EXPECT_EQ(s.requiredPayment, 800000);
    EXPECT_EQ(s.deadline, 2592000 + Day);
    EXPECT_TRUE(s.ratnaCollecting);
    EXPECT_FALSE(s.ratnaCollectionDismissed);
    EXPECT_TRUE(s.RatnaAtDoorForBill());

    // One second before the deadline he may still pay.
    s.Advance(Day - 1);
    EXPECT_EQ(s.phase, RentalPhase::WaitingPayment);
    s.Advance(1);  // an event exactly at the end of the span fires
    EXPECT_EQ(s.phase, RentalPhase::Evicted);
    EXPECT_EQ(s.deadline, -1.0);
    EXPECT_EQ(s.requiredPayment, 0);
    EXPECT_EQ(s.debt, 800000);
}

TEST(GameClockTest, WeekGraceEndsInOneMoreDayThenEviction) {
    RentalGameState s;
    s.phase = RentalPhase::FirstDemand;
    s.debt = 2400000;
    s.deadline = 10 * Day;
    // The promise replaces the ten-day deadline with seven days from now and demands the whole
    // debt.
    ASSERT_TRUE(s.PromiseWeek());
    EXPECT_EQ(s.deadline, 7 * Day);
    EXPECT_EQ(s.requiredPayment, 2400000);

    // The week ends before the first bill at day 30, so the debt is unchanged. The phase moves to
    // waiting with one last day, up to day 8.
    s.Advance(7 * Day);
    EXPECT_EQ(s.phase, RentalPhase::WaitingPayment);
    EXPECT_EQ(s.requiredPayment, 2400000);
    EXPECT_EQ(s.deadline, 8 * Day);
    EXPECT_TRUE(s.ratnaCollecting);
    s.Advance(Day);
    EXPECT_EQ(s.phase, RentalPhase::Evicted);
}

TEST(GameClockTest, BillInFirstDemandRaisesDebtButNotTheDemand) {
    RentalGameState s;
    s.phase = RentalPhase::FirstDemand;
    s.debt = 2400000;
    s.requiredPayment = 2400000;
    s.deadline = 40 * Day;
    // Passes the bill at day 30 but not the deadline at day 40, so the debt grows by 800,000 while
    // the sum demanded stays as first stated.
    s.Advance(31 * Day);
    EXPECT_EQ(s.debt, 3200000);
    EXPECT_EQ(s.requiredPayment, 2400000);
    EXPECT_EQ(s.phase, RentalPhase::FirstDemand);
}

TEST(GameClockTest, LongSleepHandlesEveryEventInOrderAndStopsBillingAfterEviction) {
    RentalGameState s;
    test::Settled(s);
    test::GivePhone(s);
    test::GiveStoredBike(s);
    // The bills at days 30, 61 and 92 all fall in this one call. Only the first is charged,
    // because the eviction at day 31 ends billing, yet nextBill keeps stepping to day 120, 1
    // March.
    s.Advance(100 * Day);
    // First bill on 1 December, eviction a day later, then nothing more is charged.
    EXPECT_EQ(s.phase, RentalPhase::Evicted);
    EXPECT_EQ(s.debt, 800000);
    EXPECT_EQ(s.nextBill, At(2027, 3, 1));
    // The door shut at the bill: the stored bike was put out then, not at the end of the sleep.
    ASSERT_EQ(s.showroom.RoadsideMotorCount(), 1);
    EXPECT_EQ(s.showroom.RoadsideMotorAt(0).offscreenSince, At(2026, 12, 1));
    EXPECT_EQ(s.showroom.StoredMotorCount(), 0);
    // One notice for the bill; the eviction moved nothing more, so it sends none.
    const auto& notices = s.phoneMessages.RentalNotices();
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].sentAt, At(2026, 12, 1));
    EXPECT_EQ(notices[0].bill, 800000);
    EXPECT_EQ(notices[0].balance, 800000);
    EXPECT_EQ(notices[0].movedMotors, 1);
    EXPECT_TRUE(notices[0].collecting);
    EXPECT_FALSE(notices[0].evicted);
}

TEST(GameClockTest, SecuredLeaseFromUnrentedIsChargedOnceAtTheMonthEnd) {
    RentalGameState s;
    test::GiveActiveBike(s);
    test::LandladyArrived(s);
    ASSERT_TRUE(s.TryStartSecuredRental(ShowroomMotor::Matic, {}));
    const double end = s.deadline;
    // The bill and the deadline fall at the same moment, and the month must be charged once for
    // the two: 800,000, not 1,600,000.
    EXPECT_EQ(s.nextBill, end);
    s.Advance(end - s.gameSeconds);
    EXPECT_EQ(s.phase, RentalPhase::SecuredPaymentDue);
    EXPECT_EQ(s.debt, 800000);
    EXPECT_EQ(s.requiredPayment, 800000);
    EXPECT_GT(s.nextBill, end);
    // Collateral held: further bills add nothing while the payment is due.
    s.Advance(62 * Day);
    EXPECT_EQ(s.debt, 800000);
    EXPECT_TRUE(s.RentalCollateralIsValid());
}

TEST(GameClockTest, RentDebtIsCappedAtTheLargest32BitValue) {
    RentalGameState s;
    test::Settled(s);
    // Adding a rent of 800,000 here would overflow 32 bits, so the debt has to stop at the maximum
    // and the payment demanded has to follow it.
    s.debt = std::numeric_limits<std::int32_t>::max() - 5;
    s.Advance(s.nextBill);
    EXPECT_EQ(s.debt, std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(s.requiredPayment, s.debt);

    RentalGameState secured;
    test::GiveActiveBike(secured);
    test::LandladyArrived(secured);
    ASSERT_TRUE(secured.TryStartSecuredRental(ShowroomMotor::Matic, {}));
    secured.debt = std::numeric_limits<std::int32_t>::max() - 5;
    secured.Advance(secured.deadline);
    EXPECT_EQ(secured.debt, std::numeric_limits<std::int32_t>::max());
}

TEST(GameClockTest, OverdueTermOfALoadedLifeFiresNowNotInThePast) {
    // A life loaded in its first demand whose term has already run out.
    RentalGameState s;
    s.phase = RentalPhase::FirstDemand;
    s.debt = 2400000;
    s.requiredPayment = 2400000;
    // A settled lease also holds -1, but a first demand with this value is overdue at once.
    s.deadline = -1;
    s.gameSeconds = 5 * Day;
    test::GiveStoredBike(s);
    // The eviction takes the clock's present time, day 5, as its moment. Were the bike marked as
    // put out at -1, it would seem to have stood outside for five days already.
    s.Advance(1);
    EXPECT_EQ(s.phase, RentalPhase::Evicted);
    EXPECT_EQ(s.gameSeconds, 5 * Day + 1);
    ASSERT_EQ(s.showroom.RoadsideMotorCount(), 1);
    EXPECT_EQ(s.showroom.RoadsideMotorAt(0).offscreenSince, 5 * Day);
    EXPECT_TRUE(s.showroom.IsValidAt(s.gameSeconds));
}

TEST(GameClockTest, SixteenHourSleepAcrossTheFirstBillsOnce) {
    RentalGameState s;
    test::Settled(s);
    // The bill comes halfway through the sleep, and the sleeper wakes 8 hours after it, well
    // before the one-day deadline, so he owes the rent but is not evicted.
    s.gameSeconds = s.nextBill - 8 * Hour;
    double lived = s.AdvanceLife(16 * Hour, LifeActivity::Sleeping, true);
    EXPECT_EQ(lived, 16 * Hour);
    EXPECT_EQ(s.debt, 800000);
    EXPECT_EQ(s.phase, RentalPhase::WaitingPayment);
}

TEST(GameClockTest, ClockIgnoresSpansThatAreNotPositiveFinite) {
    for (double span : {0.0, -1.0, std::numeric_limits<double>::quiet_NaN(),
                        std::numeric_limits<double>::infinity()}) {
        RentalGameState s;
        RentalGameState before = s;
        s.Advance(span);
        EXPECT_EQ(s.AdvanceLife(span, LifeActivity::Idle, false), 0.0);
        EXPECT_EQ(s, before);
    }
}

TEST(GameClockTest, DeathStopsTheClockAtTheMomentOfDeath) {
    RentalGameState s;
    s.vitals.hp = 37.5;
    s.vitals.hunger = 0;
    s.vitals.hydration = 0;
    s.vitals.stamina = 40;
    // No food, no water and fatigue cost 12.5 HP an hour, so 37.5 HP last three hours, 10,800
    // seconds. The clock must stop there and not run on to the ten hours asked for.
    double lived = s.AdvanceLife(10 * Hour, LifeActivity::Idle, false);
    EXPECT_NEAR(lived, 10800, 1e-6);
    EXPECT_NEAR(s.gameSeconds, 10800, 1e-6);
    EXPECT_TRUE(s.vitals.IsDead());
    EXPECT_EQ(s.AdvanceLife(Hour, LifeActivity::Idle, false), 0.0);
    EXPECT_NEAR(s.gameSeconds, 10800, 1e-6);
}

TEST(GameClockTest, CharmShieldsOnlyItsRemainingTimeAndIsUsedUp) {
    RentalGameState s;
    test::GiveCharm(s);
    // Set directly, so that the protection ends inside the span and AdvanceLife has to split it at
    // that point.
    s.batuBacanExpiresAt = 2 * Hour;
    ASSERT_TRUE(s.BatuBacanActive());
    double lived = s.AdvanceLife(10 * Hour, LifeActivity::Idle, false);
    EXPECT_EQ(lived, 10 * Hour);
    EXPECT_EQ(s.gameSeconds, 10 * Hour);
    // Two hours protected, eight lived normally.
    EXPECT_NEAR(s.vitals.hydration, 100 - 8 * 100.0 / 24, 1e-9);
    EXPECT_NEAR(s.vitals.hunger, 100 - 8 * 100.0 / 72, 1e-9);
    EXPECT_EQ(s.batuBacanExpiresAt, 0.0);
    // The charm is taken from the bag when its time ends.
    EXPECT_EQ(s.inventory.Find(RentalGameState::CharmItemId), nullptr);
    EXPECT_FALSE(s.BatuBacanActive());
}

TEST(GameClockTest, CharmStartIsRefusedUnlessIdleWithACharmAndAlive) {
    struct Case {
        const char* name;
        bool charm;
        double expiresAt;
        double hp;
    };
    // Only a stored expiry of 0 counts as idle. The third row's expiry of 50 lies before the
    // clock's 100, but that charm has not been cleared away yet, so a new start is refused.
    const std::vector<Case> refusals = {
        {"no charm in the bag", false, 0, 150},
        {"already running", true, 5000, 150},
        {"ran out, not yet expired", true, 50, 150},
        {"dead", true, 0, 0},
    };
    for (const Case& c : refusals) {
        SCOPED_TRACE(c.name);
        RentalGameState s;
        s.gameSeconds = 100;
        if (c.charm)
            test::GiveCharm(s);
        s.batuBacanExpiresAt = c.expiresAt;
        s.vitals.hp = c.hp;
        RentalGameState before = s;
        // Shows that the save callback is not even called when the start is refused.
        bool saved = false;
        EXPECT_FALSE(s.TryUseBatuBacan([&] { return saved = true; }));
        EXPECT_FALSE(saved);
        EXPECT_EQ(s, before);
    }
}

TEST(GameClockTest, CharmRunsADayAndAFailedSaveLeavesItIdle) {
    RentalGameState s;
    test::GiveCharm(s, 2);
    s.gameSeconds = 500;
    // The failed save must put the expiry back to 0, or the charm would be running without a
    // record of it.
    EXPECT_FALSE(s.TryUseBatuBacan([] { return false; }));
    EXPECT_EQ(s.batuBacanExpiresAt, 0.0);
    EXPECT_FALSE(s.BatuBacanActive());

    ASSERT_TRUE(s.TryUseBatuBacan([] { return true; }));
    EXPECT_EQ(s.batuBacanExpiresAt, 500 + Day);
    EXPECT_EQ(s.BatuBacanSecondsLeft(), Day);
    s.Advance(Day);
    // Spent: one charm taken, the second one can be started.
    EXPECT_EQ(s.inventory.Quantity(RentalGameState::CharmItemId), 1);
    EXPECT_EQ(s.batuBacanExpiresAt, 0.0);
    EXPECT_TRUE(s.HasUsableBatuBacan());
    EXPECT_TRUE(s.TryUseBatuBacan({}));
}

TEST(GameClockTest, CharmWithoutItsItemProtectsNothing) {
    RentalGameState s;
    // A running time is not enough: protection also needs a charm in the bag. The stored state
    // still counts as valid, since only a negative or non-finite expiry is rejected.
    s.batuBacanExpiresAt = Day;
    EXPECT_FALSE(s.HasUsableBatuBacan());
    EXPECT_FALSE(s.BatuBacanActive());
    s.CreditIncome(1000);
    // The starting money of 12,000 plus the full 1,000.
    EXPECT_EQ(s.money, 13000);
    EXPECT_TRUE(s.BatuBacanStateIsValid());
    for (double bad : {-1.0, std::numeric_limits<double>::infinity()}) {
        s.batuBacanExpiresAt = bad;
        EXPECT_FALSE(s.BatuBacanStateIsValid());
    }
}

TEST(GameClockTest, NightVisitorAppearsOncePerCalendarDay) {
    RentalGameState s;
    // Day 0 must not count as visited before the first arrival, so a new life cannot hold 0 as its
    // last arrival day.
    EXPECT_FALSE(s.PocongAppearedTonight());
    s.gameSeconds = 15 * Hour;  // 23:00 on day 0
    s.RecordPocongArrival();
    EXPECT_EQ(s.lastPocongArrivalDay, 0);
    EXPECT_TRUE(s.PocongAppearedTonight());
    // An hour and a second after 23:00 it is a new calendar day, so the visitor may come again
    // although far less than 24 hours have passed.
    s.Advance(Hour + 1);  // past midnight
    EXPECT_FALSE(s.PocongAppearedTonight());
}

TEST(GameClockTest, AdvanceBringsTheBikeAndPhoneUpToTheNewTime) {
    RentalGameState s;
    test::GiveActiveBike(s);
    s.showroom.ParkMotor("GamePlay", {1, -2}, false, false);
    // Starts the bike's unseen time at second 0, from which the loss is counted.
    s.showroom.ObserveParkedMotorVisibility(0, false);
    s.phoneBattery.SelectPhone(4);
    ASSERT_EQ(s.phoneBattery.level, 1.0);

    // Stops one second short of the loss, so the bike is still his, while the battery has already
    // drained with the clock.
    s.Advance(ShowroomAccount::ParkedMotorLossSeconds - 1);
    EXPECT_TRUE(s.showroom.HasPurchased());
    EXPECT_LT(s.phoneBattery.level, 1.0);
    // The loss comes exactly at the limit and removes both the ridden bike and the owned count.
    s.Advance(1);
    EXPECT_FALSE(s.showroom.HasPurchased());
    EXPECT_EQ(s.showroom.Owned(ShowroomMotor::Matic), 0);
}

}  // namespace
}  // namespace kv
