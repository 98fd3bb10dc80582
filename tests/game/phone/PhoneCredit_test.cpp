/*
 * Checks the weekly instalment credit for a phone: how a price is split, when reminders and bills
 * open, what lateness costs, and what a payment changes. The amounts follow from the total, the
 * start time, the number of paid instalments and the time passed in, so a test can jump to a
 * moment without running a clock. CurrentBill works out what is owed and TryPay takes exactly that
 * or nothing. The last tests cover which saved values are accepted and the JSON form.
 */
#include "game/phone/PhoneCredit.h"

#include <gtest/gtest.h>

#include "engine/base/JsonRecord.h"
#include "tests/game/phone/JsonKeys.h"

#include "tests/game/phone/LifeRecord.h"

namespace kv {
namespace {

using test::kDay;

// One fifth on top of 1,000,000 gives 1,200,000, and a tenth of that is 120,000. Second 0 is 1
// November 2026, 08:00, so a week later is 8 November at the same hour.
TEST(PhoneCreditTest, PurchaseAddsAFifthAndSplitsIntoTenWeeks) {
    const PhoneCredit credit = PhoneCredit::ForPurchase(1'000'000, 0.0);
    EXPECT_EQ(credit.total, 1'200'000);
    EXPECT_EQ(credit.Count(), 10);
    for (int k = 1; k <= 10; ++k)
        EXPECT_EQ(credit.InstallmentAmount(k), 120'000) << k;
    EXPECT_EQ(credit.DueAt(1), 7 * kDay);
    EXPECT_EQ(credit.DueDate(1), engine::DateTime::FromParts(2026, 11, 8, 8));
    EXPECT_EQ(credit.NextInstallment(), 1);
    EXPECT_EQ(credit.Remaining(), 1'200'000);
}

TEST(PhoneCreditTest, OddRupiahGoToLaterInstallments) {
    // FromBalance adds no fifth: the parts sum to the 1,005 passed in. Their running totals are
    // 100, 201, 301, 402 and so on, which is k times 1,005 / 10 cut to whole Rupiah, and the tenth
    // total is the full amount.
    PhoneCredit credit = PhoneCredit::FromBalance(1'005, 0.0);
    std::int64_t sum = 0;
    for (int k = 1; k <= 10; ++k) {
        EXPECT_EQ(credit.InstallmentAmount(k), k % 2 == 0 ? 101 : 100) << k;
        sum += credit.InstallmentAmount(k);
    }
    EXPECT_EQ(sum, 1'005);

    // A balance below ten gets as many instalments as it has Rupiah, so none of them is 0.
    const PhoneCredit seven = PhoneCredit::FromBalance(7, 0.0);
    EXPECT_EQ(seven.Count(), 7);
    for (int k = 1; k <= 7; ++k)
        EXPECT_EQ(seven.InstallmentAmount(k), 1) << k;

    // An empty credit has to answer with zeros at a late time too, and not with a bill or a
    // reminder.
    const PhoneCredit empty = PhoneCredit::FromBalance(0, 0.0);
    EXPECT_FALSE(empty.IsActive());
    EXPECT_EQ(empty.PrincipalThrough(3), 0);
    EXPECT_EQ(empty.CurrentBill(30 * kDay), PhoneCredit::Bill{});
    EXPECT_EQ(empty.LatestReminder(30 * kDay), 0);
}

TEST(PhoneCreditTest, ReminderShowsFromTheDayBeforeEachDueTime) {
    PhoneCredit credit = PhoneCredit::ForPurchase(1'000'000, 0.0);
    EXPECT_EQ(credit.LatestReminder(6 * kDay - 1), 0);
    EXPECT_EQ(credit.LatestReminder(6 * kDay), 1);
    EXPECT_TRUE(credit.HasUnreadReminder(6 * kDay));
    credit.ReadReminder(6 * kDay);
    EXPECT_EQ(credit.readReminder, 1);
    EXPECT_FALSE(credit.HasUnreadReminder(6 * kDay));
    // The second instalment is due on day 14, so its reminder opens on day 13. It is not read
    // here, which is why the read mark below is still 1.
    EXPECT_EQ(credit.LatestReminder(13 * kDay), 2);
    credit.ReadReminder(2 * kDay);  // reading earlier never lowers it
    EXPECT_EQ(credit.readReminder, 1);
}

TEST(PhoneCreditTest, BillsByTime) {
    // A through value of 0 means there is nothing to pay now. The fee is 50,000 for each full day
    // after the oldest unpaid due time, not for each instalment: at 15.5 days that is 8 full days
    // since day 7, so 400,000 although two parts are due. At 100 days it is 93 days.
    struct Row {
        const char* what;
        std::int32_t paid;
        double now;
        std::int32_t through;
        std::int64_t principal;
        std::int64_t penalty;
    };
    const Row rows[] = {
        {"day 0 pays the first early", 0, 0.0, 1, 120'000, 0},
        {"one ahead only", 1, 0.0, 0, 0, 0},
        {"next one opens at the previous due time", 1, 7 * kDay, 2, 120'000, 0},
        {"due moment is free", 0, 7 * kDay, 1, 120'000, 0},
        {"first day after due is free", 0, 8 * kDay - 1, 1, 120'000, 0},
        {"each further day costs", 0, 8 * kDay, 1, 120'000, 50'000},
        {"two due at 15.5 days", 0, 15.5 * kDay, 2, 240'000, 400'000},
        {"all ten overdue", 0, 100 * kDay, 10, 1'200'000, 93 * 50'000LL},
        {"paid off", 10, 100 * kDay, 0, 0, 0},
    };
    for (const Row& row : rows) {
        PhoneCredit credit = PhoneCredit::ForPurchase(1'000'000, 0.0);
        // Set directly, so a row can start at any point without making the payments before it.
        credit.paidInstallments = row.paid;
        const PhoneCredit::Bill bill = credit.CurrentBill(row.now);
        EXPECT_EQ(bill.throughInstallment, row.through) << row.what;
        EXPECT_EQ(bill.principal, row.principal) << row.what;
        EXPECT_EQ(bill.penalty, row.penalty) << row.what;
        EXPECT_EQ(bill.Amount(), row.principal + row.penalty) << row.what;
    }
}

TEST(PhoneCreditTest, PayingEarlyThenAgainIsRefusedUntilTheWeekIsDue) {
    PhoneCredit credit = PhoneCredit::ForPurchase(1'000'000, 0.0);
    std::int32_t cash = 500'000;
    // Starts at -1 to show that TryPay writes the amount itself.
    std::int64_t amount = -1;
    ASSERT_TRUE(credit.TryPay(0.0, cash, amount));
    EXPECT_EQ(amount, 120'000);
    EXPECT_EQ(cash, 380'000);
    EXPECT_EQ(credit.paidInstallments, 1);
    EXPECT_EQ(credit.Remaining(), 1'080'000);

    // The second instalment opens only at day 7, the due time of the first. The refusal resets the
    // amount from 120,000 to 0 and leaves the cash alone.
    EXPECT_FALSE(credit.TryPay(0.0, cash, amount));
    EXPECT_EQ(amount, 0);
    EXPECT_EQ(cash, 380'000);
    EXPECT_TRUE(credit.TryPay(7 * kDay, cash, amount));
    EXPECT_EQ(credit.paidInstallments, 2);
}

TEST(PhoneCreditTest, LateBillPaidSetsTheInstallmentsItCovers) {
    PhoneCredit credit = PhoneCredit::ForPurchase(1'000'000, 0.0);
    // The bill is 240,000 for two instalments plus a 400,000 fee, so 640,000. There is no part
    // payment: one Rupiah less changes nothing.
    std::int32_t cash = 639'999;
    std::int64_t amount = 0;
    EXPECT_FALSE(credit.TryPay(15.5 * kDay, cash, amount));  // short by one Rupiah
    EXPECT_EQ(cash, 639'999);
    EXPECT_EQ(credit.paidInstallments, 0);
    cash = 640'000;
    ASSERT_TRUE(credit.TryPay(15.5 * kDay, cash, amount));
    EXPECT_EQ(amount, 640'000);
    EXPECT_EQ(cash, 0);
    // One payment covers both due instalments, so the count goes up by two.
    EXPECT_EQ(credit.paidInstallments, 2);
}

TEST(PhoneCreditTest, LastPaymentEndsTheCredit) {
    PhoneCredit credit = PhoneCredit::ForPurchase(1'000'000, 0.0);
    // Only the tenth is left. It is due on day 70 and opens on day 63, so it is paid without a
    // fee.
    credit.paidInstallments = 9;
    std::int32_t cash = 200'000;
    std::int64_t amount = 0;
    ASSERT_TRUE(credit.TryPay(63 * kDay, cash, amount));
    EXPECT_FALSE(credit.IsActive());
    EXPECT_EQ(credit.NextInstallment(), 0);
    EXPECT_EQ(credit.Remaining(), 0);
    EXPECT_EQ(credit.LatestReminder(200 * kDay), 0);
}

TEST(PhoneCreditTest, SaveCheck) {
    struct Row {
        const char* what;
        // The limit for paid and read is the instalment count, which depends on the total: a total
        // of 7 has 7 instalments, so 8 is refused. Read may be ahead of paid, as in the running
        // row.
        std::int32_t total, paid, read;
        double startedAt, now;
        bool valid;
    };
    const Row rows[] = {
        {"new", 0, 0, 0, 0.0, 0.0, true},
        {"running", 1'200'000, 3, 4, 100.0, 200.0, true},
        {"paid off", 1'200'000, 10, 10, 100.0, 200.0, true},
        {"negative total", -1, 0, 0, 0.0, 0.0, false},
        {"paid above count", 7, 8, 0, 0.0, 0.0, false},
        {"negative paid", 100, -1, 0, 0.0, 0.0, false},
        {"read above count", 7, 0, 8, 0.0, 0.0, false},
        {"negative read", 100, 0, -1, 0.0, 0.0, false},
        {"started before the clock", 100, 0, 0, -1.0, 0.0, false},
        {"started in the future", 100, 0, 0, 201.0, 200.0, false},
        {"start NaN", 100, 0, 0, std::nan(""), 200.0, false},
    };
    for (const Row& row : rows) {
        // The credit's own field order is total, paid, start, read, which differs from the order
        // in the row.
        PhoneCredit credit{row.total, row.paid, row.startedAt, row.read};
        EXPECT_EQ(credit.IsValidAt(row.now), row.valid) << row.what;
    }
}

TEST(PhoneCreditTest, JsonKeepsFieldOrderAndReadsBackExactly) {
    // The long fraction in the start time shows whether the JSON text keeps a double exactly.
    const PhoneCredit credit{1'200'000, 3, 123'456.789012345, 2};
    const engine::Json j = credit;
    EXPECT_EQ(test::KeysOf(j),
              (std::vector<std::string>{"total", "paidInstallments", "startedAt", "readReminder"}));
    EXPECT_EQ(test::RoundTrip(credit), credit);
    // A value of the wrong type must throw and not quietly become a default.
    EXPECT_THROW(engine::Json::parse(R"({"total":"lots"})").get<PhoneCredit>(),
                 engine::JsonShapeError);
}

}  // namespace
}  // namespace kv
