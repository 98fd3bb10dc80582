/*
 * Checks the player's side of dating: liking profiles, leaving the app with likes, and answering
 * an invitation. Likes collect as bits in the appointment, ChooseMatch turns them into one matched
 * sender with a message time, and Answer turns an invitation into a meeting time or a refusal. All
 * three return whether they did something, and a refused call leaves the appointment as it was.
 * Times are game seconds counted from the start date.
 */
#include "game/phone/DatingApp.h"

#include <gtest/gtest.h>

#include "engine/base/Random.h"
#include "tests/game/phone/LifeRecord.h"
#include "tests/support/FixedRandom.h"

namespace kv {
namespace {

using D = DatingAppointment;

using kv_test::FixedRandom;

// A match is made only from None or Declined. In the other states listed here the likes are kept
// but lead to nothing.
TEST(DatingAppTest, LeavingTheAppMatchesOneLikedProfileOnlyWithoutAPendingMatch) {
    constexpr std::int32_t TwoAndFive = (1 << 2) | (1 << 5);
    struct Case {
        const char* name;
        std::int32_t status;
        std::int32_t liked;
        double draw;
        bool changed;
        std::int32_t sender;
    } cases[] = {
        {"no like", D::None, 0, 0.0, false, 0},
        // A low draw keeps replacing the choice: the last liked profile wins.
        {"likes, none yet, low draw", D::None, TwoAndFive, 0.0, true, 5},
        // A high draw never replaces the first one.
        {"likes, none yet, high draw", D::None, TwoAndFive, 0.99, true, 2},
        {"likes after a decline", D::Declined, 1 << 9, 0.5, true, 9},
        {"likes while invited", D::Invited, TwoAndFive, 0.0, false, 0},
        {"likes while matched", D::Matched, TwoAndFive, 0.0, false, 0},
        {"likes while accepted", D::Accepted, TwoAndFive, 0.0, false, 0},
        {"likes after a miss", D::Missed, TwoAndFive, 0.0, false, 0},
    };
    for (const Case& c : cases) {
        D dating;
        dating.status = c.status;
        dating.likedProfiles = c.liked;
        // Both flags start as true so that a new match can be seen to clear them, and a refused
        // one to leave them.
        dating.unread = true;
        dating.met = true;
        const D before = dating;
        // The same draw is used for each choice within a case. With profiles 2 and 5 liked, 2 is
        // taken first, and the draw decides whether 5 replaces it.
        FixedRandom random(c.draw);
        EXPECT_EQ(DatingApp::ChooseMatch(dating, 1'000.0, random), c.changed) << c.name;
        if (!c.changed) {
            EXPECT_EQ(dating, before) << c.name;
            continue;
        }
        EXPECT_EQ(dating.status, D::Matched) << c.name;
        EXPECT_EQ(dating.sender, c.sender) << c.name;
        EXPECT_EQ(dating.likedProfiles, 0) << c.name;
        EXPECT_FALSE(dating.unread) << c.name;
        EXPECT_FALSE(dating.met) << c.name;
        // The first message is due two hours after the choice, here at second 8,200.
        EXPECT_DOUBLE_EQ(dating.messageAt, 1'000.0 + 7'200.0) << c.name;
    }
}

TEST(DatingAppTest, AnAcceptedInvitationMeetsAtThreeTheNextCalendarDay) {
    const engine::DateTime start = RentalGameState::StartDate();
    struct Case {
        int day;
        int hour;
        int minute;
    } cases[] = {{3, 22, 0}, {3, 0, 5}, {3, 15, 0}, {30, 23, 59}};
    // The day is counted by the calendar, not by hours. 3 November at 0:05 and at 22:00 both lead
    // to the 4th at 15:00, an acceptance at 15:00 sharp waits a full day, and 30 November rolls
    // over into December.
    for (const Case& c : cases) {
        const double now = test::GameSecondsAt(2026, 11, c.day, c.hour, c.minute);
        D dating;
        dating.status = D::Invited;
        ASSERT_TRUE(DatingApp::Answer(dating, true, start, now));
        EXPECT_EQ(dating.status, D::Accepted);
        const engine::DateTime meeting = start.AddSeconds(dating.meetingAt);
        // Date() drops the time of day before a day and 15 hours are added, so the minute of the
        // answer can't shift the meeting.
        const engine::DateTime expected =
            start.AddSeconds(now).Date().AddSeconds(test::kDay + 15 * test::kHour);
        EXPECT_EQ(meeting.Ticks(), expected.Ticks()) << c.day << " " << c.hour;
        EXPECT_EQ(meeting.Hour(), 15);
    }
    D declined;
    declined.status = D::Invited;
    ASSERT_TRUE(DatingApp::Answer(declined, false, start, 0));
    EXPECT_EQ(declined.status, D::Declined);
    EXPECT_EQ(declined.meetingAt, 0.0);
    // Only an invitation is answered.
    D matched;
    matched.status = D::Matched;
    EXPECT_FALSE(DatingApp::Answer(matched, true, start, 0));
    EXPECT_EQ(matched.status, D::Matched);
}

TEST(DatingAppTest, LikesAreBitsOfTheProfilesInTheTable) {
    D dating;
    // There are ten profiles, so 0 and 9 are the ends of the table. 10 and -1 are refused and
    // leave no bit behind; the mask ends as 1 + 512 = 513.
    EXPECT_TRUE(DatingApp::Like(dating, 0));
    EXPECT_TRUE(DatingApp::Like(dating, 9));
    EXPECT_FALSE(DatingApp::Like(dating, 10));
    EXPECT_FALSE(DatingApp::Like(dating, -1));
    EXPECT_EQ(dating.likedProfiles, (1 << 0) | (1 << 9));
}

}  // namespace
}  // namespace kv
