/*
 * Checks the prepaid data balance, kept as a list of quotas in order of expiry. AddPackage inserts
 * in that order and TryUse spends from the front, so the data that would be lost first goes first.
 * The current time is passed into each query, and an expired quota counts as nothing from its
 * expiry moment on, though it can stay in the list until a later change drops it. Further tests
 * cover the size texts, the 32-bit limit, an older plain balance and the saved form.
 */
#include "game/phone/PhoneMobileData.h"

#include <gtest/gtest.h>

#include "engine/base/JsonRecord.h"
#include "tests/game/phone/JsonKeys.h"

#include "tests/game/phone/LifeRecord.h"

namespace kv {
namespace {

using test::kDay;
using Quota = PhoneMobileData::Quota;

TEST(PhoneMobileDataTest, PackagesSoldAtTheCounter) {
    const auto& packages = PhoneMobileData::Packages();
    // The columns are megabytes, price and days.
    const int expected[4][3] = {
        {200, 2'000, 1}, {1000, 10'000, 7}, {5000, 40'000, 7}, {10000, 80'000, 7}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(packages[i].megabytes, expected[i][0]);
        EXPECT_EQ(packages[i].price, expected[i][1]);
        EXPECT_EQ(packages[i].days, expected[i][2]);
    }
}

TEST(PhoneMobileDataTest, QuotaTexts) {
    // A GB is 1,000 MB here, not 1,024. The fraction follows a comma and loses its closing zeros,
    // so 1,050 becomes 1,05 and 1,000 becomes plain 1. The last row is the largest 32-bit value.
    const std::pair<std::int64_t, const char*> rows[] = {
        {0, "0 MB"},       {200, "200 MB"},
        {999, "999 MB"},   {1000, "1 GB"},
        {1500, "1,5 GB"},  {1234, "1,234 GB"},
        {1050, "1,05 GB"}, {10000, "10 GB"},
        {4800, "4,8 GB"},  {2147483647, "2147483,647 GB"}};
    for (const auto& [mb, text] : rows)
        EXPECT_EQ(PhoneMobileData::FormatQuota(mb), text) << mb;
}

TEST(PhoneMobileDataTest, UseTakesFromTheEarliestExpiringFirst) {
    PhoneMobileData data;
    data.AddPackage(5000, 7, 0.0);
    data.AddPackage(1000, 1, 0.0);
    ASSERT_EQ(data.quotas.size(), 2u);
    EXPECT_EQ(data.quotas[0].megabytes, 1000);  // expires first

    // Takes all 1,000 of the one-day package and 200 of the 5,000, which leaves 4,800. The emptied
    // quota leaves the list.
    ASSERT_TRUE(data.TryUse(1200, 10.0));
    ASSERT_EQ(data.quotas.size(), 1u);
    EXPECT_EQ(data.quotas[0], (Quota{4800, 7 * kDay}));
    EXPECT_EQ(data.RemainingMbAt(10.0), 4800);
    EXPECT_EQ(data.BalanceLabelAt(10.0), "4,8 GB");
}

TEST(PhoneMobileDataTest, UseRefusesMoreThanTheActiveSumAndNonPositiveAmounts) {
    PhoneMobileData data;
    data.AddPackage(200, 1, 0.0);
    // A copy to prove that a refusal changes nothing, not even dropping the quota that had expired
    // in the last attempt.
    const PhoneMobileData before = data;
    EXPECT_FALSE(data.TryUse(201, 0.0));
    EXPECT_FALSE(data.TryUse(0, 0.0));
    EXPECT_FALSE(data.TryUse(-5, 0.0));
    EXPECT_FALSE(data.TryUse(1, kDay));  // expired at that moment
    EXPECT_EQ(data, before);
    // One second before expiry the data is still usable, and using all of it empties the list.
    EXPECT_TRUE(data.TryUse(200, kDay - 1));
    EXPECT_TRUE(data.quotas.empty());
    EXPECT_FALSE(data.HasInternetAt(kDay - 1));
}

// A new package goes behind those with the same expiry, so the three weekly ones stay in buying
// order while the one-day package moves to the front.
TEST(PhoneMobileDataTest, PackagesOfTheSameMomentKeepTheirPurchaseOrder) {
    PhoneMobileData data;
    data.AddPackage(1000, 7, 0.0);
    data.AddPackage(5000, 7, 0.0);
    data.AddPackage(200, 1, 0.0);
    data.AddPackage(10000, 7, 0.0);
    ASSERT_EQ(data.quotas.size(), 4u);
    EXPECT_EQ(data.quotas[0].megabytes, 200);
    EXPECT_EQ(data.quotas[1].megabytes, 1000);
    EXPECT_EQ(data.quotas[2].megabytes, 5000);
    EXPECT_EQ(data.quotas[3].megabytes, 10000);
    EXPECT_TRUE(data.IsValid());
}

TEST(PhoneMobileDataTest, ExpiredQuotasAreIgnoredAndDroppedOnTheNextChange) {
    PhoneMobileData data;
    data.AddPackage(200, 1, 0.0);
    data.AddPackage(1000, 7, 0.0);
    EXPECT_EQ(data.RemainingMbAt(2 * kDay), 1000);
    EXPECT_EQ(data.quotas.size(), 2u);  // reading changes nothing
    std::int64_t expiring = -1;
    // The expired 200 is passed over, so the answer is the weekly package and its 1,000.
    EXPECT_EQ(data.NextExpiryAt(2 * kDay, expiring), 7 * kDay);
    EXPECT_EQ(expiring, 1000);
    data.AddPackage(200, 1, 2 * kDay);
    ASSERT_EQ(data.quotas.size(), 2u);
    // The expired quota went when the new one was added. The new one ends on day 3 and so stands
    // before the one ending on day 7.
    EXPECT_EQ(data.quotas[0], (Quota{200, 3 * kDay}));
    // By day 8 both have expired; the result is then 0 and the amount is set to 0 as well, not
    // left at 1,000.
    EXPECT_EQ(data.NextExpiryAt(8 * kDay, expiring), 0.0);
    EXPECT_EQ(expiring, 0);
}

TEST(PhoneMobileDataTest, NextExpirySumsEveryQuotaOfThatMoment) {
    PhoneMobileData data;
    data.AddPackage(1000, 7, 0.0);
    data.AddPackage(5000, 7, 0.0);
    data.AddPackage(10000, 7, kDay);
    std::int64_t expiring = 0;
    EXPECT_EQ(data.NextExpiryAt(kDay, expiring), 7 * kDay);
    // The first two end together on day 7 and give 6,000. The third was bought a day later, ends
    // on day 8 and is left out.
    EXPECT_EQ(expiring, 6000);
}

TEST(PhoneMobileDataTest, CanAddStaysWithinThirtyTwoBits) {
    PhoneMobileData data;
    data.quotas = {{2'147'483'000, 10.0}};
    // 2,147,483,000 plus 647 is exactly the largest 32-bit value, and one more is refused.
    EXPECT_TRUE(data.CanAddPackage(647, 0.0));
    EXPECT_FALSE(data.CanAddPackage(648, 0.0));
    EXPECT_TRUE(data.CanAddPackage(648, 10.0));  // the big quota has expired by then
    EXPECT_FALSE(data.CanAddPackage(0, 0.0));
}

TEST(PhoneMobileDataTest, LegacyBalanceBecomesAWeekPackage) {
    PhoneMobileData data;
    // An amount with no expiry of its own. Migration turns it into a quota that ends seven days
    // after the time passed in.
    data.remainingMb = 750;
    data.MigrateLegacyBalance(100.0);
    EXPECT_EQ(data.remainingMb, 0);
    ASSERT_EQ(data.quotas.size(), 1u);
    EXPECT_EQ(data.quotas[0], (Quota{750, 100.0 + 7 * kDay}));
    // The plain balance is 0 after the first call, so calling again adds no second package.
    data.MigrateLegacyBalance(200.0);
    EXPECT_EQ(data.quotas.size(), 1u);
}

TEST(PhoneMobileDataTest, SaveCheck) {
    struct Row {
        const char* what;
        // The plain balance counts towards the limit together with the quotas: 1 plus
        // 2,147,483,646 just fits, 2 does not. Equal expiry times are in order, but an earlier one
        // after a later one is refused.
        std::int32_t remaining;
        std::vector<Quota> quotas;
        bool valid;
    };
    const double inf = std::numeric_limits<double>::infinity();
    const Row rows[] = {
        {"new", 0, {}, true},
        {"ordered", 0, {{1, 5.0}, {2, 5.0}, {3, 9.0}}, true},
        {"negative balance", -1, {}, false},
        {"empty quota", 0, {{0, 5.0}}, false},
        {"expiry zero", 0, {{1, 0.0}}, false},
        {"expiry infinite", 0, {{1, inf}}, false},
        {"expiry NaN", 0, {{1, std::nan("")}}, false},
        {"out of order", 0, {{1, 9.0}, {1, 5.0}}, false},
        {"sum at the limit", 1, {{2'147'483'646, 5.0}}, true},
        {"sum past the limit", 2, {{2'147'483'646, 5.0}}, false},
    };
    for (const Row& row : rows) {
        PhoneMobileData data;
        data.remainingMb = row.remaining;
        data.quotas = row.quotas;
        EXPECT_EQ(data.IsValid(), row.valid) << row.what;
    }
}

TEST(PhoneMobileDataTest, JsonKeysAndNullQuotas) {
    PhoneMobileData data;
    data.AddPackage(1000, 7, 0.25);
    const engine::Json j = data;
    EXPECT_EQ(test::KeysOf(j), (std::vector<std::string>{"remainingMb", "quotas"}));
    EXPECT_EQ(test::KeysOf(j["quotas"][0]), (std::vector<std::string>{"megabytes", "expiresAt"}));
    EXPECT_EQ(test::RoundTrip(data), data);
    // A null list has to read as an empty one, without losing the balance beside it.
    const auto read =
        engine::Json::parse(R"({"remainingMb": 5, "quotas": null})").get<PhoneMobileData>();
    EXPECT_TRUE(read.quotas.empty());
    EXPECT_EQ(read.remainingMb, 5);
}

}  // namespace
}  // namespace kv
