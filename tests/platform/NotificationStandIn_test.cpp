// The notification stand-in keeps one notification per id, refuses unknown channels and
// answers a permission request after one pending poll.
#include <gtest/gtest.h>

#include "platform/NotificationStandIn.h"

namespace kv {
namespace {

TEST(NotificationStandInTest, SchedulingAnIdAgainReplacesItAndCancelRemovesIt) {
    NotificationStandIn n;
    // Channel c is not registered yet, so this is refused and does not add to the Posted count
    // checked below.
    EXPECT_THROW(n.Schedule({7, "c", "t", "x", 1, true, ""}), std::runtime_error);
    n.RegisterChannel({"c", "Saluran", "", 3});
    n.Schedule({7, "c", "t", "x", 1, true, ""});
    n.Schedule({7, "c", "t", "y", 2, true, ""});
    ASSERT_EQ(n.Scheduled().size(), 1u);
    EXPECT_EQ(n.Scheduled()[0].text, "y");
    // Posted counts both accepted calls, although the second replaced the first and one
    // notification remains.
    EXPECT_EQ(n.Posted(), 2);
    n.Cancel(7);
    EXPECT_TRUE(n.Scheduled().empty());
    n.SetFailing("Layanan mati.");
    EXPECT_THROW(n.Cancel(7), std::runtime_error);
}

TEST(NotificationStandInTest, APermissionRequestIsPendingForOnePoll) {
    for (bool grants : {true, false}) {
        NotificationStandIn n;
        n.SetPermissionAnswer(grants);
        EXPECT_EQ(n.Permission(), NotificationPermission::Unknown);
        n.RequestPermission();
        // Reading the permission moves it on: this call uses up the one pending poll and the next
        // gets the answer. An extra read in between would break the test.
        EXPECT_EQ(n.Permission(), NotificationPermission::Pending);
        EXPECT_EQ(n.Permission(),
                  grants ? NotificationPermission::Granted : NotificationPermission::Denied);
    }
}

}  // namespace
}  // namespace kv
