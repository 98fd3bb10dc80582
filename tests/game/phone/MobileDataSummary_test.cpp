/*
 * Checks the texts that describe a phone's mobile data: how a time span is worded, which packages
 * the expiry line counts and which network is named. The moment is passed in as seconds, so a test
 * ages a package by asking again later.
 */
#include "game/phone/MobileDataSummary.h"

#include <gtest/gtest.h>

#include "game/phone/PhoneMobileData.h"

namespace kv {
namespace {

TEST(MobileDataSummaryTest, SpansRoundUpToWholeMinutesInTheLargestTwoUnits) {
    // Rounding comes before the split into units: 59.5 minutes becomes 60 and carries into "1 jam
    // 0 menit".
    struct Case {
        double seconds;
        const char* text;
    } cases[] = {
        {90.0, "2 menit"},
        {59.5 * 60.0, "1 jam 0 menit"},
        {3600.0, "1 jam 0 menit"},
        {86'400.0, "1 hari 0 jam"},
        {86'400.0 + 3600.0 * 5 + 1.0, "1 hari 5 jam"},
        {0.5, "1 menit"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MobileDataSummary::SpanText(c.seconds), c.text) << c.seconds;
}

TEST(MobileDataSummaryTest, TheEarliestPackagesAreNamedTogether) {
    PhoneMobileData data;
    EXPECT_EQ(MobileDataSummary::ExpiryLine(data, 0.0), "Tidak ada paket aktif");
    data.AddPackage(1000, 7, 0.0);
    data.AddPackage(200, 1, 0.0);
    data.AddPackage(800, 1, 0.0);
    // The two one-day packages add up to 200 + 800 = 1000 MB. At 86,400 seconds both have lapsed,
    // and the weekly one has 6 days left.
    EXPECT_EQ(MobileDataSummary::ExpiryLine(data, 0.0), "1 GB hangus dalam 1 hari 0 jam");
    EXPECT_EQ(MobileDataSummary::ExpiryLine(data, 86'400.0 - 90.0), "1 GB hangus dalam 2 menit");
    EXPECT_EQ(MobileDataSummary::ExpiryLine(data, 86'400.0), "1 GB hangus dalam 6 hari 0 jam");
}

TEST(MobileDataSummaryTest, WifiIsNamedEvenWithTheQuotaEmpty) {
    PhoneMobileData data;
    EXPECT_EQ(MobileDataSummary::NetworkLine("Wi-Fi Konter HP", data, 0.0), "Wi-Fi tersambung");
    EXPECT_EQ(MobileDataSummary::NetworkLine("", data, 0.0), "Offline");
    data.AddPackage(200, 1, 0.0);
    EXPECT_EQ(MobileDataSummary::NetworkLine("", data, 10.0), "Data seluler tersambung");
    EXPECT_EQ(MobileDataSummary::NetworkLine("", data, 86'400.0), "Offline");
}

}  // namespace
}  // namespace kv
