/*
 * Steps an appointment through game time and checks what each moment changes. Advance takes the
 * current game second, moves the status on when a time has come and returns whether the record
 * changed. An accepted date ends as met or missed, and either way another profile invites two
 * hours later. The next sender comes from the shared random source, which tests replace with a
 * fixed draw. The rest covers quiet states and the saved form.
 */
#include "game/phone/DatingAppointment.h"

#include <gtest/gtest.h>

#include "engine/base/Calendar.h"
#include "engine/base/JsonRecord.h"
#include "engine/base/Random.h"
#include "tests/game/phone/JsonKeys.h"

#include "tests/game/phone/LifeRecord.h"
#include "tests/support/FixedRandom.h"

namespace kv {
namespace {

constexpr double kHour = 3'600.0;
using test::kDay;

// Game second of a calendar moment.
double At(int year, int month, int day, int hour, int minute = 0, int second = 0) {
    // Second 0 is 1 November 2026 at 08:00. 15:00 on the 3rd is two days and seven hours later, so
    // second 198,000.
    const auto start = engine::DateTime::FromParts(2026, 11, 1, 8);
    return engine::DateTime::FromParts(year, month, day, hour, minute, second).SecondsSince(start);
}

using kv_test::FixedRandom;

class DatingAppointmentTest : public ::testing::Test {
protected:
    // The fixed random source is a local of the test body, so the shared pointer has to be cleared
    // before another test could use it.
    void TearDown() override { engine::SetSharedRandom(nullptr); }

    // An appointment accepted for 15:00 on 3 November.
    static DatingAppointment Accepted() {
        DatingAppointment date;
        date.status = DatingAppointment::Accepted;
        date.sender = 4;
        date.meetingAt = At(2026, 11, 3, 15);
        return date;
    }
};

TEST_F(DatingAppointmentTest, MatchWritesAtItsMessageTime) {
    DatingAppointment date;
    date.status = DatingAppointment::Matched;
    date.messageAt = 7'200.0;
    // The message time itself already counts: nothing happens at 7,199, and the invitation comes
    // at 7,200.
    EXPECT_FALSE(date.Advance(7'199.0));
    EXPECT_TRUE(date.Advance(7'200.0));
    EXPECT_EQ(date.status, DatingAppointment::Invited);
    EXPECT_TRUE(date.unread);
    EXPECT_FALSE(date.Advance(100 * kDay));  // an invitation waits for the answer
}

// The start belongs to the waiting time and the end does not, so 15:00 is in and 21:00 is out. A
// completed meeting ends it early, even at 17:00.
TEST_F(DatingAppointmentTest, SheWaitsFromThreeUntilNine) {
    const DatingAppointment date = Accepted();
    struct Row {
        double now;
        bool waiting;
    };
    const Row rows[] = {{At(2026, 11, 3, 14, 59, 59), false},
                        {At(2026, 11, 3, 15), true},
                        {At(2026, 11, 3, 20, 59, 59), true},
                        {At(2026, 11, 3, 21), false}};
    for (const Row& row : rows)
        EXPECT_EQ(date.IsWaitingAtShowroom(row.now), row.waiting) << row.now;
    DatingAppointment met = date;
    met.CompleteMeeting(At(2026, 11, 3, 16));
    EXPECT_FALSE(met.IsWaitingAtShowroom(At(2026, 11, 3, 17)));
}

TEST_F(DatingAppointmentTest, StoodUpAtNineAndAnotherProfileInvitesAtEleven) {
    FixedRandom random(0.0);  // the smallest step: the next profile in the table
    engine::SetSharedRandom(&random);
    DatingAppointment date = Accepted();
    EXPECT_FALSE(date.Advance(At(2026, 11, 3, 20, 59, 59)));
    ASSERT_TRUE(date.Advance(At(2026, 11, 3, 21)));
    EXPECT_EQ(date.status, DatingAppointment::Missed);
    EXPECT_TRUE(date.unread);
    EXPECT_TRUE(date.hasMissedMessage);
    EXPECT_EQ(date.missedSender, 4);
    // The next invitation is due two hours after the end of the waiting time.
    EXPECT_EQ(date.messageAt, At(2026, 11, 3, 23));
    EXPECT_FALSE(date.Advance(At(2026, 11, 3, 22, 59)));
    ASSERT_TRUE(date.Advance(At(2026, 11, 3, 23)));
    EXPECT_EQ(date.status, DatingAppointment::Invited);
    // The sender moves on by 1 + floor(draw x 9). A draw of 0 gives the smallest step, from 4 to
    // 5, while missedSender still names the profile that was stood up.
    EXPECT_EQ(date.sender, 5);
    EXPECT_TRUE(date.hasMissedMessage);
}

TEST_F(DatingAppointmentTest, LoadedAtTwoAfterAMissedMeetingMovesStraightToANewInvitation) {
    FixedRandom random(0.999);  // the largest step wraps to the profile before
    engine::SetSharedRandom(&random);
    DatingAppointment date = Accepted();
    // One call makes both steps, missed at 21:00 and invited at 23:00. The two hours have to run
    // from 21:00 and not from the moment of loading, or the invitation would wait until 04:00.
    ASSERT_TRUE(date.Advance(At(2026, 11, 4, 2)));
    EXPECT_EQ(date.status, DatingAppointment::Invited);
    // floor(0.999 x 9) is 8, so the step is 9, and 4 + 9 = 13 wraps round the ten profiles to 3.
    EXPECT_EQ(date.sender, 3);
    EXPECT_EQ(date.missedSender, 4);
    EXPECT_TRUE(date.hasMissedMessage);
    EXPECT_FALSE(date.met);
}

TEST_F(DatingAppointmentTest, MeetingLeadsToAnotherInvitationTwoHoursLater) {
    FixedRandom random(0.5);
    engine::SetSharedRandom(&random);
    DatingAppointment date = Accepted();
    // The follow-up is counted from the moment of meeting, 16:00, and not from the end of the
    // waiting time.
    date.CompleteMeeting(At(2026, 11, 3, 16));
    EXPECT_TRUE(date.met);
    EXPECT_EQ(date.messageAt, At(2026, 11, 3, 18));
    EXPECT_FALSE(date.Advance(At(2026, 11, 3, 17, 59)));
    ASSERT_TRUE(date.Advance(At(2026, 11, 3, 18)));
    EXPECT_EQ(date.status, DatingAppointment::Invited);
    EXPECT_EQ(date.sender, 9);  // 4 + (1 + floor(0.5 x 9))
    // The flag belongs to the meeting that is over. Left set, it would mark the next one as
    // already held.
    EXPECT_FALSE(date.met);
    EXPECT_FALSE(date.hasMissedMessage);
}

TEST_F(DatingAppointmentTest, MeetingWithoutAFollowUpTimeGetsOne) {
    DatingAppointment date = Accepted();
    date.met = true;
    // A met date without a message time gets one two hours from now instead of an invitation at
    // once. The call returns true because the record changed, although the status did not.
    date.messageAt = 0.0;
    ASSERT_TRUE(date.Advance(At(2026, 11, 3, 16)));
    EXPECT_EQ(date.messageAt, At(2026, 11, 3, 18));
    EXPECT_EQ(date.status, DatingAppointment::Accepted);
}

TEST_F(DatingAppointmentTest, NextMatchNeverRepeatsTheSender) {
    for (int sender = 0; sender < DatingAppointment::ProfileCount; ++sender) {
        // The step lies between 1 and 9 while there are ten profiles, so it can't come round to
        // the sender it started from. The draw just below 1 tests the upper end of that range.
        for (double draw : {0.0, 0.3, 0.61, 0.999999}) {
            FixedRandom random(draw);
            engine::SetSharedRandom(&random);
            DatingAppointment date;
            date.status = DatingAppointment::Missed;
            date.sender = sender;
            // The message time is left at its default, so the invitation is already due at second
            // 0.
            ASSERT_TRUE(date.Advance(0.0));
            EXPECT_NE(date.sender, sender) << sender << " " << draw;
            EXPECT_GE(date.sender, 0);
            EXPECT_LT(date.sender, DatingAppointment::ProfileCount);
        }
    }
}

TEST_F(DatingAppointmentTest, QuietStatesDoNotChange) {
    // Even a hundred days don't move these states. A value such as -1 is left as it stands and not
    // corrected.
    for (std::int32_t status : {0, 2, 3, 6, -1}) {
        DatingAppointment date;
        date.status = status;
        EXPECT_FALSE(date.Advance(100 * kDay)) << status;
        EXPECT_EQ(date.status, status);
    }
}

TEST_F(DatingAppointmentTest, JsonKeysInOrderAndRoundTrip) {
    DatingAppointment date = Accepted();
    date.likedProfiles = 0b1010010;
    // A third has no exact decimal form, so the round trip succeeds only if the number is written
    // with full precision.
    date.messageAt = 1.0 / 3.0;
    date.unread = true;
    const engine::Json j = date;
    // The order of the keys is compared as well as their names, so moving a field in the written
    // record fails here.
    EXPECT_EQ(test::KeysOf(j), (std::vector<std::string>{"status", "likedProfiles", "sender",
                                                         "messageAt", "meetingAt", "unread", "met",
                                                         "hasMissedMessage", "missedSender"}));
    EXPECT_EQ(test::RoundTrip(date), date);
    EXPECT_EQ(kHour * 2, DatingAppointment::InvitationDelaySeconds);
}

}  // namespace
}  // namespace kv
