// The meeting with the date: its seven lines, and that only the last one makes it count.

#include "game/phone/DatingMeetingTalk.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "game/phone/DatingAppointment.h"

namespace kv {
namespace {

// An accepted appointment whose meeting time, 1'000, lies before the 2'000 at which the tests
// talk, so the date is already waiting at the showroom.
DatingAppointment Waiting() {
    DatingAppointment a;
    a.status = DatingAppointment::Accepted;
    a.sender = 3;
    a.meetingAt = 1'000.0;
    return a;
}

TEST(DatingMeetingTalkTest, SevenLinesInTurnWithHerExcuse) {
    DatingAppointment appointment = Waiting();
    DatingMeetingTalk talk("Sinta", "Joko", 6);
    const std::string expected[] = {
        "Hai, ini Sinta yah!?",
        "Iyah betul, ada apa yah Pak??",
        "Saya Joko yang janjian sama kamu ketemuan.",
        "Ohh kamu Joko, salam kenal yah.",
        "Iyah, ayo kita ngopi.",
        std::string(DatingMeetingTalk::Refusals()[6]),
        "Ya udah.",
    };
    for (int i = 0; i < DatingMeetingTalk::LineCount; ++i) {
        EXPECT_EQ(talk.Line(), i);
        EXPECT_EQ(talk.Text(), expected[i]);
        EXPECT_EQ(talk.PlayerSpeaks(), i % 2 == 0) << i;
        EXPECT_EQ(talk.Caption(), i == 6 ? "Selesai" : "Lanjut") << i;
        EXPECT_EQ(talk.Next(appointment, 2'000.0), i == 6) << i;
    }
    EXPECT_TRUE(talk.Finished());
    EXPECT_TRUE(appointment.met);
    // The delay counts from the time handed to Next, not from the meeting time of 1'000.
    EXPECT_DOUBLE_EQ(appointment.messageAt, 2'000.0 + DatingAppointment::InvitationDelaySeconds);
    EXPECT_FALSE(talk.Next(appointment, 3'000.0)) << "a finished talk counts once";
}

TEST(DatingMeetingTalkTest, ClosedBeforeTheLastLineTheAppointmentStaysOpen) {
    DatingAppointment appointment = Waiting();
    const DatingAppointment before = appointment;
    DatingMeetingTalk talk("Sinta", "Joko", 0);
    for (int i = 0; i < DatingMeetingTalk::LineCount - 1; ++i)
        talk.Next(appointment, 2'000.0);
    EXPECT_EQ(talk.Line(), 6);
    // The panel closes here: nothing counted.
    EXPECT_FALSE(talk.Finished());
    // Compared with a copy taken before the talk, so a change made by an earlier line shows up
    // too.
    EXPECT_EQ(appointment, before);
    EXPECT_TRUE(appointment.IsWaitingAtShowroom(2'000.0));
}

TEST(DatingMeetingTalkTest, SevenDifferentExcuses) {
    const auto& refusals = DatingMeetingTalk::Refusals();
    // A set drops equal texts, so its size reaches RefusalCount only when no excuse is repeated.
    const std::set<std::string_view> distinct(refusals.begin(), refusals.end());
    EXPECT_EQ(distinct.size(), DatingMeetingTalk::RefusalCount);
    // A row out of the table reads as its last, never past it.
    DatingMeetingTalk talk("A", "B", 99);
    DatingAppointment a = Waiting();
    for (int i = 0; i < 5; ++i)
        talk.Next(a, 0.0);
    EXPECT_EQ(talk.Text(), refusals.back());
}

}  // namespace
}  // namespace kv
