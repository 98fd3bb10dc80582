// Message receipts against the life record: collector warnings.

#include <gtest/gtest.h>

#include "game/core/life/RentalGameState.h"
#include "game/phone/PhoneMessageReceipts.h"
#include "tests/game/core/life/LifeTestSupport.h"
#include "tests/game/phone/LifeRecord.h"

namespace kv {
namespace {

using test::kDay;

// A record with a Matic bought on 12 monthly instalments at game second 0.
RentalGameState WithMonthlyCredit() {
    RentalGameState state;
    test::GiveMonthlyMatic(state);
    return state;
}

TEST(PhoneMessageReceiptsLifeTest, CollectorWarningIsSentADayAfterTheMissedDueTime) {
    const RentalGameState state = WithMonthlyCredit();
    // The first monthly due time is 1 December, 30 days after the start at second 0.
    const double due = state.showroom.MonthlyCredit().DueAt(1);
    EXPECT_EQ(due, test::GameSecondsAt(2026, 12, 1, 8));
    // A separate set of receipts, so only the time windows passed below decide what gets sent.
    PhoneMessageReceipts receipts;
    // Ends one second before the warning moment, so nothing may be sent yet.
    receipts.AdvanceShowroomWarnings(state.showroom, 0.0, due + kDay - 1);
    EXPECT_TRUE(receipts.ShowroomWarnings().empty());
    receipts.AdvanceShowroomWarnings(state.showroom, due + kDay - 1, due + kDay);
    // Must hold before element 0 is read.
    ASSERT_EQ(receipts.ShowroomWarnings().size(), 1u);
    const PhoneMessageReceipts::ShowroomWarning& warning = receipts.ShowroomWarnings()[0];
    EXPECT_EQ(warning.sentAt, due + kDay);
    EXPECT_EQ(warning.motor, ShowroomMotor::Matic);
    EXPECT_EQ(warning.installment, 1);
    EXPECT_EQ(warning.amount, 2'088'000 + 25'000);  // the bill at the warning moment
    EXPECT_EQ(receipts.UnreadShowroomWa(), 1);
    EXPECT_EQ(receipts.UnreadShowroomSms(), 1);
    // This window begins exactly at the moment of the first warning. Since its start is left out,
    // steps that follow each other without a gap do not send the same warning twice.
    receipts.AdvanceShowroomWarnings(state.showroom, due + kDay, due + 3 * kDay);
    EXPECT_EQ(receipts.ShowroomWarnings().size(), 1u);  // the window (previous, now] is open
}

TEST(PhoneMessageReceiptsLifeTest, OneWarningPerCreditPerStepMonthlyFirst) {
    RentalGameState state = WithMonthlyCredit();
    state.showroom.usedCredit = {ShowroomMotor::Bebek, 5, 500'000, 0, 0, 0.0, true};
    PhoneMessageReceipts receipts;
    // One step of 400 days passes many due times, yet each credit sends a single warning. The used
    // credit's is dated day 8, the first missed moment and not the end of the step, and its amount
    // is the bill of that day.
    receipts.AdvanceShowroomWarnings(state.showroom, 0.0, 400 * kDay);
    ASSERT_EQ(receipts.ShowroomWarnings().size(), 2u);
    EXPECT_EQ(receipts.ShowroomWarnings()[0].motor, ShowroomMotor::Matic);
    EXPECT_EQ(receipts.ShowroomWarnings()[1].motor, ShowroomMotor::Bebek);
    EXPECT_EQ(receipts.ShowroomWarnings()[1].sentAt, 8 * kDay);
    EXPECT_EQ(receipts.ShowroomWarnings()[1].amount, 500'000 + 30'000);

    PhoneMessageReceipts none;
    RentalGameState paidOff = WithMonthlyCredit();
    // All instalments paid means no due time can be missed, however long the step.
    paidOff.showroom.paid = paidOff.showroom.term;
    none.AdvanceShowroomWarnings(paidOff.showroom, 0.0, 400 * kDay);
    EXPECT_TRUE(none.ShowroomWarnings().empty());
}

TEST(PhoneMessageReceiptsLifeTest, TheClockSendsWarningsAsItAdvances) {
    RentalGameState state = WithMonthlyCredit();
    // The first due time is day 30 and its warning falls on day 31, 2 December. The second is due
    // on 1 January, day 61, so 40 days bring exactly one.
    state.Advance(40 * kDay);
    ASSERT_EQ(state.phoneMessages.ShowroomWarnings().size(), 1u);
    EXPECT_EQ(state.phoneMessages.ShowroomWarnings()[0].sentAt,
              test::GameSecondsAt(2026, 12, 2, 8));
}

}  // namespace
}  // namespace kv
