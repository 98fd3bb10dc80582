/*
 * Pins down how a loan record moves with time, what it owes and which stored values it accepts.
 * Advance takes the absolute game time, not a step, and catches up on what fell due since the last
 * call: approval, the due-day message, daily late fees and the collector's warning. The repayment
 * tests start from PaidOut, so their times read as days after kPayout. Fields are set directly
 * where a test needs a state without playing up to it. The closing tests cover IsValid, which
 * judges a record after it is read, and the JSON form.
 */
#include "game/phone/PinjolAccount.h"

#include <gtest/gtest.h>

#include "engine/base/JsonRecord.h"
#include "tests/game/phone/JsonKeys.h"

#include "tests/game/phone/LifeRecord.h"

namespace kv {
namespace {

using test::kDay;
constexpr double kPayout = 10 * kDay;  // T, the moment of the transfer

const char* kApproved =
    "Pengajuan Rp2.000.000 disetujui. Buka aplikasi Pinjol dan pilih Transfer ke Dompet.";
const char* kWarning =
    "Debt Collector Pinjol: Lunasi cicilan dan dendanya. Kalau belum dibayar, besok saya datang "
    "menagih.";

// An account just paid out at T, as the payout leaves it.
PinjolAccount PaidOut() {
    PinjolAccount loan;
    loan.stage = PinjolAccount::Stage::Active;
    loan.transferredAt = kPayout;
    // The first instalment is due at T + 7 days and its first late fee falls one day after that,
    // hence 8. A different start would shift the late-day counts below.
    loan.nextFeeAt = kPayout + 8 * kDay;
    return loan;
}

TEST(PinjolAccountTest, NewAccount) {
    const PinjolAccount loan;
    EXPECT_EQ(loan.stage, PinjolAccount::Stage::New);
    // -1 means no reminder yet for the current instalment; it is also the lowest value IsValid
    // accepts.
    EXPECT_EQ(loan.reminderDay, -1);
    EXPECT_TRUE(loan.messages.empty());
    EXPECT_EQ(loan.Outstanding(), 0);
    EXPECT_TRUE(loan.IsValid());
}

TEST(PinjolAccountTest, PendingApplicationIsApprovedWithAMessage) {
    PinjolAccount loan;
    loan.stage = PinjolAccount::Stage::Pending;
    loan.approvalAt = 7'200.0;
    loan.Advance(7'199.0);
    EXPECT_EQ(loan.stage, PinjolAccount::Stage::Pending);
    // Approval is inclusive: 7,199 leaves the loan pending, exactly 7,200 approves it.
    loan.Advance(7'200.0);
    EXPECT_EQ(loan.stage, PinjolAccount::Stage::Approved);
    EXPECT_EQ(loan.messages, std::vector<std::string>{kApproved});
    EXPECT_EQ(loan.Unread(), 1);
    loan.Advance(100 * kDay);  // an approved loan waits for the transfer
    EXPECT_EQ(loan.messages.size(), 1u);
}

TEST(PinjolAccountTest, DueDayAndFirstLateDay) {
    PinjolAccount loan = PaidOut();
    // The due time is derived from transferredAt and installmentsPaid: with none paid it is T + 7
    // days, with one paid T + 14.
    EXPECT_EQ(loan.DueAt(), kPayout + 7 * kDay);
    loan.Advance(kPayout + 7 * kDay - 1);
    EXPECT_TRUE(loan.messages.empty());
    loan.Advance(kPayout + 7 * kDay);
    EXPECT_EQ(loan.messages, std::vector<std::string>{
                                 "Cicilan ke-1 Rp600.000 jatuh tempo. Bayar di aplikasi Pinjol."});
    EXPECT_EQ(loan.feeDays, 0);
    loan.Advance(kPayout + 8 * kDay);
    ASSERT_EQ(loan.messages.size(), 2u);
    EXPECT_EQ(loan.messages[1],
              "Cicilan ke-1 terlambat 1 hari. Denda Rp50.000 per hari. Bayar di aplikasi Pinjol.");
    EXPECT_EQ(loan.feeDays, 1);
    // Half a day later no further fee is added, since the next falls at T + 9 days. Amount is
    // 600,000 + 1 x 50,000, while Outstanding counts all four unpaid instalments plus that fee,
    // 2,450,000.
    loan.Advance(kPayout + 8.5 * kDay);
    EXPECT_EQ(loan.Amount(), 650'000);
    EXPECT_EQ(loan.Outstanding(), 4 * 600'000 + 50'000);
}

TEST(PinjolAccountTest, OneLongStepCatchesUpEveryDay) {
    PinjolAccount loan = PaidOut();
    loan.Advance(kPayout + 7 * kDay - 1);
    // One call crosses days 7, 8, 9 and 10, so it must send the due message and three late
    // messages in order, then leave nextFeeAt at day 11.
    loan.Advance(kPayout + 10.5 * kDay);
    ASSERT_EQ(loan.messages.size(), 4u);
    EXPECT_EQ(loan.messages[0], "Cicilan ke-1 Rp600.000 jatuh tempo. Bayar di aplikasi Pinjol.");
    EXPECT_EQ(loan.messages[3],
              "Cicilan ke-1 terlambat 3 hari. Denda Rp50.000 per hari. Bayar di aplikasi Pinjol.");
    EXPECT_EQ(loan.reminderDay, 3);
    EXPECT_EQ(loan.feeDays, 3);
    EXPECT_EQ(loan.nextFeeAt, kPayout + 11 * kDay);
}

TEST(PinjolAccountTest, CollectorIsWarnedAfterAWeekAndComesADayLater) {
    PinjolAccount loan = PaidOut();
    loan.Advance(kPayout + 14 * kDay - 1);
    EXPECT_FALSE(loan.warned);
    loan.Advance(kPayout + 14 * kDay);
    EXPECT_TRUE(loan.warned);
    EXPECT_EQ(loan.nextVisitAt, kPayout + 15 * kDay);
    EXPECT_EQ(loan.messages.back(), kWarning);
    // Fees fell on days 8 to 14, which makes seven.
    EXPECT_EQ(loan.feeDays, 7);
    EXPECT_FALSE(loan.CollectorDue(kPayout + 15 * kDay - 1));
    EXPECT_TRUE(loan.CollectorDue(kPayout + 15 * kDay));
    const std::size_t count = loan.messages.size();
    // The next fee is at T + 15 days, so at 14.5 any added message could only be a repeated
    // warning.
    loan.Advance(kPayout + 14.5 * kDay);  // the warning is sent once
    EXPECT_EQ(loan.messages.size(), count);
}

TEST(PinjolAccountTest, WarningLateInALongStepWaitsADayFromNow) {
    PinjolAccount loan = PaidOut();
    // The visit is set a day after the time passed to Advance, not a day after the T + 14
    // threshold. Jumping straight to day 20 therefore gives day 21 and not day 15, which would
    // already be past. Fees cover days 8 to 20, thirteen in all.
    loan.Advance(kPayout + 20 * kDay);
    EXPECT_TRUE(loan.warned);
    EXPECT_EQ(loan.nextVisitAt, kPayout + 21 * kDay);
    EXPECT_EQ(loan.feeDays, 13);
    EXPECT_EQ(loan.messages.size(), 15u);  // due day, 13 late days, the warning
}

TEST(PinjolAccountTest, CollectorOnlyForAnActiveWarnedLoan) {
    PinjolAccount loan = PaidOut();
    loan.warned = true;
    // A visit time of 0 has long passed, yet the collector still waits until T + 15 days:
    // CollectorDue has that lower bound besides nextVisitAt, the warned flag and the Active stage.
    loan.nextVisitAt = 0.0;
    EXPECT_TRUE(loan.CollectorDue(kPayout + 15 * kDay));
    EXPECT_FALSE(loan.CollectorDue(kPayout + 15 * kDay - 1));
    loan.warned = false;
    EXPECT_FALSE(loan.CollectorDue(kPayout + 30 * kDay));
    loan.warned = true;
    loan.stage = PinjolAccount::Stage::Approved;
    EXPECT_FALSE(loan.CollectorDue(kPayout + 30 * kDay));
}

TEST(PinjolAccountTest, ResetKeepsTheHistory) {
    PinjolAccount loan = PaidOut();
    loan.messages = {"a", "b", "c"};
    loan.readCount = 2;
    loan.installmentsPaid = 3;
    loan.feeDays = 4;
    // ResetLoan returns a new account and leaves the old one as it was. Messages and readCount
    // travel together, so the read count still fits its list; the loan's own fields go back to
    // their defaults.
    const PinjolAccount fresh = loan.ResetLoan();
    EXPECT_EQ(fresh.stage, PinjolAccount::Stage::New);
    EXPECT_EQ(fresh.messages, loan.messages);
    EXPECT_EQ(fresh.readCount, 2);
    EXPECT_EQ(fresh.installmentsPaid, 0);
    EXPECT_EQ(fresh.feeDays, 0);
    EXPECT_EQ(fresh.transferredAt, 0.0);
    EXPECT_EQ(fresh.reminderDay, -1);
}

TEST(PinjolAccountTest, SaveCheck) {
    struct Row {
        const char* what;
        int stage;
        int paid;
        int feeDays;
        int reminderDay;
        int readCount;
        double time;
        bool valid;
    };
    const double inf = std::numeric_limits<double>::infinity();
    const Row rows[] = {
        {"active", 6, 2, 3, 4, 1, 5.0, true},
        {"stage below range", -1, 0, 0, -1, 0, 0.0, false},
        {"stage above range", 8, 0, 0, -1, 0, 0.0, false},
        {"paid with four", 7, 4, 0, -1, 0, 0.0, true},
        {"paid with three", 7, 3, 0, -1, 0, 0.0, false},
        {"four paid while active", 6, 4, 0, -1, 0, 0.0, false},
        {"payment before payout", 5, 1, 0, -1, 0, 0.0, false},
        {"five paid", 6, 5, 0, -1, 0, 0.0, false},
        {"negative fee days", 6, 0, -1, -1, 0, 0.0, false},
        {"reminder below -1", 6, 0, 0, -2, 0, 0.0, false},
        {"read past the messages", 6, 0, 0, -1, 2, 0.0, false},
        {"negative read", 6, 0, 0, -1, -1, 0.0, false},
        {"negative time", 6, 0, 0, -1, 0, -1.0, false},
        {"infinite time", 6, 0, 0, -1, 0, inf, false},
    };
    for (const Row& row : rows) {
        PinjolAccount loan;
        // The cast lets the table hold stage numbers outside the enum, such as -1 and 8. Number 6
        // is Active.
        loan.stage = static_cast<PinjolAccount::Stage>(row.stage);
        loan.installmentsPaid = row.paid;
        loan.feeDays = row.feeDays;
        loan.reminderDay = row.reminderDay;
        // With one message, readCount may be 0 or 1; the row with 2 reads past the end.
        loan.messages = {"x"};
        loan.readCount = row.readCount;
        loan.nextVisitAt = row.time;
        EXPECT_EQ(loan.IsValid(), row.valid) << row.what;
    }
    for (const char* field : {"approvalAt", "transferredAt", "nextFeeAt"}) {
        PinjolAccount loan;
        engine::Json j = loan;
        // The negative time is read without an error, and it is IsValid that turns it down.
        j[field] = -0.5;
        EXPECT_FALSE(j.get<PinjolAccount>().IsValid()) << field;
    }
}

TEST(PinjolAccountTest, JsonKeysInOrderAndRoundTrip) {
    PinjolAccount loan = PaidOut();
    // Leaves three messages and two fee days, so the round trip carries more than default values.
    loan.Advance(kPayout + 9.25 * kDay);
    loan.readCount = 1;
    const engine::Json j = loan;
    EXPECT_EQ(test::KeysOf(j),
              (std::vector<std::string>{"stage", "approvalAt", "transferredAt", "nextFeeAt",
                                        "nextVisitAt", "installmentsPaid", "feeDays", "reminderDay",
                                        "readCount", "warned", "messages"}));
    // The stage is stored as its number, so reordering the enumerators would change the meaning of
    // existing saves.
    EXPECT_EQ(j["stage"], 6);
    EXPECT_EQ(test::RoundTrip(loan), loan);
    // A null list throws on reading instead of turning into an empty history.
    EXPECT_THROW(engine::Json::parse(R"({"messages": null})").get<PinjolAccount>(),
                 engine::JsonShapeError);
}

}  // namespace
}  // namespace kv
