// The loan app's steps and payments on the life record, with their save and roll-back.

#include <gtest/gtest.h>

#include "game/core/life/RentalGameState.h"
#include "game/phone/PinjolTransaction.h"
#include "tests/game/phone/LifeRecord.h"

namespace kv {
namespace {

using Stage = PinjolAccount::Stage;
using test::kDay;

// The callback's result decides whether Change and Pay keep what they did. Neither lambda captures
// anything, so both convert to the same function pointer type, which lets the tables below pick
// one with a conditional expression.
const auto kSaved = [] { return true; };
const auto kNotSaved = [] { return false; };

// A loan paid out at T = 10 days on a record holding `money` before the payout.
RentalGameState PaidOutAt(double payoutAt, std::int32_t money = 0) {
    RentalGameState state;
    state.money = money;
    // The clock must be set before the payout, because Change takes transferredAt and nextFeeAt
    // from it.
    state.gameSeconds = payoutAt;
    state.pinjol.stage = Stage::Approved;
    // EXPECT and not ASSERT: a fatal assertion returns without a value, which does not compile in
    // a function that returns one.
    EXPECT_TRUE(PinjolTransaction::Change(state, Stage::Approved, Stage::Active, kSaved));
    return state;
}

TEST(PinjolTransactionTest, ApplicationStepsAndApproval) {
    RentalGameState state;
    state.gameSeconds = 1'000.0;
    const std::pair<Stage, Stage> steps[] = {{Stage::New, Stage::HatSelfie},
                                             {Stage::HatSelfie, Stage::RetrySelfie},
                                             {Stage::RetrySelfie, Stage::IdentityPhoto},
                                             {Stage::IdentityPhoto, Stage::Pending}};
    for (const auto& [from, to] : steps) {
        // The first stage argument must match the stage the account is in. Naming the target too
        // early is refused and leaves the account ready for the proper step.
        EXPECT_FALSE(PinjolTransaction::Change(state, to, to, kSaved));  // not in that stage
        ASSERT_TRUE(PinjolTransaction::Change(state, from, to, kSaved));
        EXPECT_EQ(state.pinjol.stage, to);
    }
    EXPECT_EQ(state.pinjol.approvalAt, 1'000.0 + 7'200.0);
    // Here Advance takes a length of time, unlike the account's own Advance. 1,000 + 7,200 lands
    // exactly on approvalAt, which is enough.
    state.Advance(7'200.0);
    EXPECT_EQ(state.pinjol.stage, Stage::Approved);
    EXPECT_EQ(state.pinjol.Unread(), 1);
}

TEST(PinjolTransactionTest, PayoutCreditsOrdinaryIncomeNotDoubledByTheCharm) {
    RentalGameState state;
    state.money = 0;
    state.halalIncome = 0;
    state.gameSeconds = 10 * kDay;
    test::StartCharm(state);
    state.pinjol.stage = Stage::Approved;
    ASSERT_TRUE(PinjolTransaction::Change(state, Stage::Approved, Stage::Active, kSaved));
    // The running charm leaves the payout at a single 1,800,000, booked as halal income. The debt
    // is larger than the money received: four instalments of 600,000 make 2,400,000.
    EXPECT_EQ(state.money, 1'800'000);
    EXPECT_EQ(state.halalIncome, 1'800'000);
    EXPECT_EQ(state.haramIncome, 0);
    EXPECT_EQ(state.pinjol.transferredAt, 10 * kDay);
    EXPECT_EQ(state.pinjol.nextFeeAt, 18 * kDay);
    EXPECT_EQ(state.pinjol.Outstanding(), 2'400'000);
}

TEST(PinjolTransactionTest, PayoutRefusals) {
    struct Row {
        const char* what;
        std::int32_t money;
        bool dead;
        bool saved;
        bool paidOut;
    };
    // The first row is the highest balance that still fits: 2,145,683,647 + 1,800,000 is
    // 2,147,483,647, the 32-bit maximum. From 2,146,000,000 the sum would pass it, so the payout
    // is refused.
    const Row rows[] = {
        {"room for the payout", 2'145'683'647, false, true, true},
        {"Rp2.146.000.000 in the wallet", 2'146'000'000, false, true, false},
        {"dead", 0, true, true, false},
        {"save failed", 1'000, false, false, false},
    };
    for (const Row& row : rows) {
        RentalGameState state;
        state.money = row.money;
        state.gameSeconds = 5.0;
        if (row.dead)
            state.vitals.hp = 0.0;
        state.pinjol.stage = Stage::Approved;
        state.pinjol.messages = {"approved"};
        const RentalGameState before = state;
        EXPECT_EQ(PinjolTransaction::Change(state, Stage::Approved, Stage::Active,
                                            row.saved ? kSaved : kNotSaved),
                  row.paidOut)
            << row.what;
        if (!row.paidOut) {
            // Comparing the whole record shows that a refusal, a failed save included, leaves
            // money, income, stage and messages as they were.
            EXPECT_EQ(state, before) << row.what;
        }
    }
}

TEST(PinjolTransactionTest, PayingLateCostsTheFees) {
    const double t = 10 * kDay;
    RentalGameState state = PaidOutAt(t);
    state.Advance(8.5 * kDay);
    ASSERT_TRUE(PinjolTransaction::Pay(state, kSaved));
    // At T + 8.5 days one fee has been added, so the payment is 600,000 + 50,000. Paying clears
    // the fee days and the reminder for the next instalment.
    EXPECT_EQ(state.money, 1'800'000 - 650'000);
    EXPECT_EQ(state.pinjol.installmentsPaid, 1);
    EXPECT_EQ(state.pinjol.feeDays, 0);
    EXPECT_EQ(state.pinjol.reminderDay, -1);
    EXPECT_EQ(state.pinjol.DueAt(), t + 14 * kDay);
    EXPECT_EQ(state.pinjol.nextFeeAt, t + 15 * kDay);
}

TEST(PinjolTransactionTest, PayingEarlyMovesTheDueTimeAWeekOn) {
    const double t = 10 * kDay;
    RentalGameState state = PaidOutAt(t);
    state.Advance(3 * kDay);
    ASSERT_TRUE(PinjolTransaction::Pay(state, kSaved));
    EXPECT_EQ(state.money, 1'200'000);
    // Due times are counted from the payout, not from the day of payment: paying on day 3 still
    // gives day 14, not day 10.
    EXPECT_EQ(state.pinjol.DueAt(), t + 14 * kDay);
    EXPECT_EQ(state.pinjol.nextFeeAt, t + 15 * kDay);
    state.Advance(11 * kDay);  // at T + 14 days the second instalment falls due
    EXPECT_EQ(state.pinjol.messages.back(),
              "Cicilan ke-2 Rp600.000 jatuh tempo. Bayar di aplikasi Pinjol.");
}

TEST(PinjolTransactionTest, PaymentAfterTheCollectorWarningClearsIt) {
    RentalGameState state = PaidOutAt(10 * kDay, 1'000'000);
    // Two steps are needed because the visit is set a day after the moment the warning goes out.
    // Warned at day 14, the collector is due at day 15.
    state.Advance(14 * kDay);  // warned at T + 14 days, the collector comes a day later
    state.Advance(kDay);
    ASSERT_TRUE(state.pinjol.CollectorDue(state.gameSeconds));
    ASSERT_TRUE(PinjolTransaction::Pay(state, kSaved));
    EXPECT_FALSE(state.pinjol.warned);
    EXPECT_EQ(state.pinjol.nextVisitAt, 0.0);
    EXPECT_FALSE(state.pinjol.CollectorDue(state.gameSeconds));
}

TEST(PinjolTransactionTest, FourthPaymentStartsAgainWithTheHistoryKept) {
    RentalGameState state = PaidOutAt(10 * kDay, 1'000'000);
    // At T + 7 days the first instalment is due but no fee has been added, and the later ones can
    // be paid ahead. Each payment thus costs 600,000, and 2,800,000 covers all four with 400,000
    // left.
    state.Advance(7 * kDay);
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(PinjolTransaction::Pay(state, kSaved));
    const std::vector<std::string> messages = state.pinjol.messages;
    state.pinjol.readCount = 1;
    ASSERT_TRUE(PinjolTransaction::Pay(state, kSaved));
    EXPECT_EQ(state.pinjol.stage, Stage::New);
    EXPECT_EQ(state.pinjol.messages, messages);
    EXPECT_EQ(state.pinjol.readCount, 1);
    EXPECT_EQ(state.money, 2'800'000 - 2'400'000);
    EXPECT_TRUE(state.pinjol.IsValid());
    // The account is back at New, where there is nothing to pay.
    EXPECT_FALSE(PinjolTransaction::Pay(state, kSaved));
}

TEST(PinjolTransactionTest, PaymentRefusalsChangeNothing) {
    struct Row {
        const char* what;
        std::int32_t money;
        bool dead;
        bool saved;
    };
    const Row rows[] = {
        {"short of the amount", 649'999, false, true},
        {"dead", 5'000'000, true, true},
        {"save failed", 5'000'000, false, false},
    };
    for (const Row& row : rows) {
        RentalGameState state = PaidOutAt(10 * kDay);
        state.Advance(8.5 * kDay);
        // Set after the payout and the wait, so the row's figure is exactly what Pay finds in the
        // wallet.
        state.money = row.money;
        if (row.dead)
            state.vitals.hp = 0.0;
        const RentalGameState before = state;
        EXPECT_FALSE(PinjolTransaction::Pay(state, row.saved ? kSaved : kNotSaved)) << row.what;
        EXPECT_EQ(state, before) << row.what;
    }
    // A fresh record has no active loan, so Pay refuses even though the save would succeed.
    RentalGameState none;
    EXPECT_FALSE(PinjolTransaction::Pay(none, kSaved));
}

}  // namespace
}  // namespace kv
