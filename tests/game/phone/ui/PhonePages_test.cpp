/*
 * Draws single phone pages through PhonePages::Draw and checks their texts, positions and effects
 * on the life. FakePhoneHost takes the device's place: it holds the life, the connection, the open
 * contact and the list it came from, and it records charges, calls and page switches. Drawing has
 * side effects, since showing a chat or the SMS inbox marks its messages as read, so unread counts
 * are checked after Draw. A test therefore prepares the host, draws into a PageBox and only then
 * presses buttons.
 */
#include "game/phone/ui/PhonePages.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/phone/PhoneContacts.h"
#include "game/phone/PhoneConversation.h"
#include "tests/game/core/life/LifeTestSupport.h"
#include "tests/game/core/ui/KitScene.h"
#include "tests/game/phone/LifeRecord.h"
#include "tests/game/phone/ui/FakePhoneHost.h"

namespace kv::pages_test {
namespace {

using test::kDay;
using test::kHour;

// 22:00 on the first day: the workshop is shut and offers nothing.
RentalGameState QuietEvening() {
    RentalGameState s;
    // A life starts at 08:00 on 1 November 2026, so 14 hours in it is 22:00. Tests that count rows
    // or unread messages need such an hour, as a workshop offer would add to them.
    s.gameSeconds = 14 * kHour;
    return s;
}

// The list rows: the children of the list's content.
std::vector<std::string> RowNames(engine::RectTransform& page) {
    engine::GameObject* rows = First(page, "Messages");
    if (rows == nullptr)
        return {};
    std::vector<std::string> names;
    for (std::size_t i = 0; i < rows->childCount(); ++i)
        names.push_back(rows->GetChild(i)->name());
    return names;
}

TEST(PhonePagesTest, TheListsShowOnlyThePeopleWithSomethingForThePlayer) {
    struct Case {
        const char* name;
        PhonePage page;
        std::function<void(RentalGameState&)> setUp;
        std::vector<std::string> rows;
        const char* section;
        const char* empty;
    } cases[] = {
        {"an empty WA", PhonePage::Chats, [](RentalGameState&) {}, {}, "Chat", "Tidak ada pesan."},
        {"no one in Kontak",
         PhonePage::Contacts,
         [](RentalGameState&) {},
         {},
         "0 kontak",
         "Tidak ada kontak aktif."},
        {"debts in table order",
         PhonePage::Chats,
         [](RentalGameState& s) {
             // Written first and larger, yet Pak Joko's row comes second, because the rows follow
             // the contact table.
             s.kelontong.debt = 12'000;
             s.warteg.debt = 7'000;
         },
         {"Bu Sri", "Pak Joko"},
         "Chat",
         nullptr},
        {"Kontak counts its rows",
         PhonePage::Contacts,
         [](RentalGameState& s) {
             s.debt = 800'000;
             s.pinjol.messages = {"Pengajuan disetujui."};
         },
         {"Bu Ratna", "Pinjol"},
         "2 kontak",
         nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        kvtest::KitScene kit;
        FakePhoneHost host;
        host.life = QuietEvening();
        c.setUp(host.life);
        engine::RectTransform& page = PageBox();
        ASSERT_TRUE(PhonePages::Draw(c.page, host, page));
        EXPECT_EQ(RowNames(page), c.rows);
        EXPECT_EQ(TextNamed(page, "Section"), c.section);
        if (c.empty != nullptr) {
            EXPECT_EQ(TextNamed(page, "Empty"), c.empty);
        } else {
            EXPECT_EQ(First(page, "Empty"), nullptr);
        }
    }
}

// Without a connection the row is still drawn, but its button is disabled and pressing it neither
// charges nor switches. Online it costs 1 MB and asks for contact 3. The list only previews: the
// message stays unread until its chat is drawn.
TEST(PhonePagesTest, AWaRowPreviewsTheDebtAndOpensTheChatForItsDataOnlyOnline) {
    for (bool online : {false, true}) {
        SCOPED_TRACE(online ? "online" : "offline");
        kvtest::KitScene kit;
        FakePhoneHost host;
        host.life = QuietEvening();
        host.life.kelontong.debt = 12'000;
        host.online = online;
        engine::RectTransform& page = PageBox();
        PhonePages::Draw(PhonePage::Chats, host, page);
        engine::GameObject* row = First(page, "Pak Joko");
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(TextNamed(page, "Preview"), "Tagihan Rp12.000");
        EXPECT_EQ(TextNamed(page, "Read Status"), "Belum dibaca");
        engine::Button* button = row->GetComponent<engine::Button>();
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->interactable(), online);
        button->Press();
        EXPECT_EQ(host.charged, online ? 1 : 0);
        const std::vector<FakePhoneHost::Switch> expected =
            online ? std::vector<FakePhoneHost::Switch>{{PhonePage::Conversation, 3}}
                   : std::vector<FakePhoneHost::Switch>{};
        EXPECT_EQ(host.shown, expected);
    }
}

TEST(PhonePagesTest, OpeningAChatReadsItAndBackReturnsToItsListWhileOnline) {
    struct Case {
        PhonePage from;
        bool online;
        PhonePage back;
    } cases[] = {
        {PhonePage::Contacts, true, PhonePage::Contacts},
        {PhonePage::Chats, true, PhonePage::Chats},
        {PhonePage::Contacts, false, PhonePage::Home},
    };
    for (const Case& c : cases) {
        kvtest::KitScene kit;
        FakePhoneHost host;
        host.life = QuietEvening();
        host.life.kelontong.debt = 12'000;
        host.contact = 3;
        host.from = c.from;
        engine::RectTransform& page = PageBox();
        ASSERT_TRUE(PhonePages::Draw(PhonePage::Conversation, host, page));
        EXPECT_EQ(TextNamed(page, "Contact Name"), "Pak Joko");
        EXPECT_EQ(TextNamed(page, "Message"), "Tagihan utang Warung Kelontong");
        EXPECT_EQ(TextNamed(page, "Amount Due"), "Rp12.000");
        EXPECT_EQ(TextNamed(page, "Read Status"), "Sudah dibaca");
        // Drawing the chat was enough to mark the debt as read in the life.
        EXPECT_FALSE(PhoneContacts::MessagesFor(host.life, PhoneContacts::People()[3]).debtUnread);

        // Set after drawing, so the back button has to look at the connection when it is pressed.
        // With Contacts as the origin, a lost connection leads to Home.
        host.online = c.online;
        First(page, "Back to list")->GetComponent<engine::Button>()->Press();
        ASSERT_EQ(host.shown.size(), 1u);
        EXPECT_EQ(host.shown[0].page, c.back);
    }
}

// Each row prepares one account and checks how many cards appear, where the first stands and,
// where given, what it says. Cards in a scrolling list are measured from the list's top, which
// gives small values such as 14; a card on the page itself starts at 98 or lower down.
TEST(PhonePagesTest, EachChatShowsTheCardsOfItsAccount) {
    struct Case {
        const char* name;
        int contact;
        std::function<void(RentalGameState&)> setUp;
        const char* card;
        int cards;
        float firstTop;         // of the first card, in its list or on the page
        const char* firstText;  // the first card's message, or null
    } cases[] = {
        {"Bu Ratna's notices, newest first", 0,
         [](RentalGameState& s) {
             s.debt = 800'000;
             s.phoneMessages.AddRentalNotice(10.0, 800'000, 800'000, 0, false, false, false);
             // Added later and expected on top. Its 2 appears in the text as the two motorbikes
             // moved.
             s.phoneMessages.AddRentalNotice(20.0, 0, 800'000, 2, false, false, true);
         },
         "Bu Ratna Notice", 2, 14,
         "Tenggat sewa sudah tiba. Total tagihan Rp800.000. Ibu pindahkan 2 motor ke sisi bawah "
         "jalan depan kontrakan. Temui Ibu di depan kontrakan untuk bayar."},
        {"rent owed with no notice: the debt card", 0, [](RentalGameState& s) { s.debt = 800'000; },
         "Incoming Message", 1, 98, "Tagihan utang Sewa kontrakan"},
        {"Pak Ujang's offer alone", 4, [](RentalGameState& s) { s.gameSeconds = kDay; },
         "Workshop Job Offer", 1, 98, nullptr},
        {"Pak Ujang's offer under his debt", 4,
         [](RentalGameState& s) {
             // Replaces the quiet evening with 08:00 on the second day, when the workshop has a
             // job to offer.
             s.gameSeconds = kDay;
             // The debt card comes first and pushes the offer down by 180, from 98 to 278.
             s.workshop.debt = 50'000;
         },
         "Workshop Job Offer", 1, 278, nullptr},
        {"the loan's newest thirty", 8,
         [](RentalGameState& s) {
             // Of 35 messages thirty are shown, newest first, so the top card is number 34 and the
             // oldest five, 0 to 4, are left out.
             for (int i = 0; i < 35; ++i)
                 s.pinjol.messages.push_back("Pesan " + std::to_string(i));
         },
         "WA Pinjol", 30, 12, "Pesan 34"},
        {"Siskae's bills", 5,
         [](RentalGameState& s) {
             // Equals the two bills together, 20.000 and 15.000. The later bill is the first card
             // and quotes this total.
             s.fuelCredit.debt = 35'000;
             s.phoneMessages.AddFuelBill(20'000, 20'000);
             s.phoneMessages.AddFuelBill(15'000, 35'000);
         },
         "Siskae Bill", 2, 10,
         "Tagihan bensin Rp15.000. Total utang saat itu Rp35.000. Bayar di kios, ya."},
        {"Mbak Rani's instalment", 6,
         [](RentalGameState& s) {
             s.phoneCredit = PhoneCredit::ForPurchase(1'000'000, 0.0);
             // Six days after 22:00 on 1 November is 22:00 on 7 November, ten hours before the
             // instalment falls due, so the card appears ahead of its date.
             s.gameSeconds += 6 * kDay;
         },
         "Incoming Message", 1, 98, "Cicilan HP ke-1 sebesar Rp120.000 jatuh tempo 8 Nov, 08:00."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        kvtest::KitScene kit;
        FakePhoneHost host;
        host.life = QuietEvening();
        c.setUp(host.life);
        host.contact = c.contact;
        engine::RectTransform& page = PageBox();
        ASSERT_TRUE(PhonePages::Draw(PhonePage::Conversation, host, page));
        const auto cards = Named(page, c.card);
        ASSERT_EQ(static_cast<int>(cards.size()), c.cards);
        EXPECT_EQ(TopOf(*cards[0]), c.firstTop);
        if (c.firstText != nullptr) {
            engine::RectTransform& first = *engine::RectTransform::Find(*cards[0]);
            EXPECT_EQ(TextNamed(first, "Message"), c.firstText);
        }
        EXPECT_EQ(PhoneContacts::UnreadMessageCount(host.life), 0);
    }
}

TEST(PhonePagesTest, TheShowroomChatPutsTheWarningsAboveTheBills) {
    kvtest::KitScene kit;
    FakePhoneHost host;
    RentalGameState& s = host.life;
    // Comes before the time is set, since the due date is read from the credit it creates.
    test::GiveMonthlyMatic(s);
    // Two days past the first due date makes the bill carry the penalty of Rp50.000 checked below.
    s.gameSeconds = s.showroom.MonthlyCredit().DueAt(1) + 2 * kDay;
    s.phoneMessages.showroomWarnings.push_back({s.gameSeconds, ShowroomMotor::Matic, 1, 2'113'000});
    host.contact = 7;
    engine::RectTransform& page = PageBox();
    ASSERT_TRUE(PhonePages::Draw(PhonePage::Conversation, host, page));
    const auto warnings = Named(page, "Vina Collection Warning");
    const auto bills = Named(page, "Vina Reminder");
    ASSERT_EQ(warnings.size(), 1u);
    ASSERT_EQ(bills.size(), 1u);
    EXPECT_EQ(TopOf(*warnings[0]), 14);
    // The single warning takes up 212, and the bills start below it with their own margin of 14.
    EXPECT_EQ(TopOf(*bills[0]), 212 + 14);
    engine::RectTransform& bill = *engine::RectTransform::Find(*bills[0]);
    EXPECT_EQ(TextNamed(bill, "Amount Due"), "Tagihan  Rp2.138.000");
    EXPECT_EQ(TextNamed(bill, "Penalty"), "Denda Rp50.000. Bayar tagihan di Showroom Motor, ya.");
    // Read in WA only: the SMS copy of the warning waits in the inbox.
    EXPECT_EQ(s.phoneMessages.UnreadShowroomWa(), 0);
    EXPECT_EQ(s.phoneMessages.UnreadShowroomSms(), 1);
}

// The mirror of the test above: a showroom warning is one record with separate read marks for WA
// and SMS, and the inbox clears only the second. Bu Ratna's notice stands below the warning.
TEST(PhonePagesTest, TheSmsInboxReadsTheNoticesAndTheSmsCopyButNotVinasWa) {
    kvtest::KitScene kit;
    FakePhoneHost host;
    host.online = false;  // an offline app
    engine::RectTransform& empty = PageBox();
    ASSERT_TRUE(PhonePages::Draw(PhonePage::Sms, host, empty));
    EXPECT_EQ(TextNamed(empty, "Empty"), "Belum ada SMS.");

    RentalGameState& s = host.life;
    s.phoneMessages.AddRentalNotice(10.0, 800'000, 800'000, 0, false, false, false);
    s.phoneMessages.showroomWarnings.push_back({20.0, ShowroomMotor::Matic, 1, 900'000});
    engine::RectTransform& page = PageBox();
    ASSERT_TRUE(PhonePages::Draw(PhonePage::Sms, host, page));
    const auto warnings = Named(page, "Vina Collection Warning");
    const auto notices = Named(page, "Bu Ratna Notice");
    ASSERT_EQ(warnings.size(), 1u);
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(TopOf(*notices[0]), 212 + 14);
    EXPECT_EQ(PhoneConversation::UnreadSmsCount(s), 0);
    EXPECT_EQ(s.phoneMessages.UnreadShowroomWa(), 1);
}

TEST(PhonePagesTest, TheTeleponPageRingsTheLandladyWithoutAConnection) {
    kvtest::KitScene kit;
    FakePhoneHost host;
    host.online = false;
    // The field holds the motor's enum value plus one, so the page has to take the one off before
    // naming the motor.
    host.life.showroom.heldRentalMotor = static_cast<std::int32_t>(ShowroomMotor::Matic) + 1;
    // Thirty days after 08:00 on 1 November is 08:00 on 1 December, the date in the text.
    host.life.deadline = 30 * kDay;
    engine::RectTransform& page = PageBox();
    ASSERT_TRUE(PhonePages::Draw(PhonePage::Calls, host, page));
    EXPECT_EQ(TextNamed(page, "Held Motor"),
              "Status motor\nMotor ditahan Bu Ratna\nMotor Matic \u00b7 Jatuh tempo 01/12/2026 "
              "08:00");
    // The call goes through the host without a page switch and works offline.
    First(page, "Panggil Bu Ratna")->GetComponent<engine::Button>()->Press();
    EXPECT_EQ(host.calls, 1);
    EXPECT_TRUE(host.shown.empty());
}

// Columns are 50 apart from 21 and rows 48 apart from 211, with Monday first. May 2027 begins five
// columns in, so day 31 falls in slot 5 + 30 = 35: row 5, column 0, at 21 and 451.
TEST(PhonePagesTest, TheCalendarStartsOnMondayAndTakesASixthRowWhenItMust) {
    struct Case {
        const char* name;
        double now;
        int day;
        float x, y;
        const char* month;
    } cases[] = {
        // 1 November 2026 is a Sunday: the last column of the first row.
        {"a Sunday start", 0.0, 1, 321, 211, "November 2026"},
        {"today in the month", 0.0, 30, 21, 211 + 48 * 5, "November 2026"},
        // May 2027 starts on a Saturday and has 31 days.
        {"a sixth row", test::GameSecondsAt(2027, 5, 20, 9), 31, 21, 211 + 48 * 5, "Mei 2027"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        kvtest::KitScene kit;
        FakePhoneHost host;
        host.life.gameSeconds = c.now;
        engine::RectTransform& page = PageBox();
        ASSERT_TRUE(PhonePages::Draw(PhonePage::Calendar, host, page));
        EXPECT_EQ(TextNamed(page, "Month"), c.month);
        engine::GameObject* cell = First(page, "Day " + std::to_string(c.day));
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(engine::RectTransform::Find(*cell)->anchoredPosition().x, c.x);
        EXPECT_EQ(TopOf(*cell), c.y);
    }
    kvtest::KitScene kit;
    FakePhoneHost host;
    host.life.gameSeconds = test::GameSecondsAt(2027, 5, 20, 9);
    engine::RectTransform& page = PageBox();
    PhonePages::Draw(PhonePage::Calendar, host, page);
    const auto today = Named(page, "Today Highlight");
    ASSERT_EQ(today.size(), 1u);
    EXPECT_EQ(TopOf(*today[0]), TopOf(*First(page, "Day 20")));
    EXPECT_EQ(TextNamed(page, "Current Date"), "Kamis, 20 Mei 2027");
}

TEST(PhonePagesTest, TheWalletShowsTheCashInHand) {
    kvtest::KitScene kit;
    FakePhoneHost host;
    host.life.money = 48'500;
    engine::RectTransform& page = PageBox();
    ASSERT_TRUE(PhonePages::Draw(PhonePage::Wallet, host, page));
    EXPECT_EQ(TextNamed(page, "Current Balance"), "Rp48.500");
    EXPECT_EQ(TextNamed(page, "Balance Source"), "Uang tunai di inventori");
}

TEST(PhonePagesTest, TheDataPageNamesTheConnectionAndCountsDownTheNextPackage) {
    kvtest::KitScene kit;
    FakePhoneHost host;
    // 200 MB for one day from second zero, so the package ends exactly at kDay and the times below
    // count back from there.
    host.life.phoneMobileData.AddPackage(200, 1, 0.0);
    // 59.5 minutes are left. The rest is rounded up to whole minutes, which gives 60 and thus 1
    // jam 0 menit.
    host.life.gameSeconds = kDay - 59.5 * 60.0;
    host.feedback = "Aksi ini membutuhkan 2 MB. Sisa kuota 1 MB.";
    engine::RectTransform& page = PageBox();
    ASSERT_TRUE(PhonePages::Draw(PhonePage::MobileData, host, page));
    EXPECT_EQ(TextNamed(page, "Network"), "Data seluler tersambung");
    EXPECT_EQ(TextNamed(page, "Quota Expiry"), "200 MB hangus dalam 1 jam 0 menit");
    EXPECT_EQ(TextNamed(page, "Data Feedback"), host.feedback);

    host.life.gameSeconds = kDay - 90.0;
    // Updates the line on the page already drawn. With 90 seconds left, 1.5 minutes round up to 2.
    PhonePages::MinuteChanged(PhonePage::MobileData, host, page);
    EXPECT_EQ(TextNamed(page, "Quota Expiry"), "200 MB hangus dalam 2 menit");

    host.wifi = "Wi-Fi Konter HP";
    // At its exact end the package no longer counts, so no countdown is shown.
    host.life.gameSeconds = kDay;
    engine::RectTransform& onWifi = PageBox();
    PhonePages::Draw(PhonePage::MobileData, host, onWifi);
    EXPECT_EQ(TextNamed(onWifi, "Network"), "Wi-Fi tersambung");
    EXPECT_EQ(TextNamed(onWifi, "Quota Expiry"), "Tidak ada paket aktif");
}

TEST(PhonePagesTest, HomeIsTheDevicesOwnAndTheTaxiPageNeedsADriver) {
    kvtest::KitScene kit;
    FakePhoneHost host;
    for (PhonePage p : {PhonePage::Home, PhonePage::Ojol}) {
        engine::RectTransform& page = PageBox();
        // False tells the caller that nothing was drawn, and the page must still be empty then.
        // Ojol gets here because this host has no driver set.
        EXPECT_FALSE(PhonePages::Draw(p, host, page)) << static_cast<int>(p);
        EXPECT_EQ(page.gameObject().childCount(), 0u);
    }
    engine::RectTransform& page = PageBox();
    EXPECT_FALSE(PhonePages::Draw(PhonePage::Conversation, host, page));  // no chat open
}

}  // namespace
}  // namespace kv::pages_test
