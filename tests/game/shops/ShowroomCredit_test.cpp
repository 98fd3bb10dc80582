/*
 * Tests bike credits from the price tables through due dates, bills, payments, reminders and save
 * checks to repossession. The tests build accounts and credits directly, pick a moment in game
 * seconds and compare the answers for that moment. An account carries two independent credits: a
 * monthly one kept in its own fields, which MonthlyCredit gathers into a Credit, and a weekly one
 * in usedCredit. A flag on TryPay and RepossessFinancedMotor picks between them. Bills, reminders
 * and collector times follow from the due dates, which count from startedAt.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "game/shops/ShowroomAccount.h"

namespace kv {
namespace {

using Motor = ShowroomMotor;
using Credit = ShowroomAccount::Credit;
using Bill = ShowroomAccount::Bill;

constexpr double Day = 86400.0;

// Game second of a calendar time.
double At(int year, int month, int day, int hour = 8, int minute = 0) {
    // Seconds count from ClockStart, so a credit with startedAt 0 begins at second 0. Such a
    // credit falls due at 08:00, and the default hour of 8 lets a test name that moment by its
    // date alone.
    return engine::DateTime::FromParts(year, month, day, hour, minute)
        .SecondsSince(ShowroomAccount::ClockStart());
}

engine::DateTime Date(int year, int month, int day, int hour = 8, int minute = 0) {
    return engine::DateTime::FromParts(year, month, day, hour, minute);
}

// The Matic on 12 monthly instalments of 2,088,000, bought at `startedAt`.
ShowroomAccount MaticCredit(double startedAt = 0.0) {
    // The fields are set directly, so no money moves and no purchase check runs. lastPurchase
    // holds the model's number plus one: 1 means the Matic is the current bike, and 0 means there
    // is none.
    ShowroomAccount a;
    a.maticOwned = 1;
    a.lastPurchase = 1;
    a.financedMotor = Motor::Matic;
    a.term = 12;
    a.monthly = 2088000;
    a.startedAt = startedAt;
    return a;
}

Credit BebekCredit(double startedAt = 0.0) {
    // In order: model, term, instalment amount, instalments paid, last reminder read, start time
    // and weekly flag. The Credit literals in the tests below rely on the same order of fields.
    return Credit{Motor::Bebek, 5, 500000, 0, 0, startedAt, true};
}

TEST(ShowroomCreditTest, PricesAndInstalmentsOfEveryModel) {
    struct Row {
        Motor motor;
        int term;
        int instalment;
        std::int64_t total;
        std::int64_t interest;
    };
    // Each row must add up. For the Matic over 12 months, 12 x 2,088,000 is 25,056,000; the
    // 2,000,000 down payment makes it 27,056,000, which is 7,056,000 above the cash price of
    // 20,000,000.
    const Row rows[] = {
        {Motor::Matic, 12, 2088000, 27056000, 7056000},
        {Motor::Matic, 24, 1224000, 31376000, 11376000},
        {Motor::Matic, 36, 954000, 36344000, 16344000},
        {Motor::Sport, 12, 3132000, 40584000, 10584000},
        {Motor::Sport, 24, 1836000, 47064000, 17064000},
        {Motor::Sport, 36, 1431000, 54516000, 24516000},
        {Motor::Retro, 12, 3654000, 47348000, 12348000},
        {Motor::Retro, 24, 2142000, 54908000, 19908000},
        {Motor::Retro, 36, 1669500, 63602000, 28602000},
        {Motor::Bebek, 5, 500000, 2500000, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(ShowroomAccount::Name(r.motor) + " x" + std::to_string(r.term));
        const int instalment = ShowroomAccount::Estimate(r.motor, r.term);
        EXPECT_EQ(instalment, r.instalment);
        const std::int64_t total =
            static_cast<std::int64_t>(instalment) * r.term + ShowroomAccount::DownPayment(r.motor);
        EXPECT_EQ(total, r.total);
        EXPECT_EQ(total - ShowroomAccount::CashPrice(r.motor), r.interest);
    }
    EXPECT_EQ(ShowroomAccount::CashPrice(Motor::Matic), 20000000);
    EXPECT_EQ(ShowroomAccount::DownPayment(Motor::Retro), 3500000);
    EXPECT_EQ(ShowroomAccount::DownPayment(Motor::Bebek), 0);
    EXPECT_EQ(ShowroomAccount::TermsFor(Motor::Sport), (std::vector<int>{12, 24, 36}));
    EXPECT_EQ(ShowroomAccount::TermsFor(Motor::Bebek), (std::vector<int>{5}));
    EXPECT_TRUE(ShowroomAccount::TermsFor(static_cast<Motor>(4)).empty());
    EXPECT_TRUE(ShowroomAccount::IsUsed(Motor::Bebek));
    EXPECT_FALSE(ShowroomAccount::IsUsed(Motor::Retro));
}

// Model and term must fit together: 5 is offered for the Bebek but not the Matic, and 12 for the
// Matic but not the Bebek. The answer is 0 rather than an error, so a caller must not read 0 as a
// real instalment.
TEST(ShowroomCreditTest, EstimatesWithoutAnOfferAreZero) {
    const std::pair<Motor, int> none[] = {{Motor::Matic, 18},          {Motor::Matic, 5},
                                          {Motor::Bebek, 12},          {Motor::Bebek, 4},
                                          {static_cast<Motor>(4), 12}, {Motor::Sport, 0}};
    for (auto [motor, term] : none)
        EXPECT_EQ(ShowroomAccount::Estimate(motor, term), 0);
    EXPECT_EQ(ShowroomAccount::CashPrice(static_cast<Motor>(-1)), 0);
}

// Each due date is worked out from the purchase date, not from the previous due date. A purchase
// on 31 January falls due on 28 February and then on 31 March; chained from the shortened February
// date, the second would slip to 28 March.
TEST(ShowroomCreditTest, DueDatesCountFromThePurchaseAcrossMonthEnds) {
    struct Case {
        const char* name;
        engine::DateTime purchase;
        bool weekly;
        std::vector<engine::DateTime> dues;
    };
    const Case cases[] = {
        {"31 January 10:30",
         Date(2027, 1, 31, 10, 30),
         false,
         {Date(2027, 2, 28, 10, 30), Date(2027, 3, 31, 10, 30), Date(2027, 4, 30, 10, 30),
          Date(2027, 5, 31, 10, 30)}},
        {"leap February",
         Date(2028, 1, 30, 9),
         false,
         {Date(2028, 2, 29, 9), Date(2028, 3, 30, 9)}},
        {"over the year end",
         Date(2026, 11, 15),
         false,
         {Date(2026, 12, 15), Date(2027, 1, 15), Date(2027, 2, 15)}},
        {"weekly",
         Date(2026, 12, 29, 20),
         true,
         {Date(2027, 1, 5, 20), Date(2027, 1, 12, 20), Date(2027, 1, 19, 20)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Credit credit{
            Motor::Matic, 12, 1, 0, 0, c.purchase.SecondsSince(ShowroomAccount::ClockStart()),
            c.weekly};
        for (std::size_t n = 0; n < c.dues.size(); ++n) {
            EXPECT_EQ(credit.DueDate(static_cast<int>(n) + 1), c.dues[n]) << "instalment " << n + 1;
            EXPECT_EQ(credit.DueAt(static_cast<int>(n) + 1),
                      c.dues[n].SecondsSince(ShowroomAccount::ClockStart()));
        }
    }
}

// The credit starts at second 0, so instalment 1 is due on 1 December at 08:00 and becomes payable
// at H-1, exactly 24 hours earlier. The fee is 25,000 for each full day late: one second short of
// a day is still free, and two full days cost 50,000.
TEST(ShowroomCreditTest, BillOfTheFirstMonthlyInstalmentWithLateFees) {
    const ShowroomAccount a = MaticCredit();
    struct Case {
        const char* when;
        double now;
        // A Bill literal holds the number of the last instalment covered, the principal and the
        // penalty. An empty one means that nothing is payable yet.
        Bill bill;
    };
    const Case cases[] = {
        {"just before H-1", At(2026, 11, 30) - 1, {}},
        {"H-1, 30 November 08:00", At(2026, 11, 30), {1, 2088000, 0}},
        {"due, 1 December 08:00", At(2026, 12, 1), {1, 2088000, 0}},
        {"almost a day late", At(2026, 12, 2) - 1, {1, 2088000, 0}},
        {"2 December 08:00", At(2026, 12, 2), {1, 2088000, 25000}},
        {"3 December 08:00", At(2026, 12, 3), {1, 2088000, 50000}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.when);
        EXPECT_EQ(a.CurrentBill(c.now), c.bill);
        EXPECT_EQ(a.LatestReminder(c.now), c.bill.ThroughInstallment);
    }
}

TEST(ShowroomCreditTest, PenaltyCountsFromTheOldestUnpaidInstalmentOnly) {
    // Instalment 1 fell due on 1 December, instalment 2 on 1 January; on 10 January they are
    // 40 and 9 days late.
    const ShowroomAccount a = MaticCredit();
    const ShowroomAccount::Credit credit = a.MonthlyCredit();
    const double now = At(2027, 1, 10, 9);
    // At 09:00 instalment 1 is 40 days and 1 hour late, and the floor drops the spare hour.
    // Asserting the day counts first stops the test here if the due dates, not the fee, are off.
    ASSERT_EQ(std::floor((now - credit.DueAt(1)) / Day), 40);
    ASSERT_EQ(std::floor((now - credit.DueAt(2)) / Day), 9);
    const Bill bill = a.CurrentBill(now);
    EXPECT_EQ(bill.ThroughInstallment, 2);
    EXPECT_EQ(bill.Principal, 2 * 2088000);
    // Fees are not added up per instalment: 40 days cost 1,000,000, while counting 40 + 9 days
    // would give 1,225,000. The principal still covers both instalments, so the amount is
    // 4,176,000 + 1,000,000 = 5,176,000.
    EXPECT_EQ(bill.Penalty, 40 * 25000);
    EXPECT_EQ(bill.Amount(), 2 * 2088000 + 40 * 25000);
}

TEST(ShowroomCreditTest, TheNextReminderDoesNotMakeItsInstalmentPayableBeforeItIsDue) {
    const ShowroomAccount a = MaticCredit();
    const Credit c = a.MonthlyCredit();
    // Instalment 1 unpaid; instalment 2's H-1 has begun.
    const double h1Of2 = c.DueAt(2) - Day;
    // The reminder moves on to 2 a day ahead even though instalment 1 is unpaid, but the bill does
    // not. Otherwise a player settling the late first instalment would also have to pay the second
    // one before its due date.
    EXPECT_EQ(a.LatestReminder(h1Of2), 2);
    EXPECT_EQ(a.CurrentBill(h1Of2).ThroughInstallment, 1);
    EXPECT_EQ(a.CurrentBill(h1Of2).Principal, 2088000);
    EXPECT_EQ(a.CurrentBill(c.DueAt(2) - 1).ThroughInstallment, 1);
    EXPECT_EQ(a.CurrentBill(c.DueAt(2)).ThroughInstallment, 2);

    // Once instalment 1 is paid, instalment 2 alone is payable from its H-1.
    ShowroomAccount paidOne = a;
    paidOne.paid = 1;
    EXPECT_EQ(paidOne.CurrentBill(h1Of2), (Bill{2, 2088000, 0}));
}

// Weekly due times lie 7 days apart and a late day costs 30,000. On day 10 the first instalment is
// 3 days late, which costs 90,000. On day 15 the second is due as well, but the fee still runs
// from day 7: 8 x 30,000 = 240,000.
TEST(ShowroomCreditTest, WeeklyCreditBillsWithItsOwnRate) {
    const Credit c = BebekCredit();
    EXPECT_EQ(c.DueAt(1), 7 * Day);
    EXPECT_EQ(c.CurrentBill(6 * Day - 1), Bill{});
    EXPECT_EQ(c.CurrentBill(6 * Day), (Bill{1, 500000, 0}));
    EXPECT_EQ(c.CurrentBill(10 * Day), (Bill{1, 500000, 3 * 30000}));
    // Past the second due date both instalments are payable with one daily rate.
    EXPECT_EQ(c.CurrentBill(15 * Day), (Bill{2, 1000000, 8 * 30000}));
    // Every reminder of the credit has passed long after the last due date.
    EXPECT_EQ(c.LatestReminder(1000 * Day), 5);
    // The bill stops at the term, however many weeks have gone by.
    EXPECT_EQ(c.CurrentBill(1000 * Day).Principal, 5 * 500000);
}

TEST(ShowroomCreditTest, PaymentSettlesThroughTheBillAndCannotPayNothing) {
    ShowroomAccount a = MaticCredit();
    std::int32_t cash = 10'000'000;
    std::int64_t amount = -1;
    EXPECT_FALSE(a.TryPay(At(2026, 11, 20), cash, amount, false));
    EXPECT_EQ(amount, 0);
    EXPECT_EQ(cash, 10'000'000);

    // On 2 December the bill is 2,088,000 plus one day's fee of 25,000, so this is one short. A
    // bill is paid in full or not at all: the cash and the paid count stay as they were.
    std::int32_t tooLittle = 2088000 + 24999;
    EXPECT_FALSE(a.TryPay(At(2026, 12, 2), tooLittle, amount, false));
    EXPECT_EQ(tooLittle, 2088000 + 24999);
    EXPECT_EQ(a.paid, 0);

    ASSERT_TRUE(a.TryPay(At(2026, 12, 2), cash, amount, false));
    EXPECT_EQ(amount, 2088000 + 25000);
    EXPECT_EQ(cash, 10'000'000 - 2088000 - 25000);
    EXPECT_EQ(a.paid, 1);
    EXPECT_EQ(a.readReminder, 0);  // paying does not mark the reminder read
    // Instalment 2 does not open until 31 December, so a second payment at the same moment finds
    // no bill and cannot take money twice.
    EXPECT_EQ(a.CurrentBill(At(2026, 12, 2)), Bill{});

    // The weekly credit is paid on its own.
    a.usedCredit = BebekCredit();
    a.bebekOwned = 1;
    std::int32_t wallet = 600000;
    // The last argument picks usedCredit. Payment exactly at the due time carries no fee, and the
    // monthly paid count must stay at 1.
    ASSERT_TRUE(a.TryPay(7 * Day, wallet, amount, true));
    EXPECT_EQ(amount, 500000);
    EXPECT_EQ(a.usedCredit.paid, 1);
    EXPECT_EQ(a.paid, 1);
}

TEST(ShowroomCreditTest, PayingTheLastInstalmentEndsTheCredit) {
    Credit c = BebekCredit();
    c.paid = 4;
    std::int32_t cash = 500000;
    std::int64_t amount = 0;
    ASSERT_TRUE(c.TryPay(c.DueAt(5), cash, amount));
    EXPECT_EQ(cash, 0);
    // A finished credit is not cleared: paid equal to term marks its end. The reminder and overdue
    // checks must therefore stay quiet even 100 days later, and the record must still pass
    // IsValidAt.
    EXPECT_EQ(c.paid, c.term);
    EXPECT_FALSE(c.HasCredit());
    EXPECT_EQ(c.NextInstallment(), 0);
    EXPECT_EQ(c.Balance(), 0);
    EXPECT_EQ(c.LatestReminder(c.DueAt(5) + 100 * Day), 0);
    EXPECT_FALSE(c.IsTwoDaysOverdue(c.DueAt(5) + 100 * Day));
    EXPECT_TRUE(c.IsValidAt(c.DueAt(5)));
}

TEST(ShowroomCreditTest, RemindersAreReadForBothCredits) {
    ShowroomAccount a = MaticCredit();
    a.usedCredit = BebekCredit();
    EXPECT_FALSE(a.HasUnreadReminder(5 * Day));
    EXPECT_TRUE(a.HasUnreadReminder(6 * Day));  // the weekly one
    a.ReadReminder(6 * Day);
    EXPECT_EQ(a.usedCredit.readReminder, 1);
    EXPECT_EQ(a.readReminder, 0);
    EXPECT_FALSE(a.HasUnreadReminder(6 * Day));
    // This is day 29. The weekly reminders of days 6, 13, 20 and 27 have begun, so one call marks
    // 4 as read, while the first monthly reminder begins at exactly this moment.
    a.ReadReminder(At(2026, 11, 30));
    EXPECT_EQ(a.readReminder, 1);
    EXPECT_EQ(a.usedCredit.readReminder, 4);
    a.ReadReminder(0.0);  // never goes back
    EXPECT_EQ(a.readReminder, 1);
}

TEST(ShowroomCreditTest, CollectorTimesFollowTheOldestUnpaidInstalment) {
    ShowroomAccount a = MaticCredit();
    const Credit c = a.MonthlyCredit();
    // Warning and arrival come one and two days after the oldest unpaid due time, here 1 December
    // at 08:00. The overdue check turns true at the arrival moment itself.
    EXPECT_EQ(c.CollectorWarningAt(), At(2026, 12, 2));
    EXPECT_EQ(c.CollectorArrivalAt(), At(2026, 12, 3));
    EXPECT_FALSE(c.IsTwoDaysOverdue(At(2026, 12, 3) - 1));
    EXPECT_TRUE(c.IsTwoDaysOverdue(At(2026, 12, 3)));
    a.paid = 1;
    // The credit is fetched again because c is a copy taken before anything was paid. With
    // instalment 1 settled, the count starts from 1 January.
    EXPECT_EQ(a.MonthlyCredit().CollectorArrivalAt(), At(2027, 1, 3));
    EXPECT_FALSE(a.MonthlyCredit().IsTwoDaysOverdue(At(2026, 12, 20)));
}

TEST(ShowroomCreditTest, BalanceIsWhatRemains) {
    ShowroomAccount a = MaticCredit();
    a.paid = 5;
    EXPECT_EQ(a.Balance(), 7LL * 2088000);
    EXPECT_EQ(a.NextInstallment(), 6);
    Credit big{Motor::Retro, 36, 2'147'483'647, 0, 0, 0.0, false};
    EXPECT_EQ(big.Balance(), 36LL * 2'147'483'647);  // no 32-bit wrap
}

// The last due date must fall inside the calendar, so the latest start is the calendar's end minus
// the whole term: 12 months for the monthly credit, 5 x 7 = 35 days for the weekly one.
TEST(ShowroomCreditTest, LatestStartLeavesRoomForTheLastDueDate) {
    const engine::DateTime monthly = Credit::LatestStart(12, false);
    EXPECT_EQ(monthly.AddMonths(12), engine::DateTime::MaxValue().Date().AddTicks(
                                         engine::DateTime::MaxValue().TimeOfDayTicks()));
    EXPECT_EQ(monthly.Year(), 9998);
    EXPECT_EQ(monthly.Month(), 12);
    EXPECT_EQ(monthly.Day(), 31);
    const engine::DateTime weekly = Credit::LatestStart(5, true);
    EXPECT_EQ(weekly.AddDays(35), engine::DateTime::MaxValue());
}

// Without a term, the amount and start must be zero, while a remembered model does no harm. With
// one, paid and the read reminder may not exceed the term, and the start may lie neither before
// the clock nor after now. A monthly amount of 1 passes, as it is not compared with the price
// table, but a weekly credit must be a Bebek at 500,000.
TEST(ShowroomCreditTest, SaveCheckOfACredit) {
    struct Case {
        const char* name;
        Credit credit;
        double now;
        bool valid;
    };
    const double now = 100 * Day;
    // The two rows built on this limit set now 10 seconds after it, so the rule against a future
    // start cannot be what refuses the later one.
    const double lastStart =
        Credit::LatestStart(12, false).SecondsSince(ShowroomAccount::ClockStart());
    const Case cases[] = {
        {"no credit", Credit{}, now, true},
        {"no credit, a motor remembered", Credit{Motor::Retro, 0, 0, 0, 0, 0.0, true}, now, true},
        {"no credit with an amount left", Credit{Motor::Matic, 0, 5, 0, 0, 0.0, false}, now, false},
        {"no credit with a start time", Credit{Motor::Matic, 0, 0, 0, 0, 1.0, false}, now, false},
        {"monthly Matic", Credit{Motor::Matic, 24, 1224000, 3, 4, 10.0, false}, now, true},
        {"monthly with 18 instalments", Credit{Motor::Matic, 18, 1224000, 0, 0, 0.0, false}, now,
         false},
        {"monthly without an amount", Credit{Motor::Matic, 12, 0, 0, 0, 0.0, false}, now, false},
        {"monthly of an unknown model", Credit{static_cast<Motor>(5), 12, 1, 0, 0, 0.0, false}, now,
         false},
        {"weekly Bebek", BebekCredit(50.0), now, true},
        {"weekly at another instalment", Credit{Motor::Bebek, 5, 400000, 0, 0, 0.0, true}, now,
         false},
        {"weekly of a new model", Credit{Motor::Matic, 5, 500000, 0, 0, 0.0, true}, now, false},
        {"paid beyond the term", Credit{Motor::Sport, 12, 1, 13, 0, 0.0, false}, now, false},
        {"negative paid", Credit{Motor::Sport, 12, 1, -1, 0, 0.0, false}, now, false},
        {"reminder beyond the term", Credit{Motor::Sport, 12, 1, 0, 13, 0.0, false}, now, false},
        {"started in the future", Credit{Motor::Sport, 12, 1, 0, 0, now + 1, false}, now, false},
        {"started before the clock", Credit{Motor::Sport, 12, 1, 0, 0, -1.0, false}, now, false},
        {"started at the last start", Credit{Motor::Sport, 12, 1, 0, 0, lastStart, false},
         lastStart + 10, true},
        {"started after the last start", Credit{Motor::Sport, 12, 1, 0, 0, lastStart + 1, false},
         lastStart + 10, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.credit.IsValidAt(c.now), c.valid);
    }
}

// ---- repossession

ShowroomAccount::RoadsideMotor Standing(Motor model, const char* scene) {
    ShowroomAccount::RoadsideMotor r;
    r.model = model;
    r.scene = scene;
    return r;
}

// The financed model is looked for in a fixed order: the current bike, even when parked, then the
// last matching roadside entry, then the room, and finally a bare owned count. At most one bike
// goes, and the monthly credit ends in each of these cases.
TEST(ShowroomCreditTest, RepossessionTakesTheFirstBikeThatExists) {
    struct Case {
        const char* name;
        ShowroomAccount account;
        RepossessionResult result;
        int ownedAfter;
        bool activeAfter;
        std::vector<Motor> roadsideAfter;
        int storedAfter;
    };
    std::vector<Case> cases;
    {
        ShowroomAccount a = MaticCredit();  // rides the Matic
        a.maticOwned = 3;
        a.roadsideMotors = {Standing(Motor::Matic, "Derode")};
        a.rentalStock.matic = 1;
        cases.push_back({"the ridden bike first",
                         a,
                         RepossessionResult::BikeTaken,
                         2,
                         false,
                         {Motor::Matic},
                         1});
    }
    {
        ShowroomAccount a = MaticCredit();
        a.ParkMotor("Derode", {1, 1}, false, false);
        cases.push_back(
            {"a parked active bike", a, RepossessionResult::BikeTaken, 0, false, {}, 0});
    }
    {
        ShowroomAccount a = MaticCredit();
        a.lastPurchase = 0;
        a.maticOwned = 3;
        a.sportOwned = 1;
        a.rentalStock.matic = 1;
        // The second roadside Matic goes, which the remaining order Matic, Sport shows; taking the
        // first would leave Sport, Matic. The one in the room is not touched.
        a.roadsideMotors = {Standing(Motor::Matic, "Derode"), Standing(Motor::Sport, "GamePlay"),
                            Standing(Motor::Matic, "HighwaySilver")};
        cases.push_back({"the last roadside entry before the room",
                         a,
                         RepossessionResult::BikeTaken,
                         2,
                         false,
                         {Motor::Matic, Motor::Sport},
                         1});
    }
    {
        ShowroomAccount a = MaticCredit();
        // The current bike is a Sport, so it is not the financed one and stays active. The Matic
        // in the room goes together with its tank entry, which would otherwise describe a missing
        // bike.
        a.lastPurchase = static_cast<int>(Motor::Sport) + 1;
        a.sportOwned = 1;
        a.rentalStock.matic = 1;
        a.storedMotorTanks = {{Motor::Matic, MotorFuelTank{true, 3.0}, false}};
        cases.push_back({"the room when another model is ridden",
                         a,
                         RepossessionResult::BikeTaken,
                         0,
                         true,
                         {},
                         0});
    }
    {
        ShowroomAccount a = MaticCredit();
        a.lastPurchase = 0;
        cases.push_back(
            {"owned but standing nowhere", a, RepossessionResult::CountDropped, 0, false, {}, 0});
    }
    {
        ShowroomAccount a = MaticCredit();
        a.lastPurchase = 0;
        // With nothing to take the result is NoneOwned, yet the shared checks below still expect
        // the credit to be cleared.
        a.maticOwned = 0;
        cases.push_back({"not owned at all", a, RepossessionResult::NoneOwned, 0, false, {}, 0});
    }
    {
        ShowroomAccount a = MaticCredit();
        a.lastPurchase = 0;
        a.maticOwned = 2;
        // Here too the value is the model's number plus one, so 1 pledges a Matic. One of the two
        // owned is the pledge; the spare count may be dropped, but not the one that backs the
        // pledge.
        a.heldRentalMotor = 1;
        cases.push_back({"a spare count beside the pledged bike",
                         a,
                         RepossessionResult::CountDropped,
                         1,
                         false,
                         {},
                         0});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ShowroomAccount a = c.account;
        EXPECT_EQ(a.RepossessFinancedMotor(false), c.result);
        EXPECT_EQ(a.maticOwned, c.ownedAfter);
        EXPECT_EQ(a.HasPurchased(), c.activeAfter);
        std::vector<Motor> roadside;
        for (const auto& r : a.roadsideMotors)
            roadside.push_back(r.model);
        EXPECT_EQ(roadside, c.roadsideAfter);
        EXPECT_EQ(a.StoredAtRental(Motor::Matic), c.storedAfter);
        EXPECT_TRUE(a.storedMotorTanks.empty());
        EXPECT_FALSE(a.HasCredit());
        EXPECT_EQ(a.term, 0);
        EXPECT_EQ(a.monthly, 0);
        EXPECT_EQ(a.startedAt, 0.0);
        EXPECT_EQ(a.financedMotor, Motor::Matic);
        EXPECT_EQ(a.heldRentalMotor, c.account.heldRentalMotor);
        EXPECT_TRUE(a.IsValidAt(At(2027, 6, 1)));
    }
}

TEST(ShowroomCreditTest, RepossessionLeavesTheLandladysCollateralAlone) {
    // The only Matic is pledged for the room: taking it would leave the lease without its
    // collateral, so nothing changes and the credit keeps running.
    ShowroomAccount a = MaticCredit();
    a.lastPurchase = 0;
    a.heldRentalMotor = 1;
    a.heldRentalMotorTank = MotorFuelTank{true, 2.0};
    a.ChangeOwned(Motor::Sport, 1);
    a.lastPurchase = static_cast<int>(Motor::Sport) + 1;  // another model is ridden
    // The whole account is compared later, so even a partial change, such as a lost tank or a
    // lower count, would fail the test.
    const ShowroomAccount before = a;
    EXPECT_EQ(a.RepossessFinancedMotor(false), RepossessionResult::HeldAsCollateral);
    EXPECT_EQ(a, before);
    EXPECT_TRUE(a.HasCredit());
    EXPECT_EQ(a.RentalCollateral(), Motor::Matic);

    // Once the landlady gives it back, the collector can take it.
    a.ReleaseRentalCollateral(At(2027, 1, 1));
    // The released Matic now counts as a bike in the room, so the usual order applies. It goes
    // with its tank, and the current Sport is left alone.
    EXPECT_EQ(a.RepossessFinancedMotor(false), RepossessionResult::BikeTaken);
    EXPECT_EQ(a.maticOwned, 0);
    EXPECT_EQ(a.StoredMotorCount(), 0);
    EXPECT_TRUE(a.storedMotorTanks.empty());
    EXPECT_EQ(a.LastMotor(), Motor::Sport);
    EXPECT_TRUE(a.IsValidAt(At(2027, 1, 1)));
}

// The flag true selects the weekly credit, which is reset to an empty Credit, whereas a paid-off
// one keeps its numbers. The monthly credit and the current Matic must carry on unchanged.
TEST(ShowroomCreditTest, RepossessingTheUsedBikeEndsOnlyTheWeeklyCredit) {
    ShowroomAccount a = MaticCredit();
    a.paid = 2;
    a.usedCredit = BebekCredit();
    a.usedCredit.paid = 1;
    a.bebekOwned = 1;
    a.roadsideMotors = {Standing(Motor::Bebek, "Derode")};
    EXPECT_EQ(a.RepossessFinancedMotor(true), RepossessionResult::BikeTaken);
    EXPECT_EQ(a.usedCredit, Credit{});
    EXPECT_EQ(a.bebekOwned, 0);
    EXPECT_EQ(a.RoadsideMotorCount(), 0);
    EXPECT_EQ(a.paid, 2);
    EXPECT_EQ(a.term, 12);
    EXPECT_EQ(a.LastMotor(), Motor::Matic);
    EXPECT_TRUE(a.IsValidAt(At(2027, 1, 1)));
}

}  // namespace
}  // namespace kv
