// The date's meeting in the conversation panel: only its last line makes it count and saves it,
// before the place closes and the car is sent for her.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/phone/DatingMeetingTalk.h"
#include "game/room/dialogue/RentalDialogueUI.h"
#include "tests/game/room/dialogue/DialogueStreet.h"

namespace kv::dialogue_test {
namespace {

class DatingMeetingPanelTest : public DialogueStreet {
public:
    void SetUp() override {
        RentalGameState life;
        life.nickname = "Joko";
        // An accepted date set for 60 game seconds ago, so she is already waiting at the showroom
        // when the street loads.
        life.dating.status = DatingAppointment::Accepted;
        life.dating.sender = 4;
        life.dating.meetingAt = life.gameSeconds - 60.0;
        Load(life);
        // Load names every keeper "Mbak Vina", so her name can only be set afterwards.
        Place("ShowroomMotor").keeperName = "Keisha";
    }

    // Begins the meeting; `calls` records the panel's callbacks in order.
    void Begin() {
        panel->BeginDatingMeeting(
            Place("ShowroomMotor"),
            [this] {
                calls.push_back("close");
                // The host has to give the panel back itself; closing only asks for it through
                // this callback.
                panel->EndDatingMeeting();
            },
            [this] { calls.push_back("met"); });
    }

    std::vector<std::string> calls;
};

TEST_F(DatingMeetingPanelTest, TheLastLineCountsTheMeetingSavesItThenClosesAndSendsTheCar) {
    draw = 0.999;  // the last excuse of the table
    Begin();
    ASSERT_TRUE(panel->DatingMeetingOpen());
    EXPECT_EQ(panel->DialogueText(), "Hai, ini Keisha yah!?");
    EXPECT_EQ(panel->SpeakerText(), "Joko");
    // Begin already shows the first line, so LineCount - 1 presses reach the last one and the
    // press after that ends the talk.
    for (int line = 1; line < DatingMeetingTalk::LineCount; ++line)
        Next();
    EXPECT_EQ(panel->DialogueText(), "Ya udah.");
    EXPECT_EQ(panel->NextCaption(), "Selesai");
    EXPECT_FALSE(S().dating.met);
    EXPECT_TRUE(calls.empty());

    const double now = S().gameSeconds;
    Next();
    EXPECT_TRUE(S().dating.met);
    // The exact match holds because game time stands still during the talk, even though Next runs
    // the world for a while first.
    EXPECT_DOUBLE_EQ(S().dating.messageAt, now + DatingAppointment::InvitationDelaySeconds);
    EXPECT_TRUE(world.Saved().dating.met) << "the meeting was not saved";
    EXPECT_EQ(calls, (std::vector<std::string>{"close", "met"}));
    EXPECT_FALSE(panel->IsOpen());
}

TEST_F(DatingMeetingPanelTest, HerExcuseIsDrawnWhenTheMeetingBegins) {
    const auto& refusals = DatingMeetingTalk::Refusals();
    struct Row {
        double draw;
        // Index into the table of excuses: a draw of 0.5 lands on 3, and 0.999 stays on the last
        // entry instead of running past it.
        std::size_t refusal;
    } rows[] = {{0.0, 0}, {0.5, 3}, {0.999, refusals.size() - 1}};
    for (const Row& row : rows) {
        draw = row.draw;
        Begin();
        // Five presses lead from the first line to the sixth, which carries the excuse.
        for (int line = 1; line < 6; ++line)
            Next();
        EXPECT_EQ(panel->DialogueText(), refusals[row.refusal]) << row.draw;
        EXPECT_EQ(panel->SpeakerText(), "KEISHA") << row.draw;
        // Leaving here keeps the date unmet, so the next row can begin it again.
        panel->Close();
    }
}

TEST_F(DatingMeetingPanelTest, ClosedBeforeTheLastLineSheKeepsWaiting) {
    const DatingAppointment before = S().dating;
    Begin();
    for (int line = 1; line < DatingMeetingTalk::LineCount; ++line)
        Next();
    // Lets the last line come in completely: having seen it is not enough, only the Next after it
    // counts the meeting.
    Settle();
    panel->Close();
    EXPECT_FALSE(panel->IsOpen());
    EXPECT_EQ(S().dating, before);
    EXPECT_TRUE(S().dating.IsWaitingAtShowroom(S().gameSeconds));
    EXPECT_EQ(calls, std::vector<std::string>{"close"});
}

TEST_F(DatingMeetingPanelTest, AMeetingWhoseSaveFailsStillCountsAndTheHudTellsOfIt) {
    FailSaves();
    Begin();
    for (int line = 1; line <= DatingMeetingTalk::LineCount; ++line)
        Next();
    // Unlike a visit booked by phone, the meeting is not rolled back when the save fails;
    // SaveFailing reports it instead.
    EXPECT_TRUE(S().dating.met);
    EXPECT_TRUE(session->SaveFailing());
    EXPECT_EQ(calls, (std::vector<std::string>{"close", "met"}));
}

}  // namespace
}  // namespace kv::dialogue_test
