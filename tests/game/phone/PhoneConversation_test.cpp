/*
 * Checks what an opened chat shows: which kind of content a contact gets, where its parts are
 * placed, and the wording of bills, warnings and time stamps. Most of it starts from a life
 * record, takes a MessagesFor snapshot and hands that to PhoneConversation, while some texts are
 * made straight from a credit or a single receipt. Reading goes through PhoneContacts, and the
 * tests then look at the record again to see which unread counts fell. The evening start keeps the
 * workshop's job offer from adding to those counts.
 */
#include "game/phone/PhoneConversation.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>

#include "game/core/life/RentalGameState.h"
#include "tests/game/core/life/LifeTestSupport.h"
#include "tests/game/phone/LifeRecord.h"

namespace kv {
namespace {

using test::kDay;
using Content = PhoneConversation::Content;

// Throws on an unknown id, so a mistyped table row stops the test and names the id.
const PhoneContacts::Contact& Contact(const std::string& id) {
    for (const PhoneContacts::Contact& c : PhoneContacts::People()) {
        if (c.locationId == id)
            return c;
    }
    throw std::runtime_error("no contact " + id);
}

// 22:00 on the first day: the workshop is shut, so it offers nothing unless a row opens it.
RentalGameState Evening() {
    RentalGameState s;
    s.gameSeconds = 14 * test::kHour;
    return s;
}

// Each row changes a fresh evening record for one contact, then compares the snapshot, the preview
// and the kind of content with the row.
TEST(PhoneConversationTest, EachContactsChatIsReadOffItsOwnAccount) {
    struct Case {
        const char* name;
        const char* contact;
        // Runs on the row's own new record, so no row sees the debts or messages of another.
        std::function<void(RentalGameState&)> setUp;
        std::int64_t debt;
        // A jobs value of -1 stands for some positive number, because the day's offer is not fixed
        // here.
        int jobs, notices, unread;
        // Null skips the preview check, used where the text would contain that unfixed job count.
        const char* preview;
        Content content;
    } cases[] = {
        {"rent owed, no notice yet", "Kontrakan", [](RentalGameState& s) { s.debt = 800'000; },
         800'000, 0, 0, 1, "Tagihan Rp800.000", Content::DebtAndOffer},
        {"rent notices carry the rent", "Kontrakan",
         [](RentalGameState& s) {
             // The debt is set as well as the notices: it still shows as 800,000 in the snapshot
             // and the preview, but the unread count is 2 and not 3.
             s.debt = 800'000;
             s.phoneMessages.AddRentalNotice(10.0, 800'000, 800'000, 0, false, false, false);
             s.phoneMessages.AddRentalNotice(20.0, 0, 800'000, 0, false, false, true);
         },
         800'000, 0, 2, 2, "Tagihan Rp800.000", Content::RentNotices},
        {"evicted, nothing owed", "Kontrakan",
         [](RentalGameState& s) {
             // Bill and balance are both 0, so the chat exists because of the notice alone and the
             // preview falls back to a general line without an amount.
             s.phoneMessages.AddRentalNotice(10.0, 0, 0, 0, true, false, false);
         },
         0, 0, 1, 1, "Pesan sewa kontrakan", Content::RentNotices},
        {"a meal on the tab", "Warteg", [](RentalGameState& s) { s.warteg.debt = 7'000; }, 7'000, 0,
         0, 1, "Tagihan Rp7.000", Content::DebtAndOffer},
        {"the Padang tab", "NasiPadang", [](RentalGameState& s) { s.padang.debt = 15'000; }, 15'000,
         0, 0, 1, "Tagihan Rp15.000", Content::DebtAndOffer},
        {"the workshop's morning offer", "BengkelMotor",
         [](RentalGameState& s) { s.gameSeconds = kDay; }, 0, -1, 0, 1, nullptr,
         Content::DebtAndOffer},
        {"the workshop's damages after hours", "BengkelMotor",
         [](RentalGameState& s) { s.workshop.debt = 50'000; }, 50'000, 0, 0, 1, "Tagihan Rp50.000",
         Content::DebtAndOffer},
        {"fuel bills", "BensinEceran",
         [](RentalGameState& s) {
             // The debt and its bill are set together, yet the expected unread count is 1: the
             // bill speaks for the debt. The next row has the bill without the debt, and the chat
             // remains as history.
             s.fuelCredit.debt = 20'000;
             s.phoneMessages.AddFuelBill(20'000, 20'000);
         },
         20'000, 0, 1, 1, "Tagihan Rp20.000", Content::FuelBills},
        {"fuel bills paid off", "BensinEceran",
         [](RentalGameState& s) { s.phoneMessages.AddFuelBill(20'000, 20'000); }, 0, 0, 1, 1,
         "Riwayat tagihan bensin", Content::FuelBills},
        {"the phone's instalment reminded", "KonterHP",
         [](RentalGameState& s) {
             s.phoneCredit = PhoneCredit::ForPurchase(1'000'000, 0.0);
             // Added to the evening's 14 hours this gives about day 6.6, after the reminder opens
             // on day 6 and before the due time on day 7.
             s.gameSeconds += 6 * kDay;
         },
         120'000, 0, 0, 1, "Tagihan Rp120.000", Content::PhoneBill},
        {"the collector's warning", "ShowroomMotor",
         [](RentalGameState& s) {
             test::GiveMonthlyMatic(s);
             // The 900,000 belongs to the warning only; the snapshot's debt stays 0 for this
             // contact.
             s.phoneMessages.showroomWarnings.push_back({20.0, ShowroomMotor::Matic, 1, 900'000});
         },
         0, 0, 1, 1, "Peringatan penagihan dari Vina", Content::Showroom},
        {"the loan's messages", "Pinjol",
         [](RentalGameState& s) {
             s.pinjol.messages = {"Pengajuan disetujui.", "Tagihan jatuh tempo."};
             // One of the two messages is already read, so notices is 2 and unread is 1.
             s.pinjol.readCount = 1;
         },
         0, 0, 2, 1, "Pengajuan dan tagihan Pinjol", Content::LoanMessages},
    };
    for (const Case& c : cases) {
        RentalGameState s = Evening();
        c.setUp(s);
        const PhoneContacts::Contact& contact = Contact(c.contact);
        // Taken once before reading and passed to MarkRead below, so what gets marked is what the
        // snapshot held.
        const PhoneContacts::Messages m = PhoneContacts::MessagesFor(s, contact);
        EXPECT_TRUE(m.Any()) << c.name;
        EXPECT_EQ(m.debt, c.debt) << c.name;
        if (c.jobs < 0) {
            EXPECT_GT(m.jobs, 0) << c.name;
        } else {
            EXPECT_EQ(m.jobs, c.jobs) << c.name;
        }
        EXPECT_EQ(m.notices, c.notices) << c.name;
        EXPECT_EQ(m.Unread(), c.unread) << c.name;
        // The total over the whole phone equals this one contact's count, which shows that the
        // setup woke no other chat.
        EXPECT_EQ(PhoneContacts::UnreadMessageCount(s), c.unread) << c.name;
        if (c.preview != nullptr) {
            EXPECT_EQ(PhoneContacts::WaPreview(contact, m), c.preview) << c.name;
        }
        EXPECT_EQ(PhoneConversation::ContentOf(contact, m), c.content) << c.name;

        // Opening the chat reads all of it, and it stays read while nothing changes.
        PhoneContacts::MarkRead(s, contact, m);
        EXPECT_EQ(PhoneContacts::MessagesFor(s, contact).Unread(), 0) << c.name;
        EXPECT_EQ(PhoneContacts::UnreadMessageCount(s), 0) << c.name;
        // Read messages keep the chat alive; only the unread part goes to zero.
        EXPECT_TRUE(PhoneContacts::MessagesFor(s, contact).Any()) << c.name;
    }
}

TEST(PhoneConversationTest, TheWorkshopsOfferMovesBelowADebtCard) {
    RentalGameState s;
    s.gameSeconds = kDay;  // 08:00, the workshop open with the day's jobs
    const PhoneContacts::Contact& ujang = Contact("BengkelMotor");
    PhoneContacts::Messages m = PhoneContacts::MessagesFor(s, ujang);
    ASSERT_GT(m.jobs, 0);
    EXPECT_FALSE(PhoneConversation::ShowsDebtCard(m));
    // Without a debt card the offer starts at 98; with the card it starts at 278, which is 180
    // lower.
    EXPECT_EQ(PhoneConversation::OfferTop(m), 98.0f);
    s.workshop.debt = 50'000;
    // The snapshot must be taken again, since the old one still holds no debt.
    m = PhoneContacts::MessagesFor(s, ujang);
    EXPECT_TRUE(PhoneConversation::ShowsDebtCard(m));
    EXPECT_EQ(PhoneConversation::OfferTop(m), 278.0f);
    // With jobs on offer the list names the jobs, not the debt.
    EXPECT_EQ(PhoneContacts::WaPreview(ujang, m), std::to_string(m.jobs) + " pekerjaan tersedia");
    EXPECT_EQ(PhoneConversation::DebtTitle(ujang), "Tagihan utang Bengkel Motor Pak Ujang");
    EXPECT_EQ(PhoneConversation::OfferText(m.jobs),
              "Ada " + std::to_string(m.jobs) +
                  " pekerjaan di bengkel hari ini. Mampir kalau mau bantu, ya.");
}

// The limit cuts from the old end. With 35 sent, messages 0 to 4 drop out and the list runs from
// "Pesan 5" to "Pesan 34".
TEST(PhoneConversationTest, TheLoanChatShowsOnlyTheNewestThirty) {
    struct Case {
        int sent;
        int shown;
    } cases[] = {{0, 0}, {1, 1}, {30, 30}, {35, 30}};
    for (const Case& c : cases) {
        RentalGameState s;
        for (int i = 0; i < c.sent; ++i)
            s.pinjol.messages.push_back("Pesan " + std::to_string(i));
        const auto shown = PhoneConversation::ShownLoanMessages(s);
        // Stops the test on a wrong size, before front() and back() are used on the list.
        ASSERT_EQ(static_cast<int>(shown.size()), c.shown) << c.sent;
        // An empty list has no first or last element to read.
        if (c.shown == 0)
            continue;
        EXPECT_EQ(shown.back(), "Pesan " + std::to_string(c.sent - 1)) << c.sent;
        EXPECT_EQ(shown.front(), "Pesan " + std::to_string(c.sent - c.shown)) << c.sent;
    }
}

TEST(PhoneConversationTest, TheSmsBadgeCountsNoticesAndTheSmsCopyOfWarnings) {
    RentalGameState s = Evening();
    test::GiveMonthlyMatic(s);
    s.phoneMessages.AddRentalNotice(10.0, 800'000, 800'000, 0, false, false, false);
    s.phoneMessages.AddRentalNotice(20.0, 0, 800'000, 0, false, false, true);
    s.phoneMessages.showroomWarnings.push_back({30.0, ShowroomMotor::Matic, 1, 900'000});
    // Two rent notices and the SMS copy of one warning make 3.
    EXPECT_EQ(PhoneConversation::UnreadSmsCount(s), 3);

    // Bu Ratna's chat reads the notices for the SMS inbox too; Vina's WA copy stays apart.
    const PhoneContacts::Contact& ratna = Contact("Kontrakan");
    PhoneContacts::MarkRead(s, ratna, PhoneContacts::MessagesFor(s, ratna));
    // Both notices are gone from the badge and the SMS copy of the warning is left.
    EXPECT_EQ(PhoneConversation::UnreadSmsCount(s), 1);

    ASSERT_TRUE(PhoneContacts::ReadSms(s));
    EXPECT_EQ(PhoneConversation::UnreadSmsCount(s), 0);
    // ReadSms cleared the SMS copy only, so the same warning still waits in the WA chat and is the
    // one message in the total below.
    EXPECT_EQ(PhoneContacts::MessagesFor(s, Contact("ShowroomMotor")).noticesUnread, 1);
    EXPECT_EQ(PhoneContacts::UnreadMessageCount(s), 1);
}

TEST(PhoneConversationTest, BillsAndWarningsInTheCreditorsWords) {
    RentalGameState s;
    // Gives ten parts of 120,000, the first due on day 7. On day 9 the fee is 2 times 50,000, so
    // the bill reads 220,000.
    s.phoneCredit = PhoneCredit::ForPurchase(1'000'000, 0.0);
    // Two days past the first due time: the fee is two days of it.
    const double late = 9 * kDay;
    test::GiveMonthlyMatic(s);
    struct Case {
        const char* name;
        // The texts are made while the table is being filled, so the credit has to be in place
        // before it. In the second stamp, 30 days lead from 1 November to 1 December and the extra
        // 90 seconds show as 08:01, with the half minute dropped.
        std::string text;
        const char* expected;
    } cases[] = {
        {"sent stamp", PhoneConversation::SentTime(0.0), "1 Nov 2026, 08:00"},
        {"sent stamp a month on", PhoneConversation::SentTime(30 * kDay + 90.0),
         "1 Des 2026, 08:01"},
        {"phone instalment", PhoneConversation::PhoneInstalmentText(s.phoneCredit, 6 * kDay),
         "Cicilan HP ke-1 sebesar Rp120.000 jatuh tempo 8 Nov, 08:00."},
        {"phone bill", PhoneConversation::PhoneBillText(s.phoneCredit, late),
         "Tagihan saat ini Rp220.000"},
        {"phone late fee", PhoneConversation::PhonePenaltyText(s.phoneCredit, late),
         "Denda saat ini Rp100.000. Bayar penuh di Konter HP, ya."},
        {"fuel bill", PhoneConversation::FuelBillText({15'000, 35'000}),
         "Tagihan bensin Rp15.000. Total utang saat itu Rp35.000. Bayar di kios, ya."},
        {"collector warning",
         PhoneConversation::WarningText({0.0, ShowroomMotor::Matic, 2, 2'113'000}),
         "Cicilan ke-2 untuk Motor Matic sudah telat. Tagihan termasuk denda Rp2.113.000. Tolong "
         "bayar "
         "hari ini. Kalau masih menunggak besok, debt collector akan datang."},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.text, c.expected) << c.name;
}

TEST(PhoneConversationTest, TheShowroomChatMakesRoomForEachRemindedCredit) {
    RentalGameState s;
    // With no warning and no reminder the height is 24.
    EXPECT_EQ(PhoneConversation::ShowroomListHeight(s), 540.0f - 2 * 258.0f);
    test::GiveMonthlyMatic(s);
    s.phoneMessages.showroomWarnings.push_back({0.0, ShowroomMotor::Matic, 1, 2'113'000});
    s.gameSeconds = s.showroom.MonthlyCredit().DueAt(1);
    ASSERT_GT(s.showroom.LatestReminder(s.gameSeconds), 0);
    // The height grows by 470 to 494: 258 for the reminded monthly credit, as for the used one
    // below, and 212 for the warning.
    EXPECT_EQ(PhoneConversation::ShowroomListHeight(s), 212.0f + 540.0f - 258.0f);
    // This credit gets a reminder but no warning, so the height rises by 258 alone, to 752.
    s.showroom.usedCredit = {ShowroomMotor::Bebek, 5, 500'000, 0, 0, 0.0, true};
    ASSERT_GT(s.showroom.UsedCredit().LatestReminder(s.gameSeconds), 0);
    EXPECT_EQ(PhoneConversation::ShowroomListHeight(s), 212.0f + 540.0f);
}

TEST(PhoneConversationTest, TheCallsPageNamesAHeldMotorbikeOnly) {
    RentalGameState s;
    EXPECT_EQ(PhoneConversation::HeldMotorLine(s), "");
    // The field holds the motorbike's enum value plus one, so code that reads it has to take the
    // one off again before it looks up the name.
    s.showroom.heldRentalMotor = static_cast<std::int32_t>(ShowroomMotor::Matic) + 1;
    // Thirty days after 1 November 2026, 08:00, which is the date and hour in the line below.
    s.deadline = 30 * kDay;
    EXPECT_EQ(
        PhoneConversation::HeldMotorLine(s),
        "Status motor\nMotor ditahan Bu Ratna\nMotor Matic \u00b7 Jatuh tempo 01/12/2026 08:00");
}

}  // namespace
}  // namespace kv
