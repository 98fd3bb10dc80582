/*
 * Checks the rent rules of a life: paying, cash and secured leases, the landlady's visits,
 * promises, the door, eviction and the pledged bike. The tests set the fields of a RentalGameState
 * directly or reach the wanted phase through helpers and real calls, then compare what a call
 * returns and changes. Many refusals and failed saves are compared with a copy taken just before,
 * so a single moved field fails the test. An empty save callback counts as a save that succeeded.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/core/life/RentalGameState.h"
#include "tests/game/core/life/LifeTestSupport.h"

namespace kv {
namespace {

using test::At;
using test::Day;
using test::Hour;

// A lease with a payment of `amount` due against arrears `debt`.
RentalGameState PaymentDue(std::int32_t debt, std::int32_t amount, std::int32_t money) {
    // Fields are set directly, with no bill or visit behind them, so a test can ask for less than
    // the arrears, or for more than is owed.
    RentalGameState s;
    s.phase = RentalPhase::WaitingPayment;
    s.debt = debt;
    s.requiredPayment = amount;
    s.money = money;
    s.deadline = 5 * Day;
    return s;
}

// A secured lease whose month is over: the pledged Matic is returned on payment.
RentalGameState SecuredDue(std::int32_t money) {
    RentalGameState s;
    test::GiveActiveBike(s);
    test::LandladyArrived(s);
    // EXPECT_TRUE, because the fatal ASSERT macros cannot be used in a function that returns a
    // value. The lease is started by the real call so that the showroom holds the pledge too.
    EXPECT_TRUE(s.TryStartSecuredRental(ShowroomMotor::Matic, {}));
    s.Advance(s.deadline - s.gameSeconds);
    EXPECT_EQ(s.phase, RentalPhase::SecuredPaymentDue);
    s.money = money;
    return s;
}

TEST(RentLedgerTest, PaymentRefusalsLeaveTheRecordUnchanged) {
    struct Case {
        const char* name;
        RentalPhase phase;
        std::int32_t debt, required, money, amount;
        RentPaymentResult result;
    };
    // Asking 800000 against a debt of 500000 is refused even when that exact sum is offered, and
    // cash of 799999 is one short. In the last four rows the money is right, so the phase alone is
    // the reason for refusal.
    const std::vector<Case> cases = {
        {"amount other than asked", RentalPhase::WaitingPayment, 800000, 800000, 900000, 700000,
         RentPaymentResult::WrongAmount},
        {"asked more than owed", RentalPhase::WaitingPayment, 500000, 800000, 900000, 800000,
         RentPaymentResult::WrongAmount},
        {"zero", RentalPhase::WaitingPayment, 800000, 0, 900000, 0, RentPaymentResult::WrongAmount},
        {"too little cash", RentalPhase::WaitingPayment, 800000, 800000, 799999, 800000,
         RentPaymentResult::InsufficientFunds},
        {"evicted", RentalPhase::Evicted, 800000, 800000, 900000, 800000,
         RentPaymentResult::PermanentlyEvicted},
        {"settled", RentalPhase::SettledUntilNextBill, 800000, 800000, 900000, 800000,
         RentPaymentResult::NoPaymentDue},
        {"secured month running", RentalPhase::SecuredRental, 800000, 800000, 900000, 800000,
         RentPaymentResult::NoPaymentDue},
        {"unrented", RentalPhase::Unrented, 800000, 800000, 900000, 800000,
         RentPaymentResult::NoPaymentDue},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RentalGameState s = PaymentDue(c.debt, c.required, c.money);
        s.phase = c.phase;
        RentalGameState before = s;
        bool saved = false;
        // The callback notes that it ran and would report success, so a refusal that saved first
        // would show up.
        EXPECT_EQ(s.Pay(c.amount, [&] { return saved = true; }), c.result);
        EXPECT_EQ(s, before);
        EXPECT_FALSE(saved);
    }
}

TEST(RentLedgerTest, PayingTheExactCashSettlesTheLease) {
    for (RentalPhase phase :
         {RentalPhase::WaitingPayment, RentalPhase::WeekGrace, RentalPhase::FirstDemand}) {
        SCOPED_TRACE(static_cast<int>(phase));
        RentalGameState s = PaymentDue(2400000, 800000, 800000);
        s.phase = phase;
        s.rentalRoomRetained = true;
        bool saved = false;
        // Outside a secured lease the caller saves.
        EXPECT_EQ(s.Pay(800000, [&] { return saved = true; }), RentPaymentResult::Paid);
        EXPECT_FALSE(saved);
        EXPECT_EQ(s.money, 0);
        EXPECT_EQ(s.debt, 1600000);  // the rest of the arrears stays owed
        EXPECT_EQ(s.phase, RentalPhase::SettledUntilNextBill);
        EXPECT_EQ(s.deadline, -1.0);
        EXPECT_EQ(s.requiredPayment, 0);
        EXPECT_FALSE(s.rentalRoomRetained);
        EXPECT_TRUE(s.DoorOpen());
    }
}

TEST(RentLedgerTest, PartPaymentLeavesTheRestForTheNextBill) {
    RentalGameState s = PaymentDue(2400000, 800000, 800000);
    s.phase = RentalPhase::FirstDemand;
    // The promise brings the lease back to WaitingPayment with one month asked. Paying that leaves
    // 1600000 owed, and the next bill adds 800000 and asks for the whole 2400000 at once.
    ASSERT_TRUE(s.PromiseToday());
    ASSERT_EQ(s.Pay(800000), RentPaymentResult::Paid);
    // Advance takes a span, not a point in time; nextBill serves as one because the clock of this
    // life has not moved from zero.
    s.Advance(s.nextBill);
    EXPECT_EQ(s.debt, 2400000);
    EXPECT_EQ(s.requiredPayment, 2400000);
}

TEST(RentLedgerTest, SecuredPaymentReturnsTheBikeAndSaves) {
    RentalGameState s = SecuredDue(1000000);
    int saves = 0;
    // A secured payment saves by itself, once, unlike the plain one above, because the money and
    // the return of the bike have to reach the save together.
    EXPECT_EQ(s.Pay(800000, [&] { return ++saves > 0; }), RentPaymentResult::Paid);
    EXPECT_EQ(saves, 1);
    EXPECT_EQ(s.money, 200000);
    EXPECT_EQ(s.debt, 0);
    EXPECT_EQ(s.phase, RentalPhase::SettledUntilNextBill);
    EXPECT_FALSE(s.showroom.RentalCollateral().has_value());
    EXPECT_EQ(s.showroom.StoredAtRental(ShowroomMotor::Matic), 1);
    EXPECT_TRUE(s.RentalCollateralIsValid());
    EXPECT_TRUE(s.showroom.IsValidAt(s.gameSeconds));
}

TEST(RentLedgerTest, SecuredPaymentWithAFailedSaveIsRolledBack) {
    RentalGameState s = SecuredDue(1000000);
    s.rentalRoomRetained = true;
    // Taken with the room retained, a flag that a payment clears, so the comparison covers that
    // flag along with the money, the phase and the bike.
    RentalGameState before = s;
    EXPECT_EQ(s.Pay(800000, [] { return false; }), RentPaymentResult::SaveFailed);
    EXPECT_EQ(s, before);
}

TEST(RentLedgerTest, FirstMonthForCash) {
    RentalGameState s;
    s.money = 799999;
    EXPECT_FALSE(s.TryPayFirstRental({}));  // no visit yet
    test::LandladyArrived(s);
    RentalGameState before = s;
    // The visit is now in place and the empty callback does not fail, so this refusal is about the
    // money: one short of 800000.
    EXPECT_FALSE(s.TryPayFirstRental({}));
    EXPECT_EQ(s, before);

    s.money = 800000;
    before = s;
    // Now the money suffices and only the save fails, so money, lease and visit must all go back.
    // The next call succeeds on the same life, which shows that the visit was not used up.
    EXPECT_FALSE(s.TryPayFirstRental([] { return false; }));
    EXPECT_EQ(s, before);

    ASSERT_TRUE(s.TryPayFirstRental([] { return true; }));
    EXPECT_EQ(s.money, 0);
    EXPECT_EQ(s.debt, 0);
    EXPECT_EQ(s.phase, RentalPhase::SettledUntilNextBill);
    EXPECT_EQ(s.deadline, -1.0);
    EXPECT_EQ(s.ratnaArrival, 0.0);
    EXPECT_FALSE(s.ratnaArrived);
    EXPECT_EQ(s.nextBill, s.gameSeconds + 30 * Day);  // 1 November + one month
}

TEST(RentLedgerTest, FirstBillComesOneCalendarMonthLater) {
    RentalGameState s;
    s.gameSeconds = At(2027, 1, 31);
    s.nextBill = At(2027, 2, 1);
    test::LandladyArrived(s);
    s.money = 800000;
    ASSERT_TRUE(s.TryPayFirstRental({}));
    // The old bill date is dropped and the new one counted from the day of payment. 31 January
    // plus a month is cut to 28 February, and the bill after that falls on 28 March, as the day
    // does not go back to 31.
    EXPECT_EQ(s.nextBill, At(2027, 2, 28));
    s.Advance(s.nextBill - s.gameSeconds);
    EXPECT_EQ(s.debt, 800000);
    EXPECT_EQ(s.nextBill, At(2027, 3, 28));
}

TEST(RentLedgerTest, SecuredLeaseFromEvictionAsksArrearsPlusAMonth) {
    RentalGameState s;
    s.phase = RentalPhase::Evicted;
    s.deadline = -1;
    // Two months of arrears, with the deadline at -1 as Evict leaves it. The secured lease does
    // not clear them: 1600000 plus 800000 for its own month makes the 2400000 asked below.
    s.debt = 1600000;
    test::GiveActiveBike(s, ShowroomMotor::Sport);
    s.gameSeconds = 10 * Day;
    ASSERT_TRUE(s.TryBookRatnaVisit({}));
    s.Advance(RentalGameState::RatnaVisitDelaySeconds);
    EXPECT_TRUE(s.RatnaIsWalking());
    // The visit has two steps: once due she walks, and only a finished arrival lets her offer a
    // lease.
    s.FinishRatnaArrival();
    EXPECT_TRUE(s.RatnaCanOfferLease());
    EXPECT_FALSE(s.TryStartSecuredRental(ShowroomMotor::Matic, {}));  // not his bike

    double billBefore = s.nextBill;
    ASSERT_TRUE(s.TryStartSecuredRental(ShowroomMotor::Sport, {}));
    EXPECT_EQ(s.phase, RentalPhase::SecuredRental);
    EXPECT_EQ(s.nextBill, billBefore);  // only a lease from Unrented moves the bill
    EXPECT_TRUE(s.DoorOpen());
    EXPECT_FALSE(s.showroom.HasPurchased());
    // The pledged bike is no longer the active motor and no longer counts as purchased; the
    // showroom keeps it as collateral.
    EXPECT_EQ(s.ActiveMotor(), std::nullopt);
    EXPECT_EQ(s.showroom.RentalCollateral(), ShowroomMotor::Sport);

    s.Advance(s.deadline - s.gameSeconds);
    EXPECT_EQ(s.phase, RentalPhase::SecuredPaymentDue);
    EXPECT_EQ(s.requiredPayment, 2400000);
    EXPECT_TRUE(s.MotherPresent());
    EXPECT_TRUE(s.RatnaAtDoorForBill());
}

TEST(RentLedgerTest, SecuredLeaseUnplugsAPhoneChargingOnThePledgedBike) {
    RentalGameState s;
    test::GiveActiveBike(s);
    test::LandladyArrived(s);
    s.phoneBattery.SelectPhone(4);
    s.phoneBattery.PlugOnMotor(ShowroomMotor::Matic);
    // Taken with the phone plugged into the bike, so a failed save has to leave it charging there
    // although the lease would have unplugged it.
    RentalGameState before = s;
    EXPECT_FALSE(s.TryStartSecuredRental(ShowroomMotor::Matic, [] { return false; }));
    EXPECT_EQ(s, before);

    ASSERT_TRUE(s.TryStartSecuredRental(ShowroomMotor::Matic, {}));
    EXPECT_FALSE(s.phoneBattery.IsCharging());
    EXPECT_EQ(s.deadline, At(2026, 12, 1) + 1);  // the visit arrived at 08:00:01
    EXPECT_TRUE(s.RentalCollateralIsValid());
}

TEST(RentLedgerTest, VisitBooking) {
    RentalGameState s;
    s.gameSeconds = 1000;
    EXPECT_FALSE(s.TryBookRatnaVisit([] { return false; }));
    EXPECT_EQ(s.ratnaArrival, 0.0);
    ASSERT_TRUE(s.TryBookRatnaVisit({}));
    // The visit comes 120 seconds after booking, 1000 + 120. The failed save before it left 0,
    // which stands for no visit.
    EXPECT_EQ(s.ratnaArrival, 1120.0);
    EXPECT_TRUE(s.RatnaVisitBooked());
    EXPECT_FALSE(s.RatnaVisitDue());
    EXPECT_FALSE(s.MotherPresent());

    int saves = 0;
    EXPECT_FALSE(s.TryBookRatnaVisit([&] { return ++saves > 0; }));  // already booked
    EXPECT_EQ(saves, 0);

    s.Advance(120);
    EXPECT_TRUE(s.RatnaVisitDue());
    EXPECT_TRUE(s.MotherPresent());
    EXPECT_TRUE(s.RatnaIsWalking());
    s.FinishRatnaArrival();
    EXPECT_TRUE(s.RatnaCanOfferLease());
    EXPECT_TRUE(s.RentalCollateralIsValid());
    s.DismissRatnaVisit(false);
    EXPECT_FALSE(s.RatnaVisitBooked());
    EXPECT_FALSE(s.ratnaArrived);

    // After an eviction a lease needs a bike to pledge, so booking is refused without one. A
    // stored bike will do; it need not be the active one.
    RentalGameState evicted;
    evicted.phase = RentalPhase::Evicted;
    EXPECT_FALSE(evicted.TryBookRatnaVisit({}));  // nothing to pledge
    test::GiveStoredBike(evicted, ShowroomMotor::Retro);
    EXPECT_TRUE(evicted.TryBookRatnaVisit({}));
}

TEST(RentLedgerTest, LandladyPresence) {
    struct Case {
        const char* name;
        RentalPhase phase;
        std::int32_t debt, required;
        bool collecting, dismissed;
        int hour;
        bool present, atDoor;
    };
    using P = RentalPhase;
    // By day she is present at 7 and at 18 but not at 6 or 19. Collecting, or a secured payment
    // due, brings her at night too and puts her at the door, while a dismissal overrides the
    // collecting. Arrears and an amount asked must both be above zero, and in WeekGrace she stays
    // away even by day.
    const std::vector<Case> cases = {
        {"collecting at night", P::WaitingPayment, 800000, 800000, true, false, 23, true, true},
        {"dismissed by day", P::WaitingPayment, 800000, 800000, true, true, 10, false, false},
        {"at her place by day", P::WaitingPayment, 800000, 800000, false, false, 18, true, false},
        {"not at night", P::WaitingPayment, 800000, 800000, false, false, 19, false, false},
        {"first demand by day", P::FirstDemand, 800000, 800000, false, false, 7, true, false},
        {"first demand early", P::FirstDemand, 800000, 800000, false, false, 6, false, false},
        {"secured due at night", P::SecuredPaymentDue, 800000, 800000, false, false, 2, true, true},
        {"nothing owed", P::WaitingPayment, 0, 800000, true, false, 10, false, false},
        {"nothing asked", P::WeekGrace, 800000, 0, false, false, 10, false, false},
        {"grace by day", P::WeekGrace, 800000, 800000, false, false, 10, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RentalGameState s;
        s.phase = c.phase;
        s.debt = c.debt;
        s.requiredPayment = c.required;
        s.ratnaCollecting = c.collecting;
        s.ratnaCollectionDismissed = c.dismissed;
        s.gameSeconds = At(2026, 11, 3, c.hour);
        EXPECT_EQ(s.MotherPresent(), c.present);
        EXPECT_EQ(s.RatnaAtDoorForBill(), c.atDoor);
    }
}

TEST(RentLedgerTest, DismissedCollectionStaysAwayUntilTheNextBillOrARecall) {
    RentalGameState s;
    test::Settled(s);
    s.Advance(s.nextBill);
    ASSERT_TRUE(s.ratnaCollecting);
    // The argument tells the two kinds of visit apart: true ends a bill collection, false a lease
    // visit as in VisitBooking.
    s.DismissRatnaVisit(true);
    EXPECT_TRUE(s.ratnaCollectionDismissed);
    s.Advance(3 * Hour);  // 11:00, within her hours
    EXPECT_TRUE(s.MotherVisitingHours());
    EXPECT_FALSE(s.MotherPresent());

    RentalGameState failed = s;
    EXPECT_FALSE(failed.TryRecallRatnaForPayment([] { return false; }));
    EXPECT_EQ(failed, s);
    ASSERT_TRUE(s.TryRecallRatnaForPayment({}));
    EXPECT_TRUE(s.MotherPresent());

    RentalGameState idle;
    EXPECT_FALSE(idle.TryRecallRatnaForPayment({}));
}

TEST(RentLedgerTest, PromisesApplyOnlyToTheFirstDemand) {
    RentalGameState s;
    EXPECT_FALSE(s.PromiseWeek());
    EXPECT_FALSE(s.PromiseToday());
    s.phase = RentalPhase::FirstDemand;
    s.debt = 2400000;
    s.deadline = 3 * Day;
    // Only one month of the 2400000 owed is asked, and the deadline stays where it was, so this
    // promise eases the amount but gives no extra time. It also leaves FirstDemand, which is why
    // the PromiseWeek after it is refused.
    ASSERT_TRUE(s.PromiseToday());
    EXPECT_EQ(s.phase, RentalPhase::WaitingPayment);
    EXPECT_EQ(s.requiredPayment, 800000);
    EXPECT_EQ(s.deadline, 3 * Day);
    EXPECT_FALSE(s.PromiseWeek());
}

TEST(RentLedgerTest, BeatenSonKeepsTheDoorOpenUntilPaid) {
    RentalGameState s = PaymentDue(800000, 800000, 800000);
    // Any non-zero value will do; it shows that the duel clears policeReturnAt and leaves two
    // reports pending.
    s.policeReturnAt = 99;
    EXPECT_FALSE(s.DoorOpen());
    s.RetainRentalAfterDuel();
    EXPECT_TRUE(s.rentalRoomRetained);
    EXPECT_TRUE(s.DoorOpen());
    EXPECT_TRUE(s.policeFightReportPending);
    EXPECT_TRUE(s.policeRentalReportPending);
    EXPECT_EQ(s.policeReturnAt, 0.0);
    ASSERT_EQ(s.Pay(800000), RentPaymentResult::Paid);
    EXPECT_FALSE(s.rentalRoomRetained);

    RentalGameState settled;
    test::Settled(settled);
    settled.RetainRentalAfterDuel();
    EXPECT_FALSE(settled.rentalRoomRetained);  // nothing due, nothing to keep
}

TEST(RentLedgerTest, DoorOpenByPhase) {
    // Indexed by the number of the phase, so moving an enumerator means moving its entry.
    // rentalRoomRetained is left at its default, so the phase alone decides.
    const std::vector<bool> open = {false, true, false, true, false, true, false, false};
    for (int phase = 0; phase < 8; ++phase) {
        RentalGameState s;
        s.phase = static_cast<RentalPhase>(phase);
        EXPECT_EQ(s.DoorOpen(), open[phase]) << phase;
    }
}

TEST(RentLedgerTest, EvictionForfeitsTheCollateralAndKeepsTheArrears) {
    RentalGameState s;
    test::GiveActiveBike(s);
    test::LandladyArrived(s);
    ASSERT_TRUE(s.TryStartSecuredRental(ShowroomMotor::Matic, {}));
    // Set by hand so that keeping the arrears is visible. The pledged bike is lost altogether,
    // with Owned falling to 0, whereas a payment would have returned it to the room.
    s.debt = 300000;
    s.rentalRoomRetained = true;
    s.Evict();
    EXPECT_EQ(s.phase, RentalPhase::Evicted);
    EXPECT_EQ(s.deadline, -1.0);
    EXPECT_EQ(s.requiredPayment, 0);
    EXPECT_EQ(s.debt, 300000);
    EXPECT_FALSE(s.rentalRoomRetained);
    EXPECT_FALSE(s.showroom.RentalCollateral().has_value());
    EXPECT_EQ(s.showroom.Owned(ShowroomMotor::Matic), 0);
    EXPECT_TRUE(s.RentalCollateralIsValid());
    EXPECT_TRUE(s.showroom.IsValidAt(s.gameSeconds));
}

TEST(RentLedgerTest, ShutDoorPutsStoredBikesOutAndUnplugsTheRoomSocket) {
    struct Case {
        const char* name;
        RentalPhase phase;
        bool retained, occupied;
        std::int32_t debt, required;
        int moved;
        bool unplugged;
    };
    using P = RentalPhase;
    // Both bikes stay while the door is open by phase or because the room is retained. With a
    // payment due they also stay as long as the player is inside, but the phone is unplugged even
    // then. After eviction being inside no longer helps. Two bikes put out make one notice, not
    // two.
    const std::vector<Case> cases = {
        {"settled keeps all", P::SettledUntilNextBill, false, false, 0, 0, 0, false},
        {"retained keeps all", P::WaitingPayment, true, false, 800000, 800000, 0, false},
        {"payment due outside", P::WaitingPayment, false, false, 800000, 800000, 2, true},
        {"payment due inside", P::WaitingPayment, false, true, 800000, 800000, 0, true},
        {"evicted inside", P::Evicted, false, true, 800000, 0, 2, true},
        {"unrented", P::Unrented, false, false, 0, 0, 2, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RentalGameState s;
        test::GivePhone(s);
        test::GiveStoredBike(s, ShowroomMotor::Matic);
        test::GiveStoredBike(s, ShowroomMotor::Bebek);
        s.phoneBattery.SelectPhone(4);
        s.phoneBattery.PlugAtLocation(RentalGameState::RoomScene, RentalGameState::RoomSocketId,
                                      "Colokan kamar", 0);
        s.phase = c.phase;
        s.rentalRoomRetained = c.retained;
        s.RentalRoomOccupied = c.occupied;
        s.debt = c.debt;
        s.requiredPayment = c.required;
        s.RefreshRentalParking(false, false);
        EXPECT_EQ(s.showroom.RoadsideMotorCount(), c.moved);
        EXPECT_EQ(s.showroom.StoredMotorCount(), 2 - c.moved);
        EXPECT_EQ(s.phoneBattery.IsCharging(), !c.unplugged);
        EXPECT_EQ(s.phoneMessages.RentalNotices().size(), c.moved > 0 ? 1u : 0u);
        EXPECT_TRUE(s.showroom.IsValidAt(s.gameSeconds));
    }
}

TEST(RentLedgerTest, RentNoticeNeedsAPhone) {
    RentalGameState without;
    test::Settled(without);
    without.Advance(without.nextBill);
    EXPECT_TRUE(without.phoneMessages.RentalNotices().empty());

    RentalGameState with;
    test::Settled(with);
    test::GivePhone(with);
    // Passing true writes the bill notice at once, with no time passing; with false a settled life
    // gets none, as the first case of the test above shows.
    with.RefreshRentalParking(true, false);
    ASSERT_EQ(with.phoneMessages.RentalNotices().size(), 1u);
    EXPECT_EQ(with.phoneMessages.RentalNotices()[0].bill, 800000);
    EXPECT_FALSE(with.phoneMessages.RentalNotices()[0].collecting);
}

TEST(RentLedgerTest, HeldMotorStatusNamesTheBikeAndTheDueTime) {
    RentalGameState s;
    EXPECT_EQ(s.HeldMotorStatus(), "");
    test::GiveActiveBike(s, ShowroomMotor::Retro);
    // The end of January again: one calendar month later is 28 February, with the hour and minute
    // kept.
    s.gameSeconds = At(2027, 1, 31, 10, 30);
    test::LandladyArrived(s);
    ASSERT_TRUE(s.TryStartSecuredRental(ShowroomMotor::Retro, {}));
    EXPECT_EQ(s.HeldMotorStatus(),
              "Motor ditahan Bu Ratna\nMatic Retro · Jatuh tempo 28/02/2027 10:30");
}

TEST(RentLedgerTest, CollateralValidity) {
    struct Case {
        const char* name;
        RentalPhase phase;
        bool held;
        double deadline, arrival;
        bool arrived;
        bool valid;
    };
    using P = RentalPhase;
    // The two secured phases need a held bike and a deadline above zero, and a settled lease must
    // not hold one. An arrival must have a booked visit that is not in the future, so at clock 100
    // a time of 50 is accepted and 200 is not, and it must not come during a lease.
    const std::vector<Case> cases = {
        {"new life", P::Unrented, false, Day, 0, false, true},
        {"secured with bike", P::SecuredRental, true, 5 * Day, 0, false, true},
        {"secured due with bike", P::SecuredPaymentDue, true, 5 * Day, 0, false, true},
        {"secured without bike", P::SecuredRental, false, 5 * Day, 0, false, false},
        {"bike held while settled", P::SettledUntilNextBill, true, -1, 0, false, false},
        {"held without a term", P::SecuredPaymentDue, true, 0, 0, false, false},
        {"arrived in time", P::Evicted, false, -1, 50, true, true},
        {"arrived in the future", P::Evicted, false, -1, 200, true, false},
        {"arrived without visit", P::Unrented, false, Day, 0, true, false},
        {"arrived while renting", P::SettledUntilNextBill, false, -1, 50, true, false},
        {"negative arrival", P::Unrented, false, Day, -1, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RentalGameState s;
        s.gameSeconds = 100;
        s.phase = c.phase;
        if (c.held) {
            s.showroom.ChangeOwned(ShowroomMotor::Bebek, 1);
            s.showroom.heldRentalMotor = 2;
        }
        s.deadline = c.deadline;
        s.ratnaArrival = c.arrival;
        s.ratnaArrived = c.arrived;
        EXPECT_EQ(s.RentalCollateralIsValid(), c.valid);
    }
}

TEST(RentLedgerTest, RepossessionNeverLeavesALeaseWithoutItsCollateral) {
    // With 0 the pledged Matic is the only one owned; with 1 there is a second one besides. Either
    // way the lease must keep its pledge, or the record would be in a secured phase with no bike,
    // which RentalCollateralIsValid refuses.
    for (int extraOwned : {0, 1}) {
        SCOPED_TRACE(extraOwned);
        RentalGameState s;
        test::GiveActiveBike(s);
        s.showroom.financedMotor = ShowroomMotor::Matic;
        s.showroom.term = 12;
        s.showroom.monthly = ShowroomAccount::Estimate(ShowroomMotor::Matic, 12);
        s.showroom.ChangeOwned(ShowroomMotor::Matic, extraOwned);  // a bike not standing anywhere
        test::LandladyArrived(s);
        ASSERT_TRUE(s.TryStartSecuredRental(ShowroomMotor::Matic, {}));
        s.Advance(40 * Day);  // instalments overdue

        s.showroom.RepossessFinancedMotor(false);
        EXPECT_TRUE(s.RentalCollateralIsValid());
        EXPECT_TRUE(s.showroom.IsValidAt(s.gameSeconds));
        EXPECT_EQ(s.showroom.RentalCollateral(), ShowroomMotor::Matic);
    }
}

}  // namespace
}  // namespace kv
