/*
 * Drives the dating page through a fake phone, without a device or a street. A test sets the life
 * and the page's state on the host, draws the page, presses buttons by object name and reads back
 * the record and the drawn objects. Swipes move on the host's unscaled clock, so a test advances
 * that clock by hand and calls Refresh to see the next position. Answers and matches pass through
 * the host's Run, whose store can be told to refuse.
 */
#include "game/phone/ui/PhoneDatingPage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/Sprite.h"
#include "engine/ui/Text.h"
#include "game/core/ui/PhoneScreen.h"
#include "game/phone/ui/PhonePages.h"
#include "tests/game/core/ui/KitScene.h"
#include "tests/game/phone/LifeRecord.h"
#include "tests/game/phone/ui/FakePhoneHost.h"

namespace kv::pages_test {
namespace dating {

using D = DatingAppointment;

// A portrait set of `count` plain pictures, as if the atlas had been read.
void GivePortraits(FakePhoneHost& host, std::size_t count) {
    // Four pixels fill the 2 x 2 texture that all the portraits share.
    const std::vector<engine::Color32> pixels(4, engine::Color32{180, 120, 140, 255});
    engine::TexturePtr texture = PhoneScreen::Upload("Portrait", 2, 2, pixels);
    host.apps.datingPortraitsLoaded = true;
    // Clearing first makes the set exactly `count` long, which matters because the page shows its
    // cards only for a set of the right size.
    host.apps.datingPortraits.clear();
    for (std::size_t i = 0; i < count; ++i)
        host.apps.datingPortraits.push_back(engine::Sprite::Create(texture, {0, 0, 2, 2}));
}

engine::RectTransform& Draw(FakePhoneHost& host) {
    return DrawnPage(PhonePage::Dating, host);
}

// The second case starts at the last of ten profiles and so covers the wrap from 9 to 0. Each case
// builds its own scene and host, so likes and clock time do not carry over.
TEST(PhoneDatingPageTest, ALikeThenAPassWithinTheSwipeCountsOneLikeAndAdvancesOnce) {
    struct Case {
        std::int32_t profile;
        std::int32_t next;
        const char* nextName;
    } cases[] = {{0, 1, "Alya, 27"}, {9, 0, "Naya, 26"}};
    for (const Case& c : cases) {
        kvtest::KitScene kit;
        FakePhoneHost host;
        GivePortraits(host, 10);
        host.apps.datingProfile = c.profile;
        engine::RectTransform& page = Draw(host);
        ButtonNamed(page, "Suka")->Press();
        // Only a tenth of a second has passed, so the pass arrives while the liked card is still
        // sliding. It must neither turn the slide round nor add a second advance.
        host.unscaled += 0.1;
        ButtonNamed(page, "Tidak")->Press();
        // Likes are kept as one bit per profile: profile 0 gives 1 and profile 9 gives 512.
        EXPECT_EQ(host.life.dating.likedProfiles, 1 << c.profile);
        EXPECT_EQ(host.apps.datingDirection, -1);
        EXPECT_FALSE(ButtonNamed(page, "Suka")->interactable());
        // Half-way the liked card is on its way out to the left.
        host.unscaled += 0.04;
        PhonePages::Refresh(PhonePage::Dating, host, page);
        const float x = host.apps.datingCard->anchoredPosition().x;
        EXPECT_NEAR(x, -202.5f, 0.5f);
        EXPECT_EQ(host.apps.datingProfile, c.profile);
        // The clock is now 0.28 seconds past the like and the slide is over. Only at this point
        // does the profile advance and the direction return to 0.
        host.unscaled += 0.14;
        PhonePages::Refresh(PhonePage::Dating, host, page);
        EXPECT_EQ(host.apps.datingProfile, c.next);
        EXPECT_EQ(host.apps.datingDirection, 0);
        EXPECT_EQ(TextNamed(Draw(host), "Name and Age"), c.nextName);
        // The card showing after the slide takes a new swipe at once.
        host.unscaled += 1;
        // A further second changes nothing, so the pass pressed during the slide was dropped, not
        // queued for the next card.
        PhonePages::Refresh(PhonePage::Dating, host, page);
        EXPECT_EQ(host.apps.datingProfile, c.next);
    }
}

// Nine portraits are one short of the set used for swiping. Neither the card nor the like button
// is drawn, so no profile can be liked without its picture.
TEST(PhoneDatingPageTest, APortraitSetOfAnotherSizeShowsOnlyItsNotice) {
    kvtest::KitScene kit;
    FakePhoneHost host;
    GivePortraits(host, 9);
    engine::RectTransform& page = Draw(host);
    EXPECT_EQ(TextNamed(page, "No Portraits"), "Foto profil belum tersedia.");
    EXPECT_EQ(First(page, "Dating Card"), nullptr);
    EXPECT_EQ(First(page, "Suka"), nullptr);
}

// Sender 2 is drawn as Rani and the missed sender 6 as Sekar, so the bubble names show whose
// message is whose. `missedTop` is read only for cases with a missed message; its 0 elsewhere is a
// filler.
TEST(PhoneDatingPageTest, TheChatShowsTheAppointmentByStatus) {
    struct Case {
        const char* name;
        std::int32_t status;
        bool missed;
        std::vector<std::string> bubbles;
        float missedTop;
        bool answers;
    } cases[] = {
        {"invited", D::Invited, false, {"Chat Rani"}, 0, true},
        {"invited again after a miss", D::Invited, true, {"Chat Sekar", "Chat Rani"}, 423, true},
        {"missed", D::Missed, true, {"Chat Sekar"}, 98, false},
        {"accepted", D::Accepted, false, {"Chat Rani", "Chat Kamu", "Chat Rani"}, 0, false},
        {"declined", D::Declined, false, {"Chat Rani", "Chat Kamu"}, 0, false},
    };
    for (const Case& c : cases) {
        kvtest::KitScene kit;
        FakePhoneHost host;
        host.life.dating.status = c.status;
        host.life.dating.sender = 2;
        host.life.dating.hasMissedMessage = c.missed;
        host.life.dating.missedSender = 6;
        host.life.dating.unread = true;
        // Enter comes before drawing, as it is what turns the page to the chat when there is an
        // appointment to show.
        PhonePages::Enter(PhonePage::Dating, host);
        ASSERT_TRUE(host.apps.datingChat) << c.name;
        engine::RectTransform& page = Draw(host);
        std::vector<std::string> bubbles;
        // Collects the page's direct children whose names start with "Chat ", in child order. That
        // order says nothing about height, so the missed bubble's top is checked separately.
        for (std::size_t i = 0; i < page.gameObject().childCount(); ++i) {
            const std::string& n = page.gameObject().GetChild(i)->name();
            if (n.rfind("Chat ", 0) == 0)
                bubbles.push_back(n);
        }
        EXPECT_EQ(bubbles, c.bubbles) << c.name;
        if (c.missed) {
            EXPECT_FLOAT_EQ(TopOf(*First(page, "Chat Sekar")), c.missedTop) << c.name;
        }
        EXPECT_EQ(First(page, "Terima") != nullptr, c.answers) << c.name;
        // Opening the chat reads the invitation: the Home badge goes.
        EXPECT_FALSE(host.life.dating.unread) << c.name;
    }
}

TEST(PhoneDatingPageTest, AnAnswerNotSavedGoesBackToTheInvitationWithTheButtons) {
    kvtest::KitScene kit;
    FakePhoneHost host;
    host.life.dating.status = D::Invited;
    host.life.gameSeconds = test::GameSecondsAt(2026, 11, 4, 22);
    host.apps.datingChat = true;
    engine::RectTransform& page = Draw(host);
    // The fake hands this flag to the action as its store's answer. The refused answer must leave
    // no trace in the record: the status is still Invited and the meeting time still 0.
    host.saves = false;
    ButtonNamed(page, "Terima")->Press();
    EXPECT_EQ(host.life.dating.status, D::Invited);
    EXPECT_EQ(host.life.dating.meetingAt, 0.0);
    EXPECT_EQ(TextNamed(page, "Answer Feedback"), "Balasan belum tersimpan. Coba lagi.");
    EXPECT_NE(ButtonNamed(page, "Terima"), nullptr);
    host.saves = true;
    // The button is looked up again by name because a press may redraw the page. Accepted at hour
    // 22 on the fourth, the meeting falls at hour 15 on the fifth.
    ButtonNamed(page, "Terima")->Press();
    EXPECT_EQ(host.life.dating.status, D::Accepted);
    EXPECT_DOUBLE_EQ(host.life.dating.meetingAt, test::GameSecondsAt(2026, 11, 5, 15));
    EXPECT_NE(TextNamed(Draw(host), "Message").find("Aku pengin kenalan"), std::string::npos);
}

// Leaving without likes runs no action at all. With only bit 4 set, profile 4 is the one possible
// match, which makes the sender predictable, and a single action records it.
TEST(PhoneDatingPageTest, LeavingTheAppAfterLikesStartsTheMatch) {
    kvtest::KitScene kit;
    FakePhoneHost host;
    PhonePages::Leave(PhonePage::Dating, host);
    EXPECT_EQ(host.life.dating.status, D::None);
    EXPECT_EQ(host.runs, 0);
    host.life.dating.likedProfiles = 1 << 4;
    PhonePages::Leave(PhonePage::Dating, host);
    EXPECT_EQ(host.life.dating.status, D::Matched);
    EXPECT_EQ(host.life.dating.sender, 4);
    EXPECT_EQ(host.runs, 1);
}

}  // namespace dating
}  // namespace kv::pages_test
